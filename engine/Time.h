#pragma once

#include <cstdint>

#include "engine/Platform.h"

namespace engine {

/// The engine's clocks. Logic runs in equal steps of 1/60 s whatever the display does, and a stall is not
/// caught up, so every logic frame lasts exactly one step: the frame time and its smoothed value are the
/// same number, and timed play costs no level time while the machine is stuck.
class GameClock {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;

    explicit GameClock(const IClock* real) : realClock(real) {}

    /// Logic frames run so far; the first Step is frame 1.
    std::uint64_t Frame() const { return frame; }
    /// Seconds of the frame being run.
    float FrameSeconds() const { return static_cast<float>(kStepSeconds); }
    float SmoothedFrameSeconds() const { return static_cast<float>(kStepSeconds); }
    /// The fixed-step game clock: logic seconds since the engine started, across scene loads.
    double FixedSeconds() const { return static_cast<double>(frame) * kStepSeconds; }
    /// Logic seconds since the active scene was loaded.
    double SinceSceneLoadSeconds() const { return static_cast<double>(frame - sceneLoadFrame) * kStepSeconds; }
    /// Real seconds since the process started, from the host's clock (0 without one).
    double RealSeconds() const { return realClock ? realClock->RealSeconds() : 0; }
    /// The calendar: milliseconds since the Unix epoch, UTC, and the local offset.
    std::int64_t UnixMilliseconds() const { return realClock ? realClock->UnixMilliseconds() : 0; }
    int LocalOffsetMinutes() const { return realClock ? realClock->LocalOffsetMinutes() : 0; }

    void Advance() { ++frame; }
    void MarkSceneLoad() { sceneLoadFrame = frame; }

private:
    const IClock* realClock;
    std::uint64_t frame = 0;
    std::uint64_t sceneLoadFrame = 0;
};

}  // namespace engine
