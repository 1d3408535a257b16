/*
 * Implements the element tree and its list views. Layout runs from parent to child, passing rect,
 * scale, alpha and clip down in a Frame, and stores the results on each element; Draw and HitTest
 * read those, so a change of geometry shows after the next Layout. For a list, layout also calls
 * UiListView::Realise, which keeps elements for the rows in view and reuses those that scroll out.
 * Draw goes from the element to its rows and then its children, and HitTest goes the other way, so
 * what was drawn last is found first.
 */
#include "engine/UiElement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr Color kDisabledShade{0.6f, 0.6f, 0.6f, 0.85f};

std::uint64_t NextElementId() {
    // Identities only: presses are remembered by id so that a destroyed element is never touched.
    static std::uint64_t next = 0;
    // The first id is 1, which leaves 0 free to mean no element, as in pressedId.
    return ++next;
}

std::string DisplayName(const UiElement& element) {
    return element.name.empty() ? std::string("(unnamed ") + std::string(UiKindName(element.Kind())) + ")"
                                : '"' + element.name + '"';
}

}  // namespace

std::string_view UiKindName(UiKind kind) {
    switch (kind) {
        case UiKind::Panel:
            return "panel";
        case UiKind::Label:
            return "label";
        case UiKind::Button:
            return "button";
        case UiKind::List:
            return "list";
    }
    return "element";
}

// ---- List view ----

void UiListView::Bind(int count, MakeRow make, BindRow bind) {
    itemCount = std::max(0, count);
    makeRow = std::move(make);
    bindRow = std::move(bind);
    // Rows made by an earlier maker may come from another template.
    rows.clear();
    spareRows.clear();
    // A rebind keeps the scroll position, cut to the new content height, so refilling a list does
    // not jump to the top. The rows themselves are made by the next Realise.
    SetScrollOffset(scrollOffset);
}

void UiListView::Refresh() {
    for (Row& row : rows) {
        if (bindRow) bindRow(*row.element, row.index);
    }
}

void UiListView::RefreshItem(int index) {
    if (UiElement* row = RowOf(index); row != nullptr && bindRow) bindRow(*row, index);
}

void UiListView::ScrollToItem(int index) {
    SetScrollOffset(static_cast<float>(std::clamp(index, 0, std::max(0, itemCount - 1))) * rowHeight);
}

float UiListView::MaxScrollOffset() const {
    // Realise stores no negative height, so a negative one means it has not run yet, and the
    // content alone limits the offset until then. With 20 rows of 100 the limit is 2000 at first,
    // and 1500 once the viewport is known to be 500.
    if (viewportHeight < 0) return static_cast<float>(itemCount) * rowHeight;
    return std::max(0.0f, static_cast<float>(itemCount) * rowHeight - viewportHeight);
}

void UiListView::SetScrollOffset(float pixels) {
    scrollOffset = std::clamp(pixels, 0.0f, MaxScrollOffset());
}

UiElement* UiListView::RowOf(int index) {
    for (Row& row : rows) {
        if (row.index == index) return row.element.get();
    }
    return nullptr;
}

void UiListView::Realise(UiElement& listElement, float viewport) {
    viewportHeight = std::max(0.0f, viewport);
    SetScrollOffset(scrollOffset);
    int first = 0;
    int last = -1;
    if (makeRow && itemCount > 0 && rowHeight > 0) {
        // With rowHeight 100, offset 250 and viewport 300, first is 2 and last is ceil(5.5) - 1 =
        // 5. At offset 200 last is 4, because a row that merely touches the lower edge is not
        // made.
        first = std::max(0, static_cast<int>(std::floor(scrollOffset / rowHeight)));
        last = std::min(itemCount - 1, static_cast<int>(std::ceil((scrollOffset + viewportHeight) / rowHeight)) - 1);
    }
    auto outOfView = [&](const Row& row) { return row.index < first || row.index > last; };
    for (Row& row : rows) {
        if (outOfView(row)) spareRows.push_back(std::move(row.element));
    }
    std::erase_if(rows, [](const Row& row) { return row.element == nullptr; });
    for (int index = first; index <= last; ++index) {
        if (RowOf(index) != nullptr) continue;
        std::unique_ptr<UiElement> element;
        // A spare row still shows the item it was last bound to, so bindRow has to set everything
        // that can differ between items.
        if (!spareRows.empty()) {
            element = std::move(spareRows.back());
            spareRows.pop_back();
        } else {
            element = makeRow();
            if (element == nullptr) continue;
        }
        element->parent = &listElement;
        // Taken before element is moved into rows. The row is stored before it is bound, so RowOf
        // can already find it from inside bindRow. New rows go to the back, so rows is not ordered
        // by index.
        UiElement& bound = *element;
        rows.push_back({index, std::move(element)});
        if (bindRow) bindRow(bound, index);
    }
}

