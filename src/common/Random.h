#pragma once

#include <cstdint>

namespace hop {

/// The one seedable generator behind every random number of a run (PCG32, the same sequence on
/// every platform for the same seed).
class Random {
public:
    /// A generator seeded with 0.
    Random() { Seed(0); }
    /// A generator seeded with seed.
    explicit Random(uint64_t seed) { Seed(seed); }

    /// Restarts the sequence for seed.
    void Seed(uint64_t seed);
    /// Uniform integer in [0, n), the upper bound excluded; 0 when n is not positive.
    int32_t Range(int32_t n);
    /// Uniform integer in [min, max), as a range of whole numbers; min when the range is empty.
    int32_t Range(int32_t min, int32_t max);
    /// Uniform float in [a, b], both ends possible.
    float Range(float a, float b);
    /// Next raw 32 random bits.
    uint32_t NextBits();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace hop
