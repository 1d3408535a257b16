/*
 * Checks the rules behind the level-complete dialog as plain functions, then the dialog itself in
 * a running game. The fixture's Win opens a level, passes its objectives, sets twice the target
 * score and returns once the dialog can be continued, so the tests start from a finished count-up.
 * Progress is loaded after every Launch and before Win.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiObjectives.h"

namespace screens_test {
namespace {

using Menu::GuiLevelComplete;

TEST(LevelCompleteRules, StarsBonusesAndBetterResults) {
    struct Stars {
        int total, stars;
    };
    // With a target of 1000, the second star needs more than 1350 and the third more than 1880; a
    // total exactly on a limit stays below it.
    for (const Stars c : {Stars{1000, 1}, Stars{1350, 1}, Stars{1351, 2}, Stars{1880, 2}, Stars{1881, 3}}) {
        EXPECT_EQ(Menu::StarsFor(c.total, 1000), c.stars) << c.total;
    }
    // Integer division drops the rest: 3000 / 22 is 136.36 and gives 136, 2000 / 22 is 90.9 and
    // gives 90. A time of -1 means the level is untimed.
    EXPECT_EQ(Menu::PointsPerMoveLeft(1000, 20, -1), 136);  // untimed: (3 x 1000) / 22
    EXPECT_EQ(Menu::PointsPerMoveLeft(1000, 20, 60), 90);   // timed: (2 x 1000) / 22
    EXPECT_EQ(Menu::PointsPerSecondLeft(1000, -1), 10);
    EXPECT_EQ(Menu::PointsPerSecondLeft(1000, 20), 5);

    // Stars decide first and the score breaks a tie, so 9000 points with one star lose to 5000
    // with two.
    const levels::LevelResult stored{7, 5000, 2, -1};
    EXPECT_FALSE(Menu::IsBetterResult(stored, {7, 5000, 2, -1})) << "same stars, same score";
    EXPECT_FALSE(Menu::IsBetterResult(stored, {7, 4000, 2, -1})) << "same stars, lower score";
    EXPECT_TRUE(Menu::IsBetterResult(stored, {7, 6000, 2, -1}));
    EXPECT_TRUE(Menu::IsBetterResult(stored, {7, 3000, 3, -1})) << "more stars, lower score";
    EXPECT_FALSE(Menu::IsBetterResult(stored, {7, 9000, 1, -1}));
    EXPECT_TRUE(Menu::IsBetterResult({}, {7, 100, 1, -1})) << "no result yet";
}

class LevelCompleteTest : public ScreenTest {
protected:
    GuiLevelComplete* Dialog() {
        engine::Object* object = Engine().Objects().FindByName("dialog/level-complete");
        return object ? object->Get<GuiLevelComplete>() : nullptr;
    }
    /// Plays level `n` up to its win: past the objectives, then the target score reached at once.
    void Win(int n) {
        // Set before the scene opens, since it selects the level to be played.
        Progress().CurrentLevel = n;
        std::string error;
        ASSERT_TRUE(app::OpenScene(Engine(), "LevelGame", error)) << error;
        host->Step();
        board::GameManager* manager = PlayPastObjectives();
        ASSERT_NE(manager, nullptr);
        board::Level& level = *manager->getLevel();
        level.setScore(level.getScoreGoal() * 2);
        ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 10)) << "the level is won";
        ASSERT_TRUE(RunUntil([&] { return Dialog()->CanContinue(); }, 20)) << "the count-up ends";
    }
};

TEST_F(LevelCompleteTest, AWonLevelKeepsItsStarsAcrossARestartAndOpensTheNext) {
    Launch();
    Progress().LoadGameData();
    Win(1);
    // Kept in a local because the dialog is gone once the map has loaded.
    const int stars = Dialog()->StarCount();
    EXPECT_EQ(stars, 3) << "twice the target is above 1.88 times it";
    Click(Dialog()->ContinueButton().Center());
    ASSERT_TRUE(ReachScene("LevelMap", 2));

    // A second launch followed by a load means the stars must come from saved progress, not from
    // memory.
    Launch();
    Progress().LoadGameData();
    EXPECT_EQ(Progress().GetLevelResult(1).stars, stars);
    EXPECT_GE(Progress().getLastLockedLevel(), 2);
}

TEST_F(LevelCompleteTest, EscapeAfterTheContinueButtonLandedLeavesOnce) {
    Launch();
    Progress().LoadGameData();
    Win(1);
    int loads = 0;
    for (int i = 0; i < 3; ++i) {
        Press(engine::Key::Escape);
        loads += Engine().Objects().SceneLoadPending() ? 1 : 0;
    }
    // Zero would pass too; reaching the map below is what proves that the level was left.
    EXPECT_LE(loads, 1);
    ASSERT_TRUE(ReachScene("LevelMap", 2));
}

// The chapters hold 160, 240 and 240 levels, so they end at 160, 400 and 640. After 640 there is
// no further chapter to choose, and the map opens.
TEST(LevelCompleteRules, TheFirstTwoChaptersLastLevelsContinueToTheChapters) {
    EXPECT_STREQ(Menu::SceneAfterWin(1), "LevelMap");
    EXPECT_STREQ(Menu::SceneAfterWin(160), "Chapters");
    EXPECT_STREQ(Menu::SceneAfterWin(400), "Chapters");
    EXPECT_STREQ(Menu::SceneAfterWin(640), "LevelMap");
}

}  // namespace
}  // namespace screens_test