// ---- Element ----

UiElement::UiElement(UiKind kind, std::string name) : name(std::move(name)), kind(kind), id(NextElementId()) {
    if (kind == UiKind::List) list = std::make_unique<UiListView>();
    if (kind == UiKind::Label) textStyle.vertical = VerticalAlign::Middle;
    if (kind == UiKind::Button) textStyle = TextStyle::ButtonLabel();
}

UiElement::~UiElement() = default;

UiElement& UiElement::Add(std::unique_ptr<UiElement> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

UiElement& UiElement::Add(UiKind childKind, std::string childName) {
    return Add(std::make_unique<UiElement>(childKind, std::move(childName)));
}

void UiElement::Remove(UiElement& child) {
    std::erase_if(children, [&](const auto& c) { return c.get() == &child; });
}

void UiElement::SetSiblingIndex(int index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<UiElement> self = std::move(*it);
    siblings.erase(it);
    // The index counts places among the other siblings, since this element is already out: moving
    // A to 1 in A, B, C gives B, A, C. Values out of range go to the nearest end.
    size_t at = std::min(static_cast<size_t>(std::max(0, index)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Copies settings and children, not identity or state. The constructor gives the copy a new id,
// and a copied list has no items, maker or binder until Bind is called on it. A new setting has to
// be copied here too, or instances made from a document lose it.
std::unique_ptr<UiElement> UiElement::Clone() const {
    auto copy = std::make_unique<UiElement>(kind, name);
    copy->anchorMin = anchorMin;
    copy->anchorMax = anchorMax;
    copy->pivot = pivot;
    copy->anchoredPosition = anchoredPosition;
    copy->sizeDelta = sizeDelta;
    copy->scale = scale;
    copy->rotationDegrees = rotationDegrees;
    copy->alpha = alpha;
    copy->visible = visible;
    copy->picture = picture;
    copy->border = border;
    copy->scaleMode = scaleMode;
    copy->color = color;
    copy->fill = fill;
    copy->fillAmount = fillAmount;
    copy->text = text;
    copy->textStyle = textStyle;
    copy->padding = padding;
    copy->interactable = interactable;
    copy->onClick = onClick;
    if (list) {
        copy->list->rowHeight = list->rowHeight;
        copy->list->onWheel = list->onWheel;
    }
    for (const auto& child : children) copy->Add(child->Clone());
    return copy;
}

// Searches depth first, the element itself included, and the first match wins where names repeat.
// List rows are not searched, so a row's parts are looked up from the row element.
UiElement* UiElement::Find(std::string_view elementName) {
    if (name == elementName) return this;
    for (const auto& child : children) {
        if (UiElement* found = child->Find(elementName)) return found;
    }
    return nullptr;
}

UiElement& UiElement::Get(std::string_view elementName) {
    if (UiElement* found = Find(elementName)) return *found;
    throw UiLookupError(DisplayName(*this) + " has no element named \"" + std::string(elementName) + "\"");
}

UiElement& UiElement::Get(std::string_view elementName, UiKind expected) {
    UiElement& found = Get(elementName);
    if (found.kind != expected) {
        throw UiLookupError("\"" + std::string(elementName) + "\" under " + DisplayName(*this) + " is a " +
                            std::string(UiKindName(found.kind)) + ", not a " + std::string(UiKindName(expected)));
    }
    return found;
}

UiListView* UiElement::FirstListView() {
    if (list) return list.get();
    for (const auto& child : children) {
        if (UiListView* found = child->FirstListView()) return found;
    }
    return nullptr;
}

UiListView& UiElement::List() {
    if (!list) throw UiLookupError(DisplayName(*this) + " is a " + std::string(UiKindName(kind)) + ", not a list");
    return *list;
}

// Looks at the visible flags alone; an element faded to alpha 0 still counts as visible here,
// though HitTest passes it by.
bool UiElement::VisibleInHierarchy() const {
    for (const UiElement* e = this; e != nullptr; e = e->parent) {
        if (!e->visible) return false;
    }
    return true;
}

// Text alone does not stop the pointer, so a plain label lets a press through to what lies behind
// it.
bool UiElement::BlocksPointer() const {
    return picture != nullptr || fill.a > 0 || onClick != nullptr || kind == UiKind::Button || kind == UiKind::List;
}

void UiElement::Layout(const Frame& frame, std::uint64_t pressedId) {
    const Rect& p = frame.parentRect;
    float s = frame.parentScale;
    // Rects grow downwards while anchors, pivot and position count upwards, hence the 1 - y terms.
    // In a parent of 1000 by 500 at scale 1, anchor and pivot [1, 1], position [-24, -24] and size
    // [160, 160] put the pivot at (976, 24) and the rect's corner at (816, 24).
    float left = p.x + anchorMin.x * p.width;
    float right = p.x + anchorMax.x * p.width;
    float bottom = p.y + p.height * (1 - anchorMin.y);
    float top = p.y + p.height * (1 - anchorMax.y);
    // scale applies to the stretched part as well as to sizeDelta, but not to the pivot point
    // below, so the element grows and shrinks about its pivot.
    float width = ((right - left) + sizeDelta.x * s) * scale;
    float height = ((bottom - top) + sizeDelta.y * s) * scale;
    float pivotX = left + (right - left) * pivot.x + anchoredPosition.x * s;
    float pivotY = bottom - (bottom - top) * pivot.y - anchoredPosition.y * s;
    Rect rect{pivotX - pivot.x * width, pivotY - (1 - pivot.y) * height, width, height};
    LayoutAt(rect, s * scale, frame, pressedId);
}

void UiElement::LayoutAt(Rect rect, float elementScale, const Frame& frame, std::uint64_t pressedId) {
    pressedLook = kind == UiKind::Button && id == pressedId;
    if (pressedLook) {
        // The scale changes with the rect, so the button's text and children follow. HitTest then
        // uses this changed rect as well.
        rect = ScaleRect(rect, kPressedScale);
        elementScale *= kPressedScale;
    }
    screenRect = rect;
    screenScale = elementScale;
    screenAlpha = frame.parentAlpha * alpha;
    hasClip = frame.clip != nullptr;
    if (hasClip) clipRect = *frame.clip;
    // Rects below a hidden element go stale, which does no harm because Draw and HitTest stop at
    // the same flag.
    if (!visible) return;

    Frame inner{screenRect, screenScale, screenAlpha, frame.clip};
    if (list) {
        // A local is enough: each element laid out under rowFrame copies the clip into its own
        // clipRect and keeps no pointer to it.
        Rect rowClip = hasClip ? screenRect.Intersect(clipRect) : screenRect;
        list->Realise(*this, elementScale > 0 ? screenRect.height / elementScale : 0);
        Frame rowFrame{screenRect, screenScale, screenAlpha, &rowClip};
        for (UiListView::Row& row : list->rows) {
            // Rows go straight to LayoutAt, so their anchors, position and size are not used; the
            // index places them and only their scale counts. With rowHeight 100, offset 250 and
            // screenScale 2, row 3 starts 100 pixels below the list's top.
            float rowTop =
                screenRect.y + (static_cast<float>(row.index) * list->rowHeight - list->scrollOffset) * screenScale;
            Rect rowRect =
                ScaleRect({screenRect.x, rowTop, screenRect.width, list->rowHeight * screenScale}, row.element->scale);
            row.element->LayoutAt(rowRect, screenScale * row.element->scale, rowFrame, pressedId);
        }
    }
    for (const auto& child : children) child->Layout(inner, pressedId);
}

void UiElement::Draw(DrawList& out, IFontMetrics& fonts, std::int16_t clip) const {
    if (!visible || screenAlpha <= 0) return;
    Color tint{1, 1, 1, screenAlpha};
    // The shade stays on this element; children inherit its alpha but not its tint. A disabled
    // button gets the disabled shade even while pressed.
    if (kind == UiKind::Button && !interactable) {
        tint = Multiply(tint, kDisabledShade);
    } else if (pressedLook) {
        tint = Multiply(tint, kPressedShade);
    }
    float shown = std::clamp(fillAmount, 0.0f, 1.0f);
    Rect filled{screenRect.x, screenRect.y, screenRect.width * shown, screenRect.height};
    if (fill.a > 0) AppendQuad(out, filled, kWhiteTexture, {0, 0, 1, 1}, Multiply(fill, tint), clip);
    if (picture != nullptr) {
        Color pictureTint = Multiply(color, tint);
        if (!border.IsZero()) {
            AppendNineSlice(out, filled, *picture, border, pictureTint, clip);
        } else {
            // The source area shrinks with the rect, so a partly filled picture is cut off at the
            // right instead of squeezed: at fillAmount 0.25 its left quarter shows.
            Picture cropped = *picture;
            cropped.uv.width *= shown;
            cropped.sizePixels.x *= shown;
            AppendPicture(out, shown < 1 ? filled : screenRect, cropped, scaleMode, pictureTint, clip,
                          rotationDegrees * std::numbers::pi_v<float> / 180);
        }
    }
    if (!text.empty()) {
        TextStyle style = textStyle;
        style.pixelSize *= screenScale;
        style.minPixelSize *= screenScale;
        style.outlinePixels *= screenScale;
        Rect box{screenRect.x + padding.left * screenScale, screenRect.y + padding.top * screenScale,
                 screenRect.width - (padding.left + padding.right) * screenScale,
                 screenRect.height - (padding.top + padding.bottom) * screenScale};
        AppendText(out, LayOutText(fonts, text, box, style), style, tint, clip);
    }
    if (list && !list->rows.empty()) {
        // The same clip that LayoutAt gave the rows for hit testing. Only rows draw with it; the
        // list's ordinary children below keep the outer clip and do not scroll.
        out.clips.push_back(hasClip ? screenRect.Intersect(clipRect) : screenRect);
        auto rowClip = static_cast<std::int16_t>(out.clips.size() - 1);
        for (const UiListView::Row& row : list->rows) row.element->Draw(out, fonts, rowClip);
    }
    for (const auto& child : children) child->Draw(out, fonts, clip);
}

UiElement* UiElement::HitTest(Vec2 point) {
    if (!visible || screenAlpha <= 0) return nullptr;
    if (hasClip && !clipRect.Contains(point)) return nullptr;
    // Children are tried before the element's own rect is checked, so a child that sticks out of
    // its parent still takes presses.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiElement* hit = (*it)->HitTest(point)) return hit;
    }
    if (list && screenRect.Contains(point)) {
        for (auto it = list->rows.rbegin(); it != list->rows.rend(); ++it) {
            if (UiElement* hit = it->element->HitTest(point)) return hit;
        }
    }
    return BlocksPointer() && screenRect.Contains(point) ? this : nullptr;
}

UiElement* UiElement::FindById(std::uint64_t wanted) {
    if (id == wanted) return this;
    for (const auto& child : children) {
        if (UiElement* found = child->FindById(wanted)) return found;
    }
    // Rows are included so that a press on a button inside a row can be found again in a later
    // frame. Spare rows are not, so an element in a row that has scrolled out counts as gone.
    if (list) {
        for (UiListView::Row& row : list->rows) {
            if (UiElement* found = row.element->FindById(wanted)) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
