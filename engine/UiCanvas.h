#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Platform.h"
#include "engine/UiElement.h"
#include "engine/UiPointer.h"

namespace engine {

/// Where a canvas lies against the immediate-mode GUI. A page opened over screens that draw themselves in
/// immediate mode (a menu, a window) lies over them, and takes presses before they do.
enum class UiLayer : std::uint8_t { UnderGui, OverGui };

/// A full-screen root for a tree of elements. Canvases draw in sort order, lower first, those under the
/// immediate-mode GUI before those over it; within one, parents draw before their children and siblings in order.
class UiCanvas {
public:
    explicit UiCanvas(int sortOrder, UiLayer layer = UiLayer::UnderGui);

    int sortOrder = 0;
    UiLayer Layer() const { return layer; }
    UiElement& Root() { return root; }
    /// Logical pixels per canvas unit: the canvas is laid out on the logical screen itself.
    static constexpr float ScaleFactor() { return 1; }

private:
    friend class UiStage;
    UiElement root;
    UiLayer layer;
    bool removed = false;
};

/// Every canvas on screen, with the pointer routed to the topmost element under it.
///
/// A press belongs to the topmost element that stops presses (anything drawn, a button, a list), and through
/// it to the nearest clickable element at or above it; a button behind it gets nothing. A click is a release
/// inside the pressed element while it is still topmost there. Dragging a press more than a few pixels inside a
/// list view scrolls the list and cancels the press.
class UiStage {
public:
    explicit UiStage(IFontMetrics& fonts);

    UiCanvas& AddCanvas(int sortOrder, UiLayer layer = UiLayer::UnderGui);
    /// Safe from inside a click handler: the canvas goes once the pointer has been handled.
    void RemoveCanvas(UiCanvas& canvas);

    /// Lays everything out and handles this frame's pointer. `guiHasIt`: the immediate-mode GUI already has
    /// this press and wheel, so no canvas under it gets them; the canvases over it still do.
    void Update(const PointerFrame& pointer, bool guiHasIt = false);
    /// Lays everything out again, for the changes made since Update, and appends the canvases of one layer
    /// in order.
    void Draw(DrawList& out, UiLayer layer = UiLayer::UnderGui);
    /// Whether an element of a canvas of the layer stops presses at the point, as last laid out.
    bool Claims(Vec2 point, UiLayer layer = UiLayer::UnderGui);

private:
    void Layout();
    void Sweep();
    /// The topmost element under the point on the canvases from the top down to `lowest`.
    UiElement* TopmostAt(Vec2 point, UiLayer lowest = UiLayer::UnderGui);
    UiElement* FindById(std::uint64_t id);
    static UiElement* ClickTarget(UiElement* hit);
    static UiElement* ListAbove(UiElement* hit);

    IFontMetrics& fonts;
    std::vector<std::unique_ptr<UiCanvas>> canvases;  // sorted by sort order, stable
    bool handling = false;

    std::uint64_t pressedId = 0;  // the element a press went to, while held
    std::uint64_t dragListId = 0;
    Vec2 pressPosition;
    float pressScrollOffset = 0;
    bool dragging = false;
};

}  // namespace engine
