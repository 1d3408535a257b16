#include "engine/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDragStartPixels = 12;
}

UiCanvas::UiCanvas(int order) : sortOrder(order), root(UiKind::Panel, "canvas") {
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
}

UiStage::UiStage(IFontMetrics& fonts) : fonts(fonts) {}

UiCanvas& UiStage::AddCanvas(int sortOrder) {
    auto at = std::upper_bound(canvases.begin(), canvases.end(), sortOrder,
                               [](int order, const auto& canvas) { return order < canvas->sortOrder; });
    return **canvases.insert(at, std::make_unique<UiCanvas>(sortOrder));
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
        auto at = std::upper_bound(canvases.begin(), it, (*it)->sortOrder,
                                   [](int order, const auto& canvas) { return order < canvas->sortOrder; });
        std::rotate(at, it, it + 1);
    }
    UiElement::Frame screen{
        {0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)}, 1, 1, nullptr};
    UiElement* pressed = pressedId != 0 ? FindById(pressedId) : nullptr;
    // Only a press that is still over its element looks pressed.
    std::uint64_t lookPressed = pressed != nullptr && !dragging ? pressedId : 0;
    for (const auto& canvas : canvases) {
        if (!canvas->removed) canvas->root.Layout(screen, lookPressed);
    }
}

UiElement* UiStage::TopmostAt(Vec2 point) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->removed) continue;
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

void UiStage::Update(const PointerFrame& pointer, bool takenAbove) {
    Layout();
    handling = true;
    std::function<void()> click;

    if (pointer.began) {
        UiElement* hit = takenAbove ? nullptr : TopmostAt(pointer.position);
        UiElement* target = ClickTarget(hit);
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
            dragging = true;
            float scale = listElement->screenScale > 0 ? listElement->screenScale : 1;
            listElement->List().SetScrollOffset(pressScrollOffset + dragged / scale);
        }
    }

    if (pointer.ended) {
        if (pressedId != 0 && !dragging) {
            UiElement* pressed = FindById(pressedId);
            if (pressed != nullptr && pressed->VisibleInHierarchy() && pressed->interactable &&
                ClickTarget(TopmostAt(pointer.position)) == pressed && pressed->onClick) {
                click = pressed->onClick;  // a copy: the handler may destroy its own element
            }
        }
        pressedId = 0;
        dragListId = 0;
        dragging = false;
    }

    if (pointer.wheelDelta != 0 && !takenAbove) {
        if (UiElement* listElement = ListAbove(TopmostAt(pointer.position))) {
            UiListView& view = listElement->List();
            if (view.onWheel) {
                view.onWheel(pointer.wheelDelta);
            } else {
                view.SetScrollOffset(view.ScrollOffset() - pointer.wheelDelta * view.rowHeight);
            }
        }
    }

    if (click) click();
    handling = false;
    Sweep();
}

void UiStage::Draw(DrawList& out) {
    Layout();
    for (const auto& canvas : canvases) {
        if (!canvas->removed) canvas->root.Draw(out, fonts, -1);
    }
}

bool UiStage::Claims(Vec2 point) {
    return TopmostAt(point) != nullptr;
}

}  // namespace engine
