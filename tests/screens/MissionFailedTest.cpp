#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "board/GameManager.h"
#include "screens/GuiMissionFailed.h"
#include "screens/GuiObjectives.h"
#include "screens/Paint.h"

namespace screens_test {
namespace {

using Menu::GuiMissionFailed;

class MissionFailedTest : public ScreenTest {
protected:
    GuiMissionFailed* Dialog() {
        engine::Object* object = Engine().Objects().FindByName("dialog/mission-failed");
        return object ? object->Get<GuiMissionFailed>() : nullptr;
    }
    /// Level 1 lost by running out of moves, the dialog landed; `rubies` in the purse.
    GuiMissionFailed& Lose(int rubies) {
        Launch();
        Progress().LoadGameData();
        Progress().RubyCount = rubies;
        Progress().CurrentLevel = 1;
        std::string error;
        EXPECT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
        board::GameManager* manager = PlayPastObjectives();
        EXPECT_NE(manager, nullptr);
        if (manager) manager->StartOutOfMoves();
        EXPECT_TRUE(RunUntil([&] { return Dialog() != nullptr && Dialog()->Landed(); }, 10));
        return *Dialog();
    }
};

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST_F(MissionFailedTest, EveryButtonSitsOnThePanelThatSlidOutWithOrWithoutTheSkip) {
    GuiMissionFailed& withSkip = Lose(0);
    ASSERT_TRUE(withSkip.SkipOffered());
    // Each button is drawn where it takes its press, on the cream card of the wood drawn round the panel.
    const auto onTheCard = [&](engine::Rect button) {
        return Inside(button, Menu::PanelCard(withSkip.PanelFrame(), 0));
    };
    for (const engine::Rect button : {withSkip.RetryButton(), withSkip.SkipButton(), withSkip.ExitButton()}) {
        EXPECT_TRUE(Inside(button, withSkip.ButtonPanel())) << button.y;
        EXPECT_TRUE(onTheCard(button)) << button.y;
    }
    Progress().lastUnlockedLevel = 5;  // level 1 is behind the frontier: no skip
    ASSERT_FALSE(withSkip.SkipOffered());
    for (const engine::Rect button : {withSkip.RetryButton(), withSkip.ExitButton()}) {
        EXPECT_TRUE(Inside(button, withSkip.ButtonPanel())) << button.y;
        EXPECT_TRUE(onTheCard(button)) << button.y;
    }
}

/// The darkness of the veil over the whole screen in the picture, 0 when there is none.
float VeilOf(const engine::DrawList& picture) {
    float alpha = 0;
    for (const engine::DrawCommand& c : picture.commands) {
        const engine::DrawSprite& s = c.sprite;
        if (c.kind == engine::DrawCommand::Kind::Sprite &&
            s.size == engine::Vec2{engine::kLogicalWidth, engine::kLogicalHeight} && s.tint.r == 0 && s.tint.g == 0 &&
            s.tint.b == 0)
            alpha = std::max(alpha, s.tint.a);
    }
    return alpha;
}

// The veil darkens the board as the dialog drops in and lightens as it leaves, rather than popping on and off.
TEST_F(MissionFailedTest, TheVeilComesAndGoesWithTheBoard) {
    Launch();
    Progress().LoadGameData();
    Progress().CurrentLevel = 1;
    std::string error;
    ASSERT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
    board::GameManager* manager = PlayPastObjectives();
    ASSERT_NE(manager, nullptr);
    manager->StartOutOfMoves();
    ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 3));
    host->Step();
    EXPECT_LT(VeilOf(host->Draw()), 0.1f) << "the board has only begun to drop";
    ASSERT_TRUE(RunUntil([&] { return Dialog()->Landed(); }, 10));
    const float landed = VeilOf(host->Draw());
    EXPECT_GT(landed, 0.4f);
    Click(Dialog()->ExitButton().Center());
    host->Run(2);  // the board rises a tenth of the screen a step
    const float leaving = VeilOf(host->Draw());
    EXPECT_GT(leaving, 0);
    EXPECT_LT(leaving, landed) << "the veil lightens as the board rises";
}

TEST_F(MissionFailedTest, RetryReloadsTheLevel) {
    GuiMissionFailed& dialog = Lose(0);
    EXPECT_TRUE(dialog.SkipOffered()) << "level 1 is the furthest level";
    Click(dialog.RetryButton().Center());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Engine().Objects().FindWithTag("Objectives") != nullptr; }, 3))
        << "the level starts again";
}

TEST_F(MissionFailedTest, SkippingCostsTenRubiesOpensTheNextLevelAndStoresNoStars) {
    GuiMissionFailed& dialog = Lose(12);
    Click(dialog.SkipButton().Center());
    ASSERT_TRUE(dialog.SkipConfirmOpen());
    host->Step();  // the confirmation is laid out before the next press
    Click(dialog.ConfirmButton().Center());
    ASSERT_TRUE(ReachScene("LevelMap", 3));
    Launch();
    Progress().LoadGameData();
    EXPECT_EQ(Progress().RubyCount, 2);
    EXPECT_EQ(Progress().lastUnlockedLevel, 2);
    EXPECT_EQ(Progress().GetLevelResult(1).stars, 0);
}

TEST_F(MissionFailedTest, TooFewRubiesSkipNothingAndExitLeavesForTheMap) {
    GuiMissionFailed& dialog = Lose(9);
    Click(dialog.SkipButton().Center());
    host->Step();
    Click(dialog.ConfirmButton().Center());
    Wait(1);
    EXPECT_EQ(Scene(), "LevelGame");
    EXPECT_EQ(Progress().RubyCount, 9);
    Click(dialog.ConfirmCloseButton().Center());
    EXPECT_FALSE(dialog.SkipConfirmOpen());
    host->Step();  // the panel's buttons are laid out again before the next press
    Click(dialog.ExitButton().Center());
    EXPECT_TRUE(ReachScene("LevelMap", 3));
    EXPECT_EQ(Progress().lastUnlockedLevel, 1);
}

}  // namespace
}  // namespace screens_test
