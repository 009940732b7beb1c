/*
 * Produces pseudo-random numbers from four 32-bit words of state, which reseed() fills from one
 * 64-bit seed. The float and integer mappings all draw through nextU32(), so the order of calls
 * decides the numbers. A process-wide service holds the shared generator, the run's seed and a
 * counter from which fresh() derives further generators.
 */
#include "platform/random/Random.h"

#include <chrono>

namespace wm {
namespace {

// Advances x through the reference, so consecutive calls draw different values from one seed.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

struct Service {
    bool seeded = false;
    std::uint64_t seed = 0;
    std::uint64_t derived = 0;
    Random shared{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};

Service& service() {
    static Service s;
    return s;
}

} // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, as xor, shift and rotate cannot set a bit from
    // nothing.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::nextU32() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // Keeps 24 bits, which a float holds exactly; the largest result, 16777215/16777216, stays
    // below 1.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float minInclusive, float maxInclusive) {
    // Dividing by 16777215 instead of 16777216 lets the largest draw reach t = 1, and so the upper
    // bound.
    const float t = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range returns without consuming a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening before the subtraction keeps spans larger than an int from overflowing.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the mapping independent of the standard library.
    const std::uint64_t r = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    // For range(0, 6), a draw of 0x80000000 gives r = 3, the middle of the span.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

void random::seed(std::uint64_t seed) {
    Service& s = service();
    s.seeded = true;
    s.seed = seed;
    s.derived = 0;
    s.shared.reseed(seed);
}

void random::unseed() {
    // Clears only the flag: the shared generator carries on from its current state.
    service().seeded = false;
}

bool random::isSeeded() {
    return service().seeded;
}

Random& random::shared() {
    return service().shared;
}

Random random::fresh() {
    Service& s = service();
    if (s.seeded) {
        // The counter rises before use, so each generator since seed() starts from a different x,
        // and the same seed repeats the series.
        std::uint64_t x = s.seed ^ (0xA0761D6478BD642Full * ++s.derived);
        return Random(splitmix(x));
    }
    // The counter separates generators made within one clock tick.
    return Random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  (0xE7037ED1A0B428DBull * ++s.derived));
}

} // namespace wm
