#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

/// The last stage of the mix. The mixer sums the voices at `kHeadroom` of their volume, so that several
/// loud clips at once rarely reach full scale while being added up; this stage gives that level back and
/// holds whatever would still go over `kCeiling` under it: the gain drops at once on a peak and comes back
/// over `kReleaseSeconds`. A mix that stays under the ceiling passes at its own level.
class BusLimiter {
public:
    static constexpr float kHeadroom = 0.5f;
    static constexpr float kCeiling = 0.89f;  // -1 dBFS
    static constexpr float kReleaseSeconds = 0.12f;

    explicit BusLimiter(int sampleRate);

    /// Interleaved 16-bit frames of `channels` samples, in place.
    void Process(std::int16_t* samples, std::size_t sampleCount, int channels);

private:
    float gain = 1;
    float releasePerFrame;
};

}  // namespace host
