/*
 * Turns one 32-bit generator step into floats, integer ranges and points in a ball or disc. Each
 * helper draws through NextUInt, so the order and number of calls decide later results. The static
 * facade picks the source anew on each call.
 */
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace platform {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

// An all-zero state would yield zeros forever, so the seed is spread through SplitMix, which
// advances x for each word, instead of being copied in.
void RandomSource::SetSeed(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_) word = SplitMix(x);
}

std::uint32_t RandomSource::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float RandomSource::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can overflow an int. For 2..5 the span is 3, and a
    // draw of 0x80000000 gives 2 + 1 = 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the spread even enough for game choices and is exact for small spans.
    return static_cast<int>(min + static_cast<std::int64_t>((NextUInt() * span) >> 32));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * value(); }

// Points are drawn in the enclosing cube until one lies in the ball, so the number of draws
// varies: (0.9, 0.9, 0) has squared length 1.62 and is drawn again.
Vector3 RandomSource::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector2 RandomSource::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

RandomSource& Random::Source() {
    if (World* w = World::CurrentOrNull()) return w->random();
    static RandomSource processSource(1);
    return processSource;
}

}  // namespace platform
