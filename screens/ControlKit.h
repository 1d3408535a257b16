#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace Kelvora {

enum class Actions : std::uint8_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Tap = 4,
    DoubleTap = 5,
    Escape = 6,
    Touch = 7
};

/// Turns the single touch and the Escape key into swipe, tap, double-tap, touch and escape events for its
/// subscribers, in the order they subscribed.
class ControlKit : public engine::Component {
public:
    /// The instance made last; never cleared.
    static ControlKit* current();

    engine::Signal<Actions> OnSwipe;
    /// Seconds within which a second tap makes a double tap.
    float DoubleTapDelay = 0.3f;
    /// Where the last touch began, in logical screen pixels.
    engine::Vec2 TouchPosition;
    /// A swipe must be longer than this (a twenty-fifth of the screen width) and faster than this; both in the
    /// touches' logical pixels once the kit is made.
    float MinimumSwipeDistance = 30;
    float MinimumVelocity = 200;

    /// Sets both limits for a window `windowPixelsWide` across; the speed is given in that window's pixels.
    void FitToWindow(int windowPixelsWide);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Raise(Actions action) { OnSwipe.Emit(action); }

    engine::Vec2 swipeStartPosition;
    float tapStartTime = -1;
    float lastTapTime = -1;  // -1: no single tap is waiting for a second
    bool cancelSwipe = false;
    bool cancelTap = false;
};

}  // namespace Kelvora
