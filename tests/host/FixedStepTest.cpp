#include <gtest/gtest.h>

#include "engine/Input.h"
#include "host/FixedStep.h"

namespace {

/// Steps run over `seconds` of frames presented at `hertz`.
int StepsAt(double hertz, double seconds) {
    host::FixedStep fixedStep;
    fixedStep.Advance(0);
    int steps = 0;
    int frames = static_cast<int>(seconds * hertz);
    for (int frame = 1; frame <= frames; ++frame) steps += fixedStep.Advance(frame / hertz);
    return steps;
}

TEST(FixedStep, StepsSixtyTimesASecondWhateverTheDisplayRate) {
    for (double hertz : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hertz);
        EXPECT_NEAR(StepsAt(hertz, 10), 600, 1);
    }
}

TEST(FixedStep, AStallCostsAtMostTwoSteps) {
    host::FixedStep fixedStep;
    fixedStep.Advance(0);
    EXPECT_EQ(fixedStep.Advance(1.0 / 60), 1);
    EXPECT_EQ(fixedStep.Advance(1.0 / 60 + 1.0), 2);  // a one-second stall
    // The dropped time is gone: the next frame on time steps once, not again and again.
    EXPECT_EQ(fixedStep.Advance(2.0 / 60 + 1.0), 1);
}

TEST(FixedStep, ALoopThatSleepsAsToldWakesOnceAStepAndKeepsTime) {
    // A loop as the window's: advance, then sleep the whole milliseconds asked for (a sleep never ends early).
    host::FixedStep fixedStep;
    double now = 0;
    fixedStep.Advance(now);
    int steps = 0;
    int idleWakes = 0;  // woke, found no step due and asked for no sleep: a spin
    for (int wake = 0; wake < 1000 && now < 10; ++wake) {
        const int due = fixedStep.Advance(now);
        steps += due;
        const int wait = fixedStep.MillisecondsToWait();
        if (due == 0 && wait == 0) ++idleWakes;
        now += wait / 1000.0;
    }
    EXPECT_EQ(idleWakes, 0);
    EXPECT_NEAR(steps, 600, 1);
}

TEST(FixedStep, CarriesPartialStepsAndNeverRunsBackwards) {
    host::FixedStep fixedStep;
    EXPECT_EQ(fixedStep.Advance(5.0), 0);  // the first call only starts the clock
    EXPECT_EQ(fixedStep.Advance(5.0 + 0.6 / 60), 0);
    EXPECT_NEAR(fixedStep.SecondsUntilNextStep(), 0.4 / 60, 1e-9);
    EXPECT_EQ(fixedStep.Advance(5.0 + 1.2 / 60), 1);
    EXPECT_EQ(fixedStep.Advance(4.0), 0);  // a clock that jumps back adds nothing
}

}  // namespace

namespace {

using engine::InputEvent;
using engine::InputEvents;

InputEvents Events(std::initializer_list<InputEvent::Type> types) {
    InputEvents events;
    for (InputEvent::Type type : types) {
        InputEvent e;
        e.type = type;
        events.push_back(e);
    }
    return events;
}

TEST(PauseGate, TheStepThatLosesFocusRunsThenNoneUntilFocusOrAQuitComesBack) {
    using Type = InputEvent::Type;
    struct Frame {
        int due;
        InputEvents pending;
        int expectedSteps;
        const char* what;
    };
    const Frame frames[] = {
        {2, {}, 2, "in focus, every due step runs"},
        {2, Events({Type::PointerDown, Type::FocusLost}), 1, "the step that delivers the loss runs alone"},
        {1, {}, 0, "in the background, nothing runs"},
        {2, Events({Type::PointerUp}), 0, "nor does input other than focus"},
        {0, Events({Type::FocusGained}), 0, "focus back, but no step due yet"},
        {1, Events({Type::FocusGained}), 1, "the step that delivers the focus runs"},
        {2, Events({Type::FocusLost, Type::FocusGained}), 2, "lost and back within one frame: no pause"},
        {1, Events({Type::FocusLost}), 1, "away again"},
        {1, Events({Type::Quit}), 1, "a quit is still delivered"},
    };
    host::PauseGate gate;
    for (const Frame& frame : frames) {
        EXPECT_EQ(gate.StepsToRun(frame.due, frame.pending), frame.expectedSteps) << frame.what;
    }
}

}  // namespace
