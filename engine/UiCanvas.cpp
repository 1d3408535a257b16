/*
 * Keeps a list of canvases ordered by layer and sort order, and turns pointer frames into clicks
 * and list scrolling. Update lays the trees out first, because hit tests read the rects stored by
 * the last layout; it then handles press, drag, release and wheel in that order and runs a click
 * handler last. Between frames a press is held as element ids that are looked up again before use,
 * so an element destroyed meanwhile is simply not found. Draw repeats the layout and appends the
 * canvases of one layer.
 */
#include "engine/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDragStartPixels = 12;

constexpr float kWheelNotch = 0.1f;  // of PointerFrame::wheelDelta

// Canvases under the GUI first, then by sort order.
bool DrawsBefore(const UiCanvas& a, const UiCanvas& b) {
    if (a.Layer() != b.Layer()) return a.Layer() < b.Layer();
    return a.sortOrder < b.sortOrder;
}
}  // namespace

UiCanvas::UiCanvas(int order, UiLayer layer) : sortOrder(order), root(UiKind::Panel, "canvas"), layer(layer) {
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
}

UiStage::UiStage(IFontMetrics& fonts) : fonts(fonts) {}

UiCanvas& UiStage::AddCanvas(int sortOrder, UiLayer layer) {
    auto canvas = std::make_unique<UiCanvas>(sortOrder, layer);
    // upper_bound puts a canvas after those of equal layer and order, so the later one draws on
    // top. The list holds pointers, so the returned reference stays valid when canvases shift.
    auto at = std::upper_bound(canvases.begin(), canvases.end(), canvas,
                               [](const auto& a, const auto& b) { return DrawsBefore(*a, *b); });
    return **canvases.insert(at, std::move(canvas));
}

void UiStage::RemoveCanvas(UiCanvas& canvas) {
    canvas.removed = true;
    if (!handling) Sweep();
}

void UiStage::Sweep() {
    std::erase_if(canvases, [](const auto& canvas) { return canvas->removed; });
}

void UiStage::Layout() {
    // Sort orders are public and may have changed since the canvases were added.
    // An insertion sort: stable, and the list is short and almost always in order already.
    for (auto it = canvases.begin(); it != canvases.end(); ++it) {
        auto at = std::upper_bound(canvases.begin(), it, *it,
                                   [](const auto& a, const auto& b) { return DrawsBefore(*a, *b); });
        std::rotate(at, it, it + 1);
    }
    UiElement::Frame screen{
        {0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)}, 1, 1, nullptr};
    // 0 is an id no element has, so a press whose element is gone, or one that became a scroll,
    // gives nothing the pressed look.
    UiElement* pressed = pressedId != 0 ? FindById(pressedId) : nullptr;
    // Only a press that is still over its element looks pressed.
    std::uint64_t lookPressed = pressed != nullptr && !dragging ? pressedId : 0;
    for (const auto& canvas : canvases) {
        if (!canvas->removed) canvas->root.Layout(screen, lookPressed);
    }
}

UiElement* UiStage::TopmostAt(Vec2 point, UiLayer lowest) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->removed || (*it)->layer < lowest) continue;
        if (UiElement* hit = (*it)->root.HitTest(point)) return hit;
    }
    return nullptr;
}

UiElement* UiStage::FindById(std::uint64_t id) {
    for (const auto& canvas : canvases) {
        if (canvas->removed) continue;
        if (UiElement* found = canvas->root.FindById(id)) return found;
    }
    return nullptr;
}

UiElement* UiStage::ClickTarget(UiElement* hit) {
    for (UiElement* e = hit; e != nullptr; e = e->Parent()) {
        // A button without a handler still counts, so it takes the press instead of passing it to
        // a clickable parent.
        if (e->Kind() == UiKind::Button || e->onClick) return e;
    }
    return nullptr;
}

UiElement* UiStage::ListAbove(UiElement* hit) {
    for (UiElement* e = hit; e != nullptr; e = e->Parent()) {
        if (e->Kind() == UiKind::List) return e;
    }
    return nullptr;
}

void UiStage::Update(const PointerFrame& pointer, bool guiHasIt) {
    Layout();
    handling = true;
    std::function<void()> click;
    const UiLayer lowest = guiHasIt ? UiLayer::OverGui : UiLayer::UnderGui;

    if (pointer.began) {
        UiElement* hit = TopmostAt(pointer.position, lowest);
        UiElement* target = ClickTarget(hit);
        // A target that is not interactable leaves no press; the search does not go on to a
        // clickable ancestor.
        pressedId = target != nullptr && target->interactable ? target->Id() : 0;
        UiElement* listElement = ListAbove(hit);
        dragListId = listElement != nullptr ? listElement->Id() : 0;
        pressScrollOffset = listElement != nullptr ? listElement->List().ScrollOffset() : 0;
        pressPosition = pointer.position;
        dragging = false;
    }

    if (dragListId != 0 && (pointer.held || pointer.ended)) {
        UiElement* listElement = FindById(dragListId);
        float dragged = pressPosition.y - pointer.position.y;
        if (listElement == nullptr) {
            dragListId = 0;
        } else if (dragging || std::abs(dragged) > kDragStartPixels) {
            // Stays set until the release, so moving back within the threshold neither ends the
            // scroll nor revives the click.
            dragging = true;
            float scale = listElement->screenScale > 0 ? listElement->screenScale : 1;
            // Measured from the press, not from the last frame. A pointer 30 pixels above the
            // press, on a list at scale 2, scrolls 15 units on.
            listElement->List().SetScrollOffset(pressScrollOffset + dragged / scale);
        }
    }

    if (pointer.ended) {
        if (pressedId != 0 && !dragging) {
            UiElement* pressed = FindById(pressedId);
            // The release must resolve to the element the press did. Both layers are searched
            // here, so a canvas over the GUI that now covers the button stops the click.
            if (pressed != nullptr && pressed->VisibleInHierarchy() && pressed->interactable &&
                ClickTarget(TopmostAt(pointer.position)) == pressed && pressed->onClick) {
                click = pressed->onClick;  // a copy: the handler may destroy its own element
            }
        }
        pressedId = 0;
        dragListId = 0;
        dragging = false;
    }

    if (pointer.wheelDelta != 0) {
        if (UiElement* listElement = ListAbove(TopmostAt(pointer.position, lowest))) {
            UiListView& view = listElement->List();
            // onWheel replaces the scrolling. Without it, a delta of 0.2 at a rowHeight of 140
            // moves two rows, 280 units.
            if (view.onWheel) {
                view.onWheel(pointer.wheelDelta);
            } else {
                // A notch scrolls a row.
                view.SetScrollOffset(view.ScrollOffset() + pointer.wheelDelta / kWheelNotch * view.rowHeight);
            }
        }
    }

    // Runs once the element pointers above are done with. handling is still true, so RemoveCanvas
    // called by the handler only marks the canvas, and the Sweep below destroys it.
    if (click) click();
    handling = false;
    Sweep();
}

void UiStage::Draw(DrawList& out, UiLayer layer) {
    Layout();
    for (const auto& canvas : canvases) {
        if (!canvas->removed && canvas->layer == layer) canvas->root.Draw(out, fonts, -1);
    }
}

bool UiStage::Claims(Vec2 point, UiLayer layer) {
    for (const auto& canvas : canvases) {
        if (!canvas->removed && canvas->layer == layer && canvas->root.HitTest(point) != nullptr) return true;
    }
    return false;
}

}  // namespace engine
