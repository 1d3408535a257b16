#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "engine/Audio.h"

using board::GameStatusList;
using board_test::Limits;
using board_test::Play;

namespace {

// A board with no match and a move for the hint: g steps between the two g of the next column.
const std::vector<std::string> kQuiet = {
    "r b r b",
    "b g r o",
    "y r g b",
    "o b g r",
};

}  // namespace

TEST(Status, BuildEndsReadyWithMovesAllowed) {
    Play play(kQuiet);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
    EXPECT_TRUE(play.manager->allowMove);
    EXPECT_FALSE(play.manager->isSpawning);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NE(play.At(c, r), nullptr) << c << "," << r;
    }
}

TEST(Status, PauseOnlyFromReadyAndResume) {
    Play play(kQuiet);
    play.World().RegisterTemplate(play.manager->dialogs.pause, [](engine::Object&) {});
    play.World().RegisterTemplate(play.manager->dialogs.shop, [](engine::Object&) {});
    play.manager->PauseGame(true);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Paused);
    play.manager->PauseGame(true);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Paused);
    play.manager->PauseGame(false);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
    // The shop takes the board out of play and the same call twice does nothing more.
    play.manager->OpenShop();
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Init);
    play.manager->PauseGame(true);
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Init);
}

TEST(Status, WithoutAPauseDialogOrShopTheBoardPlaysOn) {
    Play play(kQuiet);
    play.manager->PauseGame(true);
    play.manager->OpenShop();
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::Ready);
}

TEST(Status, TimeRunningOutEndsOnce) {
    Limits limits;
    limits.moves = -1;
    limits.seconds = 2;
    Play play(kQuiet, limits);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus != GameStatusList::Ready; }, 5));
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::TimeUp);
    EXPECT_FALSE(play.manager->allowMove);
    EXPECT_EQ(play.Level().getTimeLimit(), 0);
    // A later failure cannot take the level's end again.
    play.manager->GameOver();
    EXPECT_EQ(play.manager->GameStatus, GameStatusList::TimeUp);
}

TEST(Status, AMatchlessBoardWithNoMovesLeftEndsOutOfMoves) {
    Limits limits;
    limits.moves = 0;
    Play play(kQuiet, limits);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus == GameStatusList::OutOfMoves; }, 3));
    EXPECT_TRUE(play.manager->LevelEnded());
}

TEST(Status, ReachingEveryGoalCompletesTheLevel) {
    Limits limits;
    limits.scoreObjective = true;
    limits.scoreGoal = 30;
    Play play({"r b r b", "b g r o", "y r g b", "o b g r"}, limits);
    // g (2,1) steps left between the g of column 1? No: (1,2) holds g and (2,1), (2,0) hold g: swap (1,2) down.
    play.Swipe(1, 1, 0, 0);
    play.Level().setScore(30);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus == GameStatusList::Completed; }, 20));
    EXPECT_FALSE(play.manager->allowMove);
}

TEST(Status, TheWinSetsOffTheSpecialsLeftOnTheBoardBeforeTheLevelCompletes) {
    Limits limits;
    limits.scoreGoal = 30;
    Play play({"r b r b", "b g1 r o", "y r g2 b", "o b g r"}, limits);
    play.Level().setScore(30);
    play.Step();
    EXPECT_FALSE(play.manager->allowMove);
    EXPECT_NE(play.Level().getFirstItem(true), nullptr);
    ASSERT_TRUE(play.StepUntil([&] { return play.manager->GameStatus == GameStatusList::Completed; }, 30));
    EXPECT_GT(play.Level().getScore(), 30);
    EXPECT_EQ(play.manager->LevelEnded(), true);
}

namespace {

// How often a source's clip was started, out of everything the test's audio was asked to play.
int Starts(Play& play, const engine::AudioSource& source) {
    return static_cast<int>(std::count(play.game.audio.played.begin(), play.game.audio.played.end(), source.clip));
}

}  // namespace

TEST(Status, APausedLevelInItsLastSecondsKeepsOneHeartbeatGoing) {
    Limits limits;
    limits.moves = -1;
    limits.seconds = 60;
    Play play(kQuiet, limits);
    play.World().RegisterTemplate(play.manager->dialogs.pause, [](engine::Object&) {});
    engine::AudioSource& heart = *play.manager->HeartBeatSound();
    heart.SetClip("pop");
    play.Level().setTimeLimit(8);
    play.Step();
    ASSERT_TRUE(heart.IsPlaying());
    play.manager->PauseGame(true);
    play.Seconds(1);
    EXPECT_TRUE(heart.IsPlaying());
    EXPECT_EQ(Starts(play, heart), 1);
    // With more time left a pause silences it.
    play.Level().setTimeLimit(30);
    play.Step();
    EXPECT_FALSE(heart.IsPlaying());
}

TEST(Status, TheFansLoopComesBackAfterAPauseWhileASwitchIsOn) {
    Play play({"r b r r y", "g o y r b", "b 42 41 42 o", "o r b y g", "y g o b r"});
    ASSERT_EQ(play.manager->GameStatus, GameStatusList::Ready);
    play.World().RegisterTemplate(play.manager->dialogs.pause, [](engine::Object&) {});
    engine::AudioSource& fans = *play.manager->FanSound();
    fans.SetClip("pop");
    fans.loop = true;
    play.manager->PlayFanSound(true);
    play.manager->PauseGame(true);
    play.Step();
    EXPECT_FALSE(fans.IsPlaying());
    play.manager->PauseGame(false);
    play.Step();
    EXPECT_TRUE(fans.IsPlaying());
    // With every switch off the loop stays silent after a pause.
    play.manager->PlayFanSound(false);
    play.manager->PauseGame(true);
    play.Step();
    play.manager->PauseGame(false);
    play.Step();
    EXPECT_FALSE(fans.IsPlaying());
}
