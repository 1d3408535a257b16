/*
 * Drives a whole TestGame step by step with scripted input and checks who receives each press: an
 * immediate-mode button, a canvas element or the world underneath. Each test builds its objects,
 * steps the game so the controls have been shown, sends the press and the release in separate
 * steps, then compares the click counters with what WorldReader counted. The last test also
 * follows the wheel and the order of the draw list.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UiCanvas.h"
#include "tests/engine/TestPlatform.h"

namespace {

using namespace engine;
using testing_support::TestGame;

/// A dialog with one button, as the in-level dialogs draw theirs.
class ButtonDialog : public Component {
public:
    ButtonDialog() { DrawGuiAtDepth(10); }
    int clicks = 0;

protected:
    void OnGui(Gui& gui) override {
        // The button spans x 100 to 300 and y 100 to 200, so {150, 150} in the tests is on it and
        // {700, 1500} is not.
        if (gui.Button({100, 100, 200, 100}, "OK", ButtonStyle{})) ++clicks;
    }
};

/// Counts the presses that reach the world, as the board does.
class WorldReader : public Component {
public:
    int presses = 0;

protected:
    void Update() override {
        for (const Touch& t : Engine::Current().Input().WorldTouches()) {
            if (t.phase == TouchPhase::Began) ++presses;
        }
    }
};

InputEvents Press(Vec2 at) {
    return {{InputEvent::Type::PointerDown, 0, at}};
}
InputEvents Release(Vec2 at) {
    return {{InputEvent::Type::PointerUp, 0, at}};
}

TEST(GuiPass, AButtonTakesItsPressAndTheWorldSeesOnlyTheOthers) {
    TestGame game;
    auto& dialog = game.World().Create("dialog").Add<ButtonDialog>();
    auto& world = game.World().Create("board").Add<WorldReader>();
    game.Steps(2);  // the button has been shown once

    game.Step(Press({150, 150}));
    game.Step(Release({150, 150}));
    game.Steps(2);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_EQ(world.presses, 0);

    game.Step(Press({700, 1500}));
    game.Step(Release({700, 1500}));
    game.Steps(2);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_EQ(world.presses, 1);
}

TEST(GuiPass, AClickNeedsTheReleaseOnTheButton) {
    TestGame game;
    auto& dialog = game.World().Create("dialog").Add<ButtonDialog>();
    game.Steps(2);
    game.Step(Press({150, 150}));
    // The drag to {600, 600} ends well off the button, so the press began on it but the release
    // does not land there.
    game.Step({{InputEvent::Type::PointerMove, 0, {600, 600}}});
    game.Step(Release({600, 600}));
    game.Steps(2);
    EXPECT_EQ(dialog.clicks, 0);
}

TEST(UiPass, ACanvasButtonClicksAndCoversTheWorld) {
    TestGame game;
    auto& world = game.World().Create("board").Add<WorldReader>();
    UiCanvas& canvas = game.engine->Ui().AddCanvas(0);
    UiElement& button = canvas.Root().Add(UiKind::Button, "Play");
    button.sizeDelta = {300, 150};
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    game.Steps(2);

    const Vec2 centre{540, 960};
    game.Step(Press(centre));
    game.Step(Release(centre));
    game.Steps(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.presses, 0);
}

TEST(UiPass, APageOverTheGuiTakesThePressesAndTheWheelOfWhatItCoversAndDrawsLast) {
    TestGame game;
    auto& dialog = game.World().Create("dialog").Add<ButtonDialog>();
    UiCanvas& under = game.engine->Ui().AddCanvas(0);
    UiElement& list = under.Root().Add(UiKind::List, "under list");
    list.anchorMin = {0, 0};
    list.anchorMax = {1, 1};
    list.List().Bind(100, [] { return std::make_unique<UiElement>(UiKind::Panel); }, [](UiElement&, int) {});
    // The order -5 is below the 0 of the other canvas, so it is the OverGui layer, not the order,
    // that puts this page on top.
    UiCanvas& page = game.engine->Ui().AddCanvas(-5, UiLayer::OverGui);
    UiElement& cover = page.Root().Add(UiKind::Button, "cover");
    // Anchor and pivot at {0, 1} pin the cover to the top left corner. Its 400 by 400 there takes
    // in {150, 150}, while {700, 1500} is left to the list.
    cover.anchorMin = cover.anchorMax = {0, 1};
    cover.pivot = {0, 1};
    cover.sizeDelta = {400, 400};
    int pageClicks = 0;
    cover.onClick = [&pageClicks] { ++pageClicks; };
    game.Steps(2);

    game.Step(Press({150, 150}));  // over the dialog's button
    game.Step(Release({150, 150}));
    game.Steps(2);
    EXPECT_EQ(pageClicks, 1);
    EXPECT_EQ(dialog.clicks, 0);

    InputEvent wheel{InputEvent::Type::Wheel, 0, {150, 150}};
    wheel.wheelDelta = 0.1f;
    game.Step({wheel});
    EXPECT_EQ(list.List().ScrollOffset(), 0) << "the page covers the list";
    wheel.position = {700, 1500};
    game.Step({wheel});
    EXPECT_GT(list.List().ScrollOffset(), 0) << "a notch down the list beside the page";

    // A fill whose channels all differ marks the cover's command, which has to be the last in the
    // list for the page to end up on top.
    cover.fill = Color{0.25f, 0.5f, 0.75f, 1};
    game.Steps(1);
    DrawList picture;
    game.engine->Draw(picture);
    ASSERT_FALSE(picture.commands.empty());
    const Color last = picture.commands.back().sprite.tint;
    EXPECT_EQ(last.b, cover.fill.b) << "over the dialog drawn in immediate mode";
    EXPECT_EQ(last.g, cover.fill.g);
}

}  // namespace
