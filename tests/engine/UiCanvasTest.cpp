/*
 * Drives a UiStage one pointer frame at a time and checks where elements land, which of them gets
 * a press and what is drawn. Elements hang in a tree under each canvas's root; Update takes the
 * pointer frame that leads to clicks, wheel events and list scrolling, and Draw fills a DrawList
 * that the tests read back. The list tests extend the same fixture with a bound list of 50 rows.
 * Expected rectangles assume a screen 1080 wide and 1920 high with y growing downwards, while
 * anchors, pivots and anchored positions have y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/UiCanvas.h"
#include "engine/UiTestSupport.h"

namespace engine {
namespace {

using testing::FakeFontMetrics;

using testing::Down;
using testing::Held;
using testing::Idle;
using testing::Up;

/// An element of a fixed size whose rectangle on screen is `rect`, on a full-screen parent.
std::unique_ptr<UiElement> Placed(UiKind kind, std::string name, Rect rect) {
    auto e = std::make_unique<UiElement>(kind, std::move(name));
    e->anchorMin = e->anchorMax = {0, 1};  // top-left corner of the parent
    e->pivot = {0, 1};
    // Anchored positions grow upwards but rect.y grows downwards, so y changes sign: with anchor
    // and pivot both at the top-left corner, the rect {0, 100, 500, 300} needs the position {0,
    // -100}.
    e->anchoredPosition = {rect.x, -rect.y};
    e->sizeDelta = {rect.width, rect.height};
    return e;
}

class UiCanvasTest : public ::testing::Test {
protected:
    void Tap(Vec2 p) {
        for (const PointerFrame& frame : {Down(p), Held(p), Up(p)}) stage.Update(frame);
    }
    // The canvas's tree owns the button, so the returned reference is good only while that element
    // exists. The handler keeps a reference to `clicks`, which must outlive every tap on the
    // button.
    UiElement& Button(UiCanvas& canvas, std::string name, Rect rect, int& clicks) {
        UiElement& b = canvas.Root().Add(Placed(UiKind::Button, std::move(name), rect));
        b.onClick = [&clicks] { ++clicks; };
        return b;
    }

    FakeFontMetrics metrics;
    // Declared after `metrics` because it is built from it and must be destroyed first.
    UiStage stage{metrics};
};

TEST_F(UiCanvasTest, RectanglesFollowAnchorsPivotAndScaleWithYUp) {
    UiCanvas& canvas = stage.AddCanvas(0);
    UiElement& corner = canvas.Root().Add(UiKind::Panel, "corner");
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.anchoredPosition = {-10, -20};  // in from the top-right corner
    corner.sizeDelta = {100, 50};

    UiElement& stretched = canvas.Root().Add(UiKind::Panel, "stretched");
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 0.5f};  // the lower half, less 40 px all round
    // The anchored area is 1080 x 960, so a delta of -80 leaves 1000 x 880 around the centre (540,
    // 1440).
    stretched.sizeDelta = {-80, -80};

    UiElement& pulsing = stretched.Add(UiKind::Panel, "pulsing");
    pulsing.sizeDelta = {100, 100};
    pulsing.anchoredPosition = {0, 100};  // above the centre
    stretched.scale = 2;                  // about its centre, children with it

    stage.Update(Idle());
    // The pivot is the element's own top-right corner, which lands at x 1080 - 10 = 1070 and y 20,
    // so the left edge is 1070 - 100 = 970.
    EXPECT_EQ(corner.ScreenRect(), (Rect{970, 20, 100, 50}));
    // Doubled about (540, 1440) the size is 2000 x 1760, so the left edge is 540 - 1000 = -460 and
    // the top is 1440 - 880 = 560.
    EXPECT_EQ(stretched.ScreenRect(), (Rect{-460, 560, 2000, 1760}));
    // The parent's scale doubles the child's offset as well as its size: the centre moves up 200,
    // from 1440 to 1240, and the top lies another 100 above that.
    EXPECT_EQ(pulsing.ScreenRect(), (Rect{440, 1140, 200, 200}));
}

TEST_F(UiCanvasTest, AClickNeedsPressAndReleaseInsideAnInteractableButton) {
    UiCanvas& canvas = stage.AddCanvas(0);
    int clicks = 0;
    UiElement& button = Button(canvas, "play", {100, 100, 200, 100}, clicks);
    stage.Update(Idle());

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    for (const PointerFrame& frame : {Down({150, 150}), Held({400, 150}), Up({400, 150})}) stage.Update(frame);
    EXPECT_EQ(clicks, 1) << "released outside";

    DrawList picture;
    stage.Update(Down({150, 150}));
    stage.Draw(picture);
    EXPECT_LT(button.ScreenRect().width, 200) << "a held button shrinks";
    // This release is inside the button, so it makes the second click that the last expectation
    // counts.
    stage.Update(Up({150, 150}));
    stage.Draw(picture);
    EXPECT_EQ(button.ScreenRect().width, 200);

    button.interactable = false;
    Tap({150, 150});
    // Restored so that only visibility can stop the next tap.
    button.interactable = true;
    button.visible = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiCanvasTest, APressGoesToTheTopmostElementOnly) {
    UiCanvas& high = stage.AddCanvas(5);  // added first, drawn last
    UiCanvas& low = stage.AddCanvas(1);
    int lowClicks = 0;
    int laterClicks = 0;
    int highClicks = 0;
    Button(low, "under", {0, 0, 300, 300}, lowClicks);
    Button(low, "later sibling", {200, 0, 300, 300}, laterClicks);
    Button(high, "over", {400, 0, 300, 300}, highClicks);
    UiElement& cover = low.Root().Add(Placed(UiKind::Panel, "cover", {0, 600, 500, 100}));
    cover.fill = Color{0, 0, 0, 0.5f};
    // Index 0 puts the button first among its siblings, so the cover added earlier is drawn after
    // it and lies on top. It shares `lowClicks` with "under", so a zero there speaks for both.
    Button(low, "covered", {0, 600, 100, 100}, lowClicks).SetSiblingIndex(0);
    low.Root().Add(Placed(UiKind::Label, "label", {200, 0, 50, 50})).text = "hi";

    Tap({250, 100});  // under the later sibling, and under a label that lets it through
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // x = 450 lies in both "later sibling" (200 to 500) and "over" (400 to 700), so only the sort
    // order decides.
    Tap({450, 100});  // the higher canvas wins over the later sibling
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(laterClicks, 1);
    Tap({50, 650});  // the cover drawn over a button stops the press
    EXPECT_EQ(lowClicks, 0);
    EXPECT_TRUE(stage.Claims({50, 650}));
    EXPECT_FALSE(stage.Claims({900, 1500})) << "empty canvas space is the world's";

    // Something over every canvas already took it.
    for (const PointerFrame& frame : {Down({450, 100}), Up({450, 100})}) stage.Update(frame, true);
    // The second argument told the stage that the press was already taken, so the count from the
    // earlier tap stands.
    EXPECT_EQ(highClicks, 1);
}

TEST_F(UiCanvasTest, CanvasesDrawBySortOrderAndElementsInTreeOrder) {
    UiCanvas& front = stage.AddCanvas(3);
    UiCanvas& back = stage.AddCanvas(-1);
    auto quad = [](UiCanvas& canvas, float x) -> UiElement& {
        UiElement& e = canvas.Root().Add(Placed(UiKind::Panel, "", {x, 0, 10, 10}));
        e.fill = Color::White();
        return e;
    };
    quad(front, 1);
    quad(back, 2).Add(Placed(UiKind::Panel, "", {3, 0, 10, 10})).fill = Color::White();
    quad(back, 4);
    front.sortOrder = -5;  // orders may change after the canvases are made
    DrawList out;
    stage.Draw(out);
    std::vector<float> xs;
    xs.reserve(out.commands.size());
    // The quads are 10 wide, so the centre minus 5 is the left edge.
    for (const DrawCommand& c : out.commands) xs.push_back(c.sprite.center.x - 5);
    // -5 sorts before -1, so x = 1 comes first. Within the other canvas a child is drawn right
    // after its parent and before the parent's next sibling, which gives 2, 5, 4.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 5, 4}));  // the child sits at 3 inside its parent at 2
}

TEST_F(UiCanvasTest, AHandlerMayRemoveItsOwnCanvas) {
    UiCanvas& canvas = stage.AddCanvas(0);
    int clicks = 0;
    UiElement& close = Button(canvas, "close", {0, 0, 100, 100}, clicks);
    close.onClick = [&] {
        ++clicks;
        // The removal comes last because the button and canvas must not be used after it; `clicks`
        // belongs to the test body and stays valid.
        stage.RemoveCanvas(canvas);
    };
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    DrawList out;
    stage.Draw(out);
    EXPECT_TRUE(out.commands.empty());
}

// Fixture with a list from y 100 to 400 and rows 100 high, so exactly three rows fit at offset 0.
// Each row holds a button labelled with its item's index, and a click appends that index to
// `clicked`.
class UiListViewTest : public UiCanvasTest {
protected:
    void SetUp() override {
        UiCanvas& canvas = stage.AddCanvas(0);
        listElement = &canvas.Root().Add(Placed(UiKind::List, "list", {0, 100, 500, 300}));
        list = &listElement->List();
        list->rowHeight = 100;
        list->Bind(
            50,
            [this] {
                ++made;
                auto row = std::make_unique<UiElement>(UiKind::Panel, "row");
                row->Add(Placed(UiKind::Button, "Button", {10, 10, 200, 80}));
                return row;
            },
            [this](UiElement& row, int index) {
                // Rows are reused for other items, so the binder must set everything that depends
                // on the index, the handler included; otherwise a reused row would report its
                // former item.
                row.Get("Button").text = std::to_string(index);
                row.Get("Button").onClick = [this, index] { clicked.push_back(index); };
            });
        // Gives the list a first frame, so that rows exist before a test calls RowOf.
        stage.Update(Idle());
    }

    // RowOf gives null for an item that has no row, so asking for each index in turn yields the
    // items in view in ascending order.
    std::vector<int> ShownItems() {
        std::vector<int> shown;
        for (int i = 0; i < list->ItemCount(); ++i) {
            if (UiElement* row = list->RowOf(i)) {
                EXPECT_EQ(row->Get("Button").text, std::to_string(i)) << "rows are bound to what they show";
                shown.push_back(i);
            }
        }
        return shown;
    }

    void Drag(float fromY, float toY) {
        stage.Update(Down({300, fromY}));
        // A stop halfway lets the list see movement over several held frames instead of one jump.
        stage.Update(Held({300, (fromY + toY) / 2}));
        stage.Update(Held({300, toY}));
        stage.Update(Up({300, toY}));
    }

    UiElement* listElement = nullptr;
    UiListView* list = nullptr;
    int made = 0;
    std::vector<int> clicked;
};

TEST_F(UiListViewTest, OnlyRowsInViewExistAndScrollingBindsTheOnesComingIn) {
    EXPECT_EQ(ShownItems(), (std::vector<int>{0, 1, 2}));
    Drag(380, 130);  // finger up by 250: the list moves up
    EXPECT_EQ(list->ScrollOffset(), 250);
    // Offset 250 in a 300 px view covers the content from 250 to 550, so rows 2 and 5 are half
    // visible and still need to exist.
    EXPECT_EQ(ShownItems(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_LE(made, 4) << "rows that scroll out are reused";
    EXPECT_TRUE(clicked.empty()) << "a drag is not a click";
}

TEST_F(UiListViewTest, ScrollingStopsAtBothEnds) {
    Drag(150, 390);
    // The finger moved down by 240, which would put the offset at -240; it is held at 0.
    EXPECT_EQ(list->ScrollOffset(), 0);
    // Item 49 starts at 4900, beyond the last offset that still fills the view, so the list stops
    // short of putting it at the top.
    list->ScrollToItem(49);
    stage.Update(Idle());
    EXPECT_EQ(list->ScrollOffset(), 4700);  // 50 rows of 100 in a 300 px view
    EXPECT_EQ(ShownItems(), (std::vector<int>{47, 48, 49}));
    list->SetScrollOffset(-10);
    EXPECT_EQ(list->ScrollOffset(), 0);

    // A null binder is accepted. Two rows take 200 px of a 300 px view, and the limit is then 0,
    // not -100.
    list->Bind(2, [] { return std::make_unique<UiElement>(); }, nullptr);
    stage.Update(Idle());
    EXPECT_EQ(list->MaxScrollOffset(), 0) << "a short list does not scroll";
}

TEST_F(UiListViewTest, RowsAreClippedToTheListForDrawingAndPresses) {
    list->SetScrollOffset(50);  // row 0 half above the list, row 3 half below
    stage.Update(Idle());
    // Row 0 now starts at y 50 and its button spans 60 to 140. So y = 80 hits the button but lies
    // above the list's top edge at 100, while y = 120 lies inside both.
    stage.Update(Down({100, 80}));  // the visible part of row 0's button is below 100
    stage.Update(Up({100, 80}));
    EXPECT_TRUE(clicked.empty());
    stage.Update(Down({100, 120}));
    stage.Update(Up({100, 120}));
    EXPECT_EQ(clicked, std::vector<int>{0});

    DrawList out;
    stage.Draw(out);
    // With no commands the loop below would pass without checking anything.
    ASSERT_FALSE(out.commands.empty());
    for (const DrawCommand& c : out.commands) {
        // Fatal, because a negative value must not be used as an index on the next line.
        ASSERT_GE(c.clip, 0);
        EXPECT_EQ(out.clips[static_cast<size_t>(c.clip)], (Rect{0, 100, 500, 300}));
    }
}

TEST_F(UiListViewTest, RefreshBindsRowsAgainAndTheWheelGoesToTheHandler) {
    // Overwriting the text by hand shows that Refresh runs the binder at once, with no Update in
    // between.
    list->RowOf(1)->Get("Button").text = "stale";
    list->Refresh();
    EXPECT_EQ(list->RowOf(1)->Get("Button").text, "1");

    float wheel = 0;
    list->onWheel = [&](float delta) { wheel += delta; };
    PointerFrame scroll{{100, 200}, false, false, false, 0.2f};  // two notches towards the player
    stage.Update(scroll);
    EXPECT_FLOAT_EQ(wheel, 0.2f);
    EXPECT_EQ(list->ScrollOffset(), 0) << "the handler decides";
    list->onWheel = nullptr;
    stage.Update(scroll);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 200) << "a row a notch, down the list";
}

}  // namespace
}  // namespace engine
