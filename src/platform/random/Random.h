#pragma once
/// The one source of randomness. Every draw in the game goes through a Random; the service
/// hands out generators that are reproducible when the run was given a seed.

#include <cstdint>

namespace wm {

/// A small fast generator (xoshiro128**) with our own uniform mappings, so that a seed gives
/// the same numbers on every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t nextU32();
    /// Uniform in [0, 1).
    float value();
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Uniform int in [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    bool chance(float probability) { return value() < probability; }

private:
    std::uint32_t s_[4];
};

/// The process-wide service. Seeded runs are deterministic: generators made by `fresh()`
/// are derived from the seed in creation order; unseeded runs seed from the clock.
namespace random {
/// Fixes the seed of the run and resets the shared generator and the derivation counter.
void seed(std::uint64_t seed);
/// Forgets any seed: later generators are seeded from the clock.
void unseed();
bool isSeeded();
/// The shared generator.
Random& shared();
/// A fresh generator: time-seeded, unless the run was given a seed.
Random fresh();
} // namespace random

} // namespace wm
