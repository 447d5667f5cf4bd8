#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

/// A seeded pseudo-random source (xoshiro128**), the same sequence on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) { SetSeed(seed); }
    void SetSeed(std::uint32_t seed);
    std::uint32_t NextUInt();
    /// 0..1, both ends included.
    float value();
    /// min included, max excluded; returns min when max <= min.
    int Range(int min, int max);
    /// min..max, both ends included.
    float Range(float min, float max);
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

private:
    std::uint32_t s_[4];
};

/// The random source of the world that is running (or of the process when none is).
class Random {
public:
    static RandomSource& Source();
    static float value() { return Source().value(); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static Vector3 insideUnitSphere() { return Source().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Source().insideUnitCircle(); }
    static void InitState(std::uint32_t seed) { Source().SetSeed(seed); }
};

}  // namespace platform
