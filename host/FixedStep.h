#pragma once

#include "engine/Input.h"

namespace host {

/// Turns real time into whole 60 Hz logic steps, whatever the display's rate. Time left over carries to the
/// next frame; a stall (a debugger, a dragged window, a slow disk) is not caught up: at most
/// `maxStepsPerFrame` run and the rest is dropped, so it costs the player no level time.
class FixedStep {
public:
    explicit FixedStep(double stepSeconds = 1.0 / 60.0, int maxStepsPerFrame = 2);

    /// The steps due at real time `nowSeconds`; the first call starts the clock and returns 0.
    int Advance(double nowSeconds);
    /// How long until the next step is due, measured from the last Advance.
    double SecondsUntilNextStep() const;
    /// That wait for a sleep that counts whole milliseconds: rounded up, so that the loop sleeps once a step
    /// rather than polling through the last part of it; the step that comes up to a millisecond late carries
    /// the time to the next. 0 when a step is due now.
    int MillisecondsToWait() const;

private:
    double stepSeconds;
    int maxStepsPerFrame;
    double lastSeconds = 0;
    double owedSeconds = 0;
    bool started = false;
};

/// Stops the game while its window is in the background, as a phone stops an application it pauses: the
/// step that delivers the loss of focus runs, and then none does, however much time passes, until focus or
/// a quit comes back. The events go on being collected meanwhile.
class PauseGate {
public:
    /// How many of the `due` steps run, given the events waiting for the first of them.
    int StepsToRun(int due, const engine::InputEvents& pending);
    bool Paused() const { return paused; }

private:
    bool paused = false;
};

}  // namespace host
