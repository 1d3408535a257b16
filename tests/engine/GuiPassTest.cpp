#include <gtest/gtest.h>

#include "engine/Engine.h"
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

}  // namespace
