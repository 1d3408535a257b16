#pragma once

#include "engine/Math.h"

namespace engine {

/// The single touch as the GUI sees it in one frame. A press, drag and release that arrived together are
/// spread over consecutive frames before they get here, so `began` and `ended` are never both set.
struct PointerFrame {
    Vec2 position;       // logical pixels, y down; the last known place when nothing touches
    bool held = false;   // down now
    bool began = false;  // went down this frame
    bool ended = false;  // went up this frame, at `position`
    /// The wheel turned this frame, in InputEvent::wheelDelta's units: positive towards the player (down a
    /// list), 0.1 a notch.
    float wheelDelta = 0;
};

}  // namespace engine
