/*
 * Gives back the mixer's headroom frame by frame and lowers the gain wherever the result would
 * pass the ceiling, carrying that gain from one call to the next.
 */
#include "host/BusLimiter.h"

#include <algorithm>
#include <cmath>

namespace host {

BusLimiter::BusLimiter(int sampleRate)
    // The gain climbs back by this factor each frame: from -6 dB to unity in about the release time.
    : releasePerFrame(std::pow(2.0f, 1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void BusLimiter::Process(std::int16_t* samples, std::size_t sampleCount, int channels) {
    const std::size_t step = static_cast<std::size_t>(std::max(channels, 1));
    const float makeUp = 1.0f / kHeadroom;
    // All channels of a frame share one gain, which keeps their balance.
    for (std::size_t frame = 0; frame + step <= sampleCount; frame += step) {
        float loudest = 0;
        for (std::size_t c = 0; c < step; ++c) loudest = std::max(loudest, std::abs(samples[frame + c] / 32768.0f));
        gain = std::min(1.0f, gain * releasePerFrame);
        const float wanted = loudest * makeUp * gain;
        // A loudest sample of 0.75 doubles to 1.5, so the gain drops to 0.89 / 1.5, about 0.59.
        if (wanted > kCeiling) gain = kCeiling / (loudest * makeUp);
        for (std::size_t c = 0; c < step; ++c) {
            const float out = samples[frame + c] * makeUp * gain;
            samples[frame + c] = static_cast<std::int16_t>(std::clamp(std::lround(out), -32768L, 32767L));
        }
    }
}

}  // namespace host
