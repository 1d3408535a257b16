/*
 * Turns a step's raw events into touches, key edges and wheel turns. BeginFrame queues pointer
 * events by finger and takes at most one phase a frame from each queue. A press gets its layer
 * from LayerAt, which reads the regions EndFrame promoted, so a control has to register its region
 * again every frame to keep taking presses.
 */
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

std::vector<Touch> InputState::TouchesFor(int layerRank) const {
    std::vector<Touch> found;
    for (const Touch& t : touches) {
        if (t.layer == layerRank) found.push_back(t);
    }
    return found;
}

// The order of registration does not matter: with regions ranked 1000 and 1005 under the point and
// a probe answering 0, the result is 1005.
int InputState::LayerAt(Vec2 point) const {
    int top = layer::kWorld;
    for (const Region& r : regions) {
        if (r.layerRank > top && r.rect.Contains(point)) top = r.layerRank;
    }
    if (claimProbe) top = std::max(top, claimProbe(point));
    return top;
}

void InputState::PushScreen(SlotId component) {
    // Removing first keeps a component in the stack once, so pushing it again moves it to the top.
    RemoveScreen(component);
    screens.push_back(component);
}

void InputState::RemoveScreen(SlotId component) {
    std::erase(screens, component);
}

void InputState::BeginFrame(const InputEvents& events) {
    keyDown.fill(false);
    keyUp.fill(false);
    wheelTurns.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::PointerUp:
                fingers[e.pointerId].queue.push_back({e.type, e.position});
                break;
            case InputEvent::Type::KeyDown:
                if (e.key < Key::Count) {
                    // A held key repeats on some hosts; only the first press counts as going down.
                    if (!keyHeld[static_cast<std::size_t>(e.key)]) keyDown[static_cast<std::size_t>(e.key)] = true;
                    keyHeld[static_cast<std::size_t>(e.key)] = true;
                }
                break;
            case InputEvent::Type::Wheel:
                wheelTurns.push_back({e.position, e.wheelDelta});
                break;
            case InputEvent::Type::KeyUp:
                if (e.key < Key::Count) {
                    // A key pressed and released within one step reads as down and up in the same
                    // frame, and as not held.
                    keyUp[static_cast<std::size_t>(e.key)] = true;
                    keyHeld[static_cast<std::size_t>(e.key)] = false;
                }
                break;
            default:
                break;
        }
    }

    touches.clear();
    worldTouches.clear();
    for (auto it = fingers.begin(); it != fingers.end();) {
        Finger& f = it->second;
        if (!f.down) {
            // Moves of a hovering mouse mean nothing; a touch starts at its press.
            while (!f.queue.empty() && f.queue.front().type != InputEvent::Type::PointerDown) f.queue.pop_front();
            if (f.queue.empty()) {
                it = fingers.erase(it);
                continue;
            }
            Pending press = f.queue.front();
            f.queue.pop_front();
            f.down = true;
            f.position = press.position;
            // The layer is settled here alone; dragging off the control later does not change it.
            f.layerRank = LayerAt(press.position);
            touches.push_back({it->first, press.position, {}, TouchPhase::Began, f.layerRank});
        } else {
            Touch t{it->first, f.position, {}, TouchPhase::Stationary, f.layerRank};
            // All moves before the next release or press are one movement of this frame.
            bool moved = false;
            // With a press at x = 0, moves to 5 and 9 and a release in one step, the next frame
            // reports one move with a delta of 9, and the release waits for the frame after.
            while (!f.queue.empty() && f.queue.front().type == InputEvent::Type::PointerMove) {
                t.position = f.queue.front().position;
                f.queue.pop_front();
                moved = true;
            }
            if (moved) {
                t.phase = TouchPhase::Moved;
            } else if (!f.queue.empty()) {
                // A release ends the touch; a second press without a release ends it just the same.
                const Pending next = f.queue.front();
                // Only a release is taken from the queue. A second press stays there and begins a
                // new touch next frame, while the old one ends at its last position.
                if (next.type == InputEvent::Type::PointerUp) {
                    f.queue.pop_front();
                    t.position = next.position;
                }
                t.phase = TouchPhase::Ended;
                f.down = false;
            }
            t.deltaPosition = t.position - f.position;
            f.position = t.position;
            touches.push_back(t);
        }
        ++it;
    }
    for (const Touch& t : touches) {
        if (t.layer == layer::kWorld) worldTouches.push_back(t);
    }
}

void InputState::EndFrame() {
    // Swapping before clearing lets both lists keep their memory from frame to frame.
    regions.swap(regionsNext);
    regionsNext.clear();
}

}  // namespace engine
