/*
 * Drives the objectives dialog that precedes a level and the pause dialog reached during play.
 * OpenLevel launches, loads progress and returns when the objectives are up; pressing play removes
 * them and lets the board reach Ready, which is where the pause tests begin. Waits of about a
 * second let the dialog drop in before it is used, except where a press during the drop is the
 * point.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "board/GameManager.h"
#include "screens/GuiObjectives.h"
#include "screens/GuiPause.h"

namespace screens_test {
namespace {

using Menu::GuiObjectives;

class ObjectivesTest : public ScreenTest {
protected:
    // Null before the dialog appears and after it has gone; the tests use the second case to see
    // that it closed.
    GuiObjectives* Dialog() {
        engine::Object* object = Engine().Objects().FindWithTag(GuiObjectives::kTag);
        return object ? object->Get<GuiObjectives>() : nullptr;
    }
    void OpenLevel(int level) {
        Launch();
        Progress().LoadGameData();
        Progress().CurrentLevel = level;
        std::string error;
        ASSERT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
        ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 2));
    }
};

TEST_F(ObjectivesTest, ALevelListsItsGoalAndPlayLetsTheBoardBuild) {
    OpenLevel(2);  // a level with no hint after its goals
    // Valid only while the dialog lives, so the checks after the click call Dialog() again.
    GuiObjectives& dialog = *Dialog();
    ASSERT_GE(dialog.TaskCount(), 1);
    EXPECT_FALSE(dialog.BoostShown()) << "no rewarded ads in this build";
    Wait(1.1);  // dropped in
    // The button's place depends on the number of goals, so the count is passed in rather than
    // assumed.
    Click(GuiObjectives::PlayButton(dialog.TaskCount()).Center());
    EXPECT_TRUE(RunUntil([&] { return Dialog() == nullptr; }, 1.5));
    board::GameManager* manager = board::GameManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(RunUntil([&] { return manager->GameStatus == board::GameManager::Status::Ready; }, 5))
        << "the board is built and ready once the dialog is gone";
}

TEST_F(ObjectivesTest, PlayTakesAPressWhileTheBoardIsStillDropping) {
    OpenLevel(1);
    Wait(0.8);  // eased nearly home: the button is a few pixels above its resting place
    // Aims at the resting place while the button is still slightly above it, so the press area
    // must already cover that point.
    Click(GuiObjectives::PlayButton(Dialog()->TaskCount()).Center());
    EXPECT_TRUE(RunUntil([&] { return Dialog() == nullptr; }, 1.5)) << "it slides up from where it was";
}

TEST_F(ObjectivesTest, ALevelWithNoGoalShowsOneEmptyGoalLine) {
    Launch();
    // A scene with no level behind it. It sets no tag, so finding the dialog by tag relies on the
    // dialog tagging its own object.
    Engine().Objects().RegisterScene("Bare", [](engine::World& world) { world.Create("Goals").Add<GuiObjectives>(); });
    ASSERT_TRUE(Engine().LoadScene("Bare"));
    host->Step();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->Tasks().empty()) << "no goal is made up";
    // The count never follows the empty list down to 0 here, which keeps the layout at one line.
    EXPECT_EQ(Dialog()->TaskCount(), 1) << "the one-goal board";
}

TEST_F(ObjectivesTest, EscapeGoesBackToTheMapOnAndroid) {
    OpenLevel(1);
    Wait(1.1);
    Press(engine::Key::Escape);
    EXPECT_TRUE(ReachScene("LevelMap", 1));
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Reuses the objectives helpers, since play is reached through that dialog. Deriving from the
// fixture does not run its tests again.
class PauseTest : public ObjectivesTest {
protected:
    /// Level 2 (it has no hint) past its objectives, the board ready.
    board::GameManager& Playing() {
        OpenLevel(2);
        Wait(1.1);
        Click(GuiObjectives::PlayButton(Dialog()->TaskCount()).Center());
        board::GameManager* manager = board::GameManager::getInstance();
        EXPECT_TRUE(RunUntil([&] { return manager->GameStatus == board::GameManager::Status::Ready; }, 5));
        return *manager;
    }
    bool PauseOpen() { return Engine().Objects().FindByName("dialog/pause") != nullptr; }
};

TEST_F(PauseTest, TheEscapeThatPausesDoesNotAlsoLeaveAndResumePlaysOn) {
    board::GameManager& manager = Playing();
    Press(engine::Key::Escape);
    EXPECT_EQ(manager.GameStatus, board::GameManager::Status::Paused);
    // Gives a leave wrongly started by the same press time to change the scene.
    Wait(1);
    EXPECT_EQ(Scene(), "LevelGame") << "one press pauses; it does not leave as well";
    Click(Menu::GuiPause::kResume.Center());
    EXPECT_EQ(manager.GameStatus, board::GameManager::Status::Ready);
}

TEST_F(PauseTest, ASecondEscapeLeavesForTheMap) {
    Playing();
    Press(engine::Key::Escape);
    // The first press paused the game, so this one reaches the pause dialog, not the board.
    Press(engine::Key::Escape);
    EXPECT_TRUE(ReachScene("LevelMap", 1));
}

}  // namespace
}  // namespace screens_test
