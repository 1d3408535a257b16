#pragma once

#include <cstdint>

namespace engine {

/// The engine's one source of randomness. Its draws are written out here rather than taken from the
/// standard distributions, whose results differ between libraries, so a seed plays the same game on
/// every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextBits();
    /// An integer in [low, high): the upper end is never drawn; `low` when the range is empty.
    int Range(int low, int high);
    /// An integer in [0, count).
    int Below(int count) { return Range(0, count); }
    /// A real number in [low, high], both ends included.
    float Range(float low, float high);
    /// A real number in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    std::uint64_t State() const { return state; }

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

}  // namespace engine
