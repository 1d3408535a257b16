#include "engine/Random.h"

namespace engine {

// A permuted congruential generator (32-bit output, 64-bit state): small, fast and well mixed.
void RandomStream::Seed(std::uint64_t seed) {
    state = 0;
    increment = (seed << 1u) | 1u;
    NextBits();
    state += seed ^ 0x853c49e6748fea9bULL;
    NextBits();
}

std::uint32_t RandomStream::NextBits() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomStream::Range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    // Multiply-shift with rejection of the short tail, so every value is equally likely.
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
    auto fraction = static_cast<std::uint32_t>(product);
    if (fraction < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (fraction < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * span;
            fraction = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(product >> 32u));
}

float RandomStream::Range(float low, float high) {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly, and every step is a float.
    constexpr float kSteps = 16777215.0f;
    const auto bits = static_cast<float>(NextBits() >> 8u);
    const float unit = bits / kSteps;
    if (unit >= 1.0f) return high;
    // Separate statements: no fused multiply-add may change the rounding from one machine to another.
    const float span = high - low;
    const float offset = span * unit;
    const float value = low + offset;
    return low <= high ? (value > high ? high : value) : (value < high ? high : value);
}

}  // namespace engine
