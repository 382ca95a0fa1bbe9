#include "common/Random.h"

namespace hop {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint32_t kFloatBits = 24;
constexpr uint32_t kFloatSteps = (1u << kFloatBits) - 1;
}  // namespace

void Random::Seed(uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextBits();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextBits();
}

uint32_t Random::NextBits() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int32_t Random::Range(int32_t n) {
    if (n <= 0) {
        return 0;
    }
    // Lemire's multiply-and-reject keeps every value equally likely.
    auto bound = static_cast<uint32_t>(n);
    uint64_t product = static_cast<uint64_t>(NextBits()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextBits()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(product >> 32u);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    auto span = static_cast<int64_t>(max) - min;
    if (span > INT32_MAX) {
        return static_cast<int32_t>(min + static_cast<int64_t>(NextBits() % span));
    }
    return min + Range(static_cast<int32_t>(span));
}

float Random::Range(float a, float b) {
    // 24 bits spread over [0, 1] with both ends reachable.
    float unit =
        static_cast<float>(NextBits() >> (32u - kFloatBits)) / static_cast<float>(kFloatSteps);
    return a + (b - a) * unit;
}

}  // namespace hop
