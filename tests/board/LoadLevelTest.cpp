/*
 * Loads catalogue levels through board::LoadLevel and checks how saved failures and remote
 * percentages change them. Launch reads the game data before it creates the session manager. The
 * Device outlives a Quit, so a second Launch finds what the first one saved.
 */
#include <gtest/gtest.h>

#include "board/Level.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsTestSupport.h"
#include "levels/MapCodes.h"
#include "meta/SessionManager.h"

namespace {

meta::SessionManager& Launch(levels_test::Device& device) {
    engine::Engine& engine = device.Launch();
    engine.Service<levels::LevelFactory>().LoadGameData();
    return engine.Objects().Create("services").Add<meta::SessionManager>();
}

}  // namespace

TEST(LoadLevel, FailuresAtTheFrontierKeepEasingItAcrossARestart) {
    levels_test::Device device;
    meta::SessionManager& session = Launch(device);
    session.LastLevelFails = 25;
    session.SaveData();
    levels::LevelFactory::Get().SaveData();  // the next save of any kind carries the counters
    device.Quit();

    // The first session belongs to the run that was quit, so nothing below uses it; the failure
    // count has to come from the save.
    Launch(device);
    std::string error;
    std::unique_ptr<board::Level> level = board::LoadLevel(1, {}, error);
    ASSERT_NE(level, nullptr) << error;
    EXPECT_EQ(level->getMaxMoves(), 40);
    EXPECT_EQ(level->getLevelMapItemAtLocation(0, 0), levels::code::Juice);

    std::unique_ptr<board::Level> other = board::LoadLevel(2, {}, error);
    ASSERT_NE(other, nullptr) << error;
    EXPECT_EQ(other->getMaxMoves(), 40) << "level 2 is not the frontier: as stored";
}

TEST(LoadLevel, RemotePercentagesApplyOnTopOfTheCatalogue) {
    levels_test::Device device;
    Launch(device);
    std::string error;
    // Adding 50 percent brings the clock to 180, so the catalogue holds 120 seconds for this
    // level.
    std::unique_ptr<board::Level> level = board::LoadLevel(63, {-20, 50}, error);
    ASSERT_NE(level, nullptr) << error;
    EXPECT_EQ(level->getMaxMoves(), 14);  // 18 - 3.6, the change rounded down to -4
    EXPECT_EQ(level->getMaxTimeLimit(), 180);
    EXPECT_EQ(level->GetColumns(), 7);
    EXPECT_EQ(level->getItemCountInMap(levels::code::Bomb), 3);

    // A number the catalogue does not have gives null, and the error names it.
    EXPECT_EQ(board::LoadLevel(641, {}, error), nullptr);
    EXPECT_NE(error.find("641"), std::string::npos);
}
