#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/TextLayout.h"
#include "engine/UiPaint.h"

namespace engine {

enum class UiKind : std::uint8_t {
    Panel,   // a container, an image when it has a picture
    Label,   // text; lets presses through unless it is clickable
    Button,  // pressable look, disabled look when not interactable
    List,    // a list view: rows made from a template, scrolled by drag, clipped
};

std::string_view UiKindName(UiKind kind);

/// A lookup by name that found nothing, or found the wrong kind; its message names both ends.
class UiLookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiElement;

/// The rows of a list view. N items are bound to rows made from a template; only the rows in view exist, and
/// a row that scrolls into view is bound again to the item it now shows.
class UiListView {
public:
    using MakeRow = std::function<std::unique_ptr<UiElement>()>;
    using BindRow = std::function<void(UiElement& row, int index)>;

    float rowHeight = 100;  // logical pixels at scale 1
    /// Wheel steps over the list; unset, a step scrolls one row.
    std::function<void(float wheelDelta)> onWheel;

    void Bind(int itemCount, MakeRow makeRow, BindRow bindRow);
    int ItemCount() const { return itemCount; }
    /// Binds every row in view again, as after its item changed.
    void Refresh();
    void RefreshItem(int index);
    void ScrollToItem(int index);

    /// Pixels scrolled from the top; kept within 0..MaxScrollOffset once the list has been laid out.
    float ScrollOffset() const { return scrollOffset; }
    void SetScrollOffset(float pixels);
    float MaxScrollOffset() const;
    /// The row now showing an item, or null when that item is out of view.
    UiElement* RowOf(int index);

private:
    friend class UiElement;
    struct Row {
        int index = 0;
        std::unique_ptr<UiElement> element;
    };

    /// Makes, recycles and binds rows for the items that the viewport shows.
    void Realise(UiElement& list, float viewportHeight);

    int itemCount = 0;
    MakeRow makeRow;
    BindRow bindRow;
    float scrollOffset = 0;
    float viewportHeight = -1;  // unknown until laid out
    std::vector<Row> rows;
    std::vector<std::unique_ptr<UiElement>> spareRows;
};

/// One element of a retained UI tree. Its rectangle follows its parent's: anchors are fractions of the
/// parent counted from its bottom-left corner, and the anchored position and size are logical pixels with
/// y upwards, the way layouts are authored; tweens write anchoredPosition, scale, alpha and rotation.
/// The rectangle on screen that comes out of it is y down, like everything else that is drawn.
class UiElement {
public:
    explicit UiElement(UiKind kind = UiKind::Panel, std::string name = {});
    ~UiElement();
    UiElement(const UiElement&) = delete;
    UiElement& operator=(const UiElement&) = delete;

    // Tree.
    UiElement& Add(std::unique_ptr<UiElement> child);
    UiElement& Add(UiKind kind, std::string childName);
    /// Destroys a child with its subtree at once; safe from a click handler, which runs as a copy.
    void Remove(UiElement& child);
    UiElement* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    UiElement& Child(int index) const { return *children.at(static_cast<size_t>(index)); }
    /// Moves this element among its siblings; later siblings draw on top.
    void SetSiblingIndex(int index);
    /// A deep copy with new identities, the way templates are instantiated.
    std::unique_ptr<UiElement> Clone() const;

    /// This element or one below it with the name, depth first; null when there is none.
    UiElement* Find(std::string_view elementName);
    const UiElement* Find(std::string_view elementName) const {
        return const_cast<UiElement*>(this)->Find(elementName);
    }
    /// Like Find, but a missing name throws UiLookupError naming it and this element.
    UiElement& Get(std::string_view elementName);
    UiElement& Get(std::string_view elementName, UiKind expected);
    /// The first list view at or below this element, or null.
    UiListView* FirstListView();

    bool VisibleInHierarchy() const;
    UiListView& List();  // throws UiLookupError unless this is a list view
    std::uint64_t Id() const { return id; }
    UiKind Kind() const { return kind; }

    /// The rectangle of the last layout, in screen pixels.
    Rect ScreenRect() const { return screenRect; }

    std::string name;

    // Rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;      // pivot from the anchors' reference point, y up
    Vec2 sizeDelta;             // size beyond the anchors' span, so the size itself when both anchors agree
    float scale = 1;            // about the pivot, children included
    float rotationDegrees = 0;  // counter-clockwise, of this element's own picture only
    float alpha = 1;            // multiplies down the tree
    bool visible = true;

    // Look.
    const Picture* picture = nullptr;
    Insets border;  // non-zero: the picture is nine-sliced
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    Color color = Color::White();  // tint of the picture
    Color fill = Color::Clear();   // a plain quad under the picture: dimmers, flat bars
    float fillAmount = 1;          // share of the width shown from the left, for bars

    std::string text;  // drawn inside the rectangle less `padding`, with `<size=N%>` markup
    TextStyle textStyle;
    Insets padding;

    // Behaviour.
    bool interactable = true;
    std::function<void()> onClick;

    /// Whether presses stop here: anything drawn, clickable, or a list.
    bool BlocksPointer() const;

private:
    friend class UiListView;
    friend class UiCanvas;
    friend class UiStage;

    struct Frame {
        Rect parentRect;
        float parentScale = 1;
        float parentAlpha = 1;
        const Rect* clip = nullptr;  // screen clip, null for none
    };

    void Layout(const Frame& frame, std::uint64_t pressedId);
    void LayoutAt(Rect rect, float elementScale, const Frame& frame, std::uint64_t pressedId);
    void Draw(DrawList& out, IFontMetrics& fonts, std::int16_t clip) const;
    UiElement* HitTest(Vec2 point);
    UiElement* FindById(std::uint64_t wanted);

    UiKind kind;
    std::uint64_t id;
    UiElement* parent = nullptr;
    std::vector<std::unique_ptr<UiElement>> children;
    std::unique_ptr<UiListView> list;

    // Results of the last layout.
    Rect screenRect;
    float screenScale = 1;
    float screenAlpha = 1;
    bool pressedLook = false;
    bool hasClip = false;
    Rect clipRect;
};

}  // namespace engine
