#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/BusLimiter.h"

namespace {

constexpr int kRate = 44100;

/// Stereo frames of a 440 Hz tone whose level, as the mixer hands it over (after the headroom), is `amplitude`.
std::vector<std::int16_t> Tone(float amplitude, float seconds) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const auto s = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(i * 2 * M_PI * 440 / kRate)));
        samples.push_back(s);
        samples.push_back(s);
    }
    return samples;
}

float Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak / 32768.0f;
}

TEST(BusLimiter, GivesAQuietMixItsLevelBack) {
    host::BusLimiter limiter(kRate);
    auto samples = Tone(0.2f, 0.5f);
    limiter.Process(samples.data(), samples.size(), 2);
    EXPECT_NEAR(Peak(samples, 0, samples.size()), 0.2f / host::BusLimiter::kHeadroom, 0.002f);
}

TEST(BusLimiter, HoldsCoincidingLoudClipsUnderTheCeilingAndRecovers) {
    host::BusLimiter limiter(kRate);
    // Quiet, then three clips' worth at once (twice full scale once the headroom is given back), then quiet.
    auto samples = Tone(0.1f, 0.2f);
    const std::size_t loudFrom = samples.size();
    for (std::int16_t s : Tone(0.99f, 0.3f)) samples.push_back(s);
    const std::size_t quietFrom = samples.size();
    for (std::int16_t s : Tone(0.1f, 1.0f)) samples.push_back(s);
    // In buffers of the size the device asks for, so that the state carries from one to the next.
    for (std::size_t at = 0; at < samples.size(); at += 2048) {
        limiter.Process(samples.data() + at, std::min<std::size_t>(2048, samples.size() - at), 2);
    }
    EXPECT_LE(Peak(samples, 0, samples.size()), host::BusLimiter::kCeiling + 0.001f);
    EXPECT_GT(Peak(samples, loudFrom, quietFrom), host::BusLimiter::kCeiling - 0.01f) << "the peak was not used";
    const auto settled = quietFrom + static_cast<std::size_t>(2 * kRate * 3 * host::BusLimiter::kReleaseSeconds);
    EXPECT_NEAR(Peak(samples, settled, samples.size()), 0.1f / host::BusLimiter::kHeadroom, 0.002f)
        << "the gain did not come back after the burst";
}

}  // namespace
