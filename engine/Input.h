#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key : std::uint8_t { Escape, Enter, Space, Left, Right, Up, Down, Count };

/// What the host saw since the previous logic step, in arrival order, positions in logical pixels.
/// The engine turns it into per-frame touches: a press, drag and release that arrive together still
/// show as began, moved and ended on consecutive frames.
struct InputEvent {
    enum class Type : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Wheel,      // a turn of the mouse wheel over `position`
        FocusLost,  // window lost focus or was minimised: the application pauses
        FocusGained,
        Quit,  // window closed, SIGINT or SIGTERM
    };
    Type type = Type::PointerMove;
    std::int64_t pointerId = 0;  // the mouse is pointer 0; real touches carry their finger id
    Vec2 position;
    Key key = Key::Escape;
    /// Wheel: the vertical turn, positive towards the player (down a list). A notch of a desktop wheel is
    /// 0.1, so that a list glides about a row for each notch.
    float wheelDelta = 0;
};

using InputEvents = std::vector<InputEvent>;

}  // namespace engine
