/*
 * Decides how many logic steps a frame runs. FixedStep adds up the real time between calls and
 * pays it out in whole steps, and its waiting times come from what is left over. PauseGate takes a
 * count of due steps together with the waiting events and cuts it to none or one while the focus
 * is away.
 */
#include "host/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace host {

FixedStep::FixedStep(double stepSeconds, int maxStepsPerFrame)
    : stepSeconds(stepSeconds), maxStepsPerFrame(maxStepsPerFrame) {}

int FixedStep::Advance(double nowSeconds) {
    if (!started) {
        started = true;
        lastSeconds = nowSeconds;
        return 0;
    }
    // A clock that goes backwards adds nothing rather than taking away time already owed.
    owedSeconds += std::max(0.0, nowSeconds - lastSeconds);
    lastSeconds = nowSeconds;
    // The small allowance keeps 1/144 s frames from losing a step to rounding now and then.
    int due = static_cast<int>(std::floor(owedSeconds / stepSeconds + 1e-6));
    // With the default limit of 2, a gap of 0.05 s makes 3 steps due: 2 run and the whole debt is
    // cleared, the fraction included.
    if (due > maxStepsPerFrame) {
        owedSeconds = 0;
        return maxStepsPerFrame;
    }
    // The allowance above can round up to a step not quite owed, which would leave a tiny negative
    // rest without the clamp.
    owedSeconds = std::max(0.0, owedSeconds - due * stepSeconds);
    return due;
}

double FixedStep::SecondsUntilNextStep() const {
    return std::max(0.0, stepSeconds - owedSeconds);
}

int FixedStep::MillisecondsToWait() const {
    // At 60 Hz with nothing owed, 16.67 ms becomes 17.
    return static_cast<int>(std::ceil(SecondsUntilNextStep() * 1000.0));
}

int PauseGate::StepsToRun(int due, const engine::InputEvents& pending) {
    bool quit = false;
    int focus = 0;  // the last word on focus in these events: -1 lost, 1 gained
    for (const engine::InputEvent& e : pending) {
        if (e.type == engine::InputEvent::Type::Quit) quit = true;
        if (e.type == engine::InputEvent::Type::FocusLost) focus = -1;
        if (e.type == engine::InputEvent::Type::FocusGained) focus = 1;
    }
    // With no step due, the pause state stays as it is, since no step would deliver these events;
    // they count when the caller passes them again with a due step.
    if (due <= 0 || (paused && focus != 1 && !quit)) return 0;
    if (focus != 0) paused = focus < 0;
    // While paused, getting here means a loss of focus or a quit is waiting, and one step is
    // enough to deliver it. A quit alone leaves the gate paused.
    return paused ? 1 : due;
}

}  // namespace host
