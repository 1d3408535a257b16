#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

/// Which layer takes a press. A press goes to the topmost layer with a control under it, judged on the
/// controls drawn in the previous frame, and to nothing behind it.
namespace layer {
inline constexpr int kWorld = 0;
/// Canvas panels; a higher order is on top.
constexpr int Canvas(int order) {
    return 1000 + order;
}
/// The immediate GUI, above every canvas; a lower depth is on top.
constexpr int Gui(int depth) {
    return 1000000 - depth;
}
/// Canvas pages over the immediate GUI.
constexpr int Page(int order) {
    return 2000000 + order;
}
}  // namespace layer

/// One finger (or the mouse) in one logic frame, in logical screen pixels (y grows downwards).
struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int layer = layer::kWorld;  // the layer that took the press, for the touch's whole life

    bool OverUi() const { return layer != layer::kWorld; }
};

/// The input of the frame being run, made from the host's events. Every phase of a touch is seen for a
/// frame: a press, drag and release that arrive in one step show as began, moved and ended on three
/// consecutive frames.
class InputState {
public:
    /// Every touch of this frame, whatever layer took it.
    const std::vector<Touch>& Touches() const { return touches; }
    /// Only the touches that no control took: what the world (the board) reads.
    const std::vector<Touch>& WorldTouches() const { return worldTouches; }
    /// This frame's touches that `layerRank` took.
    std::vector<Touch> TouchesFor(int layerRank) const;

    /// A turn of the mouse wheel seen this frame, in the units of InputEvent::wheelDelta.
    struct WheelTurn {
        Vec2 position;
        float delta = 0;
    };
    const std::vector<WheelTurn>& WheelTurns() const { return wheelTurns; }

    bool KeyDown(Key key) const { return Bit(keyDown, key); }
    bool KeyUp(Key key) const { return Bit(keyUp, key); }
    bool KeyHeld(Key key) const { return Bit(keyHeld, key); }

    /// A control drawn this frame that takes presses inside `rect` from the next frame on.
    void AddHitRegion(Rect rect, int layerRank) { regionsNext.push_back({rect, layerRank}); }
    /// The topmost layer with a control under `point`, by the previous frame's controls.
    int LayerAt(Vec2 point) const;
    /// Asked too for each new press: the layer of a control of the GUI layers under it, or the world's.
    void SetClaimProbe(std::function<int(Vec2)> probe) { claimProbe = std::move(probe); }

    /// Screens: the topmost live one alone sees the back key.
    void PushScreen(SlotId component);
    void RemoveScreen(SlotId component);
    bool IsTopScreen(SlotId component) const { return !screens.empty() && screens.back() == component; }
    bool BackPressedFor(SlotId component) const { return KeyDown(Key::Escape) && IsTopScreen(component); }

    // The engine's frame.
    /// Takes the events of one step; focus and quit events are the engine's.
    void BeginFrame(const InputEvents& events);
    /// Hit regions drawn this frame become the ones the next presses are judged by.
    void EndFrame();

private:
    std::function<int(Vec2)> claimProbe;
    struct Region {
        Rect rect;
        int layerRank = layer::kWorld;
    };
    struct Pending {
        InputEvent::Type type;
        Vec2 position;
    };
    struct Finger {
        std::deque<Pending> queue;
        bool down = false;
        Vec2 position;
        int layerRank = layer::kWorld;
    };
    using KeyBits = std::array<bool, static_cast<std::size_t>(Key::Count)>;
    static bool Bit(const KeyBits& bits, Key key) { return key < Key::Count && bits[static_cast<std::size_t>(key)]; }

    std::map<std::int64_t, Finger> fingers;  // ordered by id, so touches come in one order everywhere
    std::vector<Touch> touches;
    std::vector<Touch> worldTouches;
    std::vector<WheelTurn> wheelTurns;
    std::vector<Region> regions;
    std::vector<Region> regionsNext;
    KeyBits keyDown{};
    KeyBits keyUp{};
    KeyBits keyHeld{};
    std::vector<SlotId> screens;
};

}  // namespace engine
