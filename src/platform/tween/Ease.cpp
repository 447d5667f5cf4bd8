/*
 * Turns the linear progress of a tween into eased progress with stateless closed-form curves.
 * EaseValue clamps its input, returns both ends untouched and evaluates one formula per curve in
 * between. The bounce curves all rest on OutBounce, mirrored or halved as needed.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace platform {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal steepness, shifted so neighbours meet at height 1. At t = 1/2.75 the
// first gives 7.5625 / 2.75² = 1, and the second gives 0.25 + 0.75 = 1. Changing one constant
// alone opens a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween lands on its target.
    if (t == 0.0f || t == 1.0f) return t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        // Near 0 this tends to 2^-10, about 0.001, not 0; the early return above supplies the
        // exact start.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // Both halves give 0.5 at t = 0.5, where the sine is -1.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a full bounce into half the time and height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the listed curves, which then acts as linear.
    return t;
}

}  // namespace platform
