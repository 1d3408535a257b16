/*
 * Plays out launches, saves and restarts on one simulated device to check what progress is stored,
 * when it is stored and how damaged values are read back. The storage belongs to the device and
 * outlives each engine, so a test can save in one launch, or plant values with Store(), and look
 * at them in the next. LoadGameData() has to run before saving has any effect, which is why
 * LaunchAndLoad() exists beside the bare Launch(). OnDisk() reads the store afresh, apart from the
 * running game's state.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/Loading.h"

using levels::LevelFactory;
using levels::LevelResult;

namespace {

struct Progress : testing::Test {
    // Each call destroys the engine of the launch before it, so references taken from that engine
    // must not be used afterwards.
    LevelFactory& Launch() { return device.Launch().Service<LevelFactory>(); }
    LevelFactory& LaunchAndLoad() {
        LevelFactory& factory = Launch();
        factory.LoadGameData();
        return factory;
    }
    /// Plants stored values as an earlier version of the game left them.
    void Store(const std::function<void(engine::Preferences&)>& write) {
        engine::Preferences prefs = device.OnDisk();
        write(prefs);
        // A failed save ends only this helper, not the test that called it.
        ASSERT_TRUE(prefs.Save());
    }

    levels_test::Device device;
};

}  // namespace

TEST_F(Progress, AFreshInstallStartsAtTheFirstLevelWithTwoRubies) {
    LevelFactory& factory = Launch();
    EXPECT_EQ(factory.RubyCount, 0) << "before the load";
    factory.LoadGameData();
    EXPECT_EQ(factory.lastUnlockedLevel, 1);
    EXPECT_EQ(factory.RubyCount, 2);
    EXPECT_EQ(factory.SoundVolume, 100);
    EXPECT_EQ(factory.MusicVolume, 100);
    EXPECT_TRUE(factory.LevelHistory.empty());
    EXPECT_EQ(factory.RubyCountDown, 0);
    EXPECT_TRUE(factory.IsGhostTownLocked);
    EXPECT_TRUE(factory.IsBlueOceanLocked);
}

TEST_F(Progress, ResultsAndStateSurviveARestart) {
    LevelFactory& first = LaunchAndLoad();
    first.RubyCount = 7;
    first.SoundVolume = 40;
    // The fraction is dropped when stored, not rounded: 321.9 is kept as 321.
    first.RubyCountDown = 321.9f;
    first.IsGhostTownLocked = false;
    first.SaveData();
    first.SaveLevelResult({1, 2600, 2, -1}, true);
    first.SaveLevelResult({2, 4100, 1, -1}, true);
    first.SaveLevelResult({1, 3000, 3, -1}, true);  // a better result replaces the first in place
    // The stored text puts the stars last, whereas LevelResult has them third, ahead of the -1.
    EXPECT_EQ(device.OnDisk().GetString("level-1"), "1,3000,-1,3");
    EXPECT_EQ(device.OnDisk().GetInt("game-play-duration"), 321);
    EXPECT_EQ(device.OnDisk().GetString("GhostTownLock"), "unlock");

    LevelFactory& second = LaunchAndLoad();
    EXPECT_EQ(second.LevelHistory, (std::vector<LevelResult>{{1, 3000, 3, -1}, {2, 4100, 1, -1}}));
    // Completing level 2 moved the frontier to 3, and repeating level 1 did not pull it back.
    EXPECT_EQ(second.lastUnlockedLevel, 3);
    EXPECT_EQ(second.RubyCount, 7);
    EXPECT_EQ(second.SoundVolume, 40);
    EXPECT_EQ(second.RubyCountDown, 321);
    EXPECT_FALSE(second.IsGhostTownLocked);
    EXPECT_TRUE(second.IsBlueOceanLocked);
    EXPECT_EQ(second.getTotalStars(), 4);
}

TEST_F(Progress, StoredResultsAreReadOnlyWhenWholeAndWithinTheGame) {
    Store([](engine::Preferences& p) {
        // The frontier decides how far results are read, so it has to lie beyond the levels
        // planted below, except level 12.
        p.SetInt("levels", 10);
        p.SetString("level-7", "7,12000,-1,3");
        p.SetString("level-3", "3,12000,-1");     // three parts
        p.SetString("level-4", "4,lots,-1,2");    // not a number
        p.SetString("level-5", "900,5000,-1,2");  // no such level
        p.SetString("level-6", "6,5000,-1,9");    // more stars than a level gives
        p.SetString("level-8", "8,5000,-1,-1");   // fewer than none
        p.SetString("level-12", "12,5000,-1,2");  // beyond the stored frontier: never read
    });
    LevelFactory& factory = LaunchAndLoad();
    EXPECT_EQ(factory.LevelHistory, (std::vector<LevelResult>{{7, 12000, 3, -1}}));
    EXPECT_EQ(factory.lastUnlockedLevel, 10);
}

TEST_F(Progress, ADamagedFrontierIsKeptWithinTheLevelsThereAre) {
    struct Row {
        int stored;
        int expected;
    };
    // The accepted range is 1 to 641, where 641 means that all 640 levels are done. So 5000
    // becomes 641 and -3 becomes 1.
    for (Row row : {Row{0, 1}, Row{-3, 1}, Row{5000, 641}, Row{641, 641}, Row{5, 5}}) {
        Store([&](engine::Preferences& p) { p.SetInt("levels", row.stored); });
        EXPECT_EQ(LaunchAndLoad().lastUnlockedLevel, row.expected) << row.stored;
    }
    Store([](engine::Preferences& p) { p.SetString("levels", "lots"); });
    EXPECT_EQ(LaunchAndLoad().lastUnlockedLevel, 1) << "a text where a number belongs reads as absent";
}

TEST_F(Progress, NothingIsSavedBeforeTheProgressIsLoaded) {
    Store([](engine::Preferences& p) {
        p.SetInt("ruby", 9);
        p.SetInt("Sound-Volume", 30);
        p.SetInt("levels", 4);
    });
    engine::Engine& engine = device.Launch();
    engine.Objects().Create("loading").Add<levels::Loading>();
    device.Steps(3);
    LevelFactory& factory = engine.Service<LevelFactory>();
    // Before the load the factory holds starting values such as 0 rubies, and writing those out
    // would wipe the 9 on disk. Both calls and the quit below must therefore leave the store
    // untouched.
    factory.SaveData();
    factory.SaveLevelResult({1, 100, 1, -1}, false);
    device.Quit();  // at the terms panel, before anything was loaded
    engine::Preferences disk = device.OnDisk();
    EXPECT_EQ(disk.GetInt("ruby"), 9);
    EXPECT_EQ(disk.GetInt("Sound-Volume"), 30);
    EXPECT_EQ(disk.GetInt("levels"), 4);
    EXPECT_FALSE(disk.HasKey("level-1"));
}

TEST_F(Progress, QuittingSavesTheFreeRubyTimerThatLoadingCounts) {
    engine::Engine& engine = device.Launch();
    engine.Service<LevelFactory>().LoadGameData();
    engine.Objects().Create("loading").Add<levels::Loading>();
    // Sixty steps make a second, so this is three seconds and five spare steps, too few for a
    // fourth tick.
    device.Steps(3 * 60 + 5);
    EXPECT_EQ(engine.Service<LevelFactory>().RubyCountDown, 3);
    device.Quit();
    // Nothing here calls SaveData(), so the value can only have been written by the quit.
    EXPECT_EQ(device.OnDisk().GetInt("game-play-duration"), 3);
}

TEST_F(Progress, TheFirstLoadingLivesOnAndEveryCopyTicks) {
    engine::Engine& engine = device.Launch();
    LevelFactory& factory = engine.Service<LevelFactory>();
    engine.Objects().RegisterScene("first", [](engine::World& w) { w.Create("loading").Add<levels::Loading>(); });
    engine.Objects().RegisterScene("second", [](engine::World& w) { w.Create("loading").Add<levels::Loading>(); });
    engine.LoadScene("first");
    device.Steps(2);
    levels::Loading* first = levels::Loading::getInstance();
    ASSERT_NE(first, nullptr);
    engine.LoadScene("second");
    device.Steps(1);
    EXPECT_EQ(levels::Loading::getInstance(), first);
    // Taken after the second scene has run a step, so both copies exist for the whole of the
    // measured second.
    const float before = factory.RubyCountDown;
    device.Steps(60);
    EXPECT_EQ(factory.RubyCountDown - before, 2) << "two copies, two ticks a second";
}

TEST_F(Progress, TheCloudHookRunsOnlyForASyncedResult) {
    LevelFactory& factory = LaunchAndLoad();
    int calls = 0;
    factory.SaveToCloud = [&calls] { ++calls; };
    factory.SaveLevelResult({1, 100, 1, -1}, false);
    EXPECT_EQ(calls, 0);
    // The result reaches the disk without the sync flag too; the flag decides only about the hook.
    EXPECT_EQ(device.OnDisk().GetString("level-1"), "1,100,-1,1");
    factory.SaveLevelResult({2, 100, 1, -1}, true);
    EXPECT_EQ(calls, 1);
}

TEST_F(Progress, ChapterAndFrontierQueries) {
    LevelFactory& factory = LaunchAndLoad();
    for (auto [frontier, chapter] : {std::pair{160, 1}, {161, 2}, {400, 2}, {401, 3}, {641, 3}}) {
        factory.lastUnlockedLevel = frontier;
        EXPECT_EQ(factory.getLastUnlockedChapter(), chapter) << frontier;
    }
    // Relies on the loop above leaving the frontier at 641; the answer stays at the last real
    // level.
    EXPECT_EQ(factory.getLastLockedLevel(), 640) << "all 640 completed";
    // Levels on both sides of each chapter border. Level 0 counts towards chapter 1, giving 3 + 1
    // = 4 stars; chapter 2 gets 2 + 1 = 3 from levels 161 and 400.
    factory.LevelHistory = {{160, 1, 3, -1}, {161, 1, 2, -1}, {400, 1, 1, -1}, {401, 1, 2, -1}, {0, 1, 1, -1}};
    EXPECT_EQ(factory.getStarCount(1), 4);
    EXPECT_EQ(factory.getStarCount(2), 3);
    EXPECT_EQ(factory.getStarCount(3), 2);
    EXPECT_EQ(factory.getStarCount(7), 4) << "any other chapter counts as the first";
    EXPECT_EQ(factory.GetLevelResult(400).stars, 1);
    // A level without a result gives zeros under its own number, not an error.
    EXPECT_EQ(factory.GetLevelResult(9), (LevelResult{9, 0, 0, 0}));
    factory.CurrentChapter = 3;
    EXPECT_EQ(factory.GetLevelChapterOffset(), 400);
    EXPECT_EQ(LevelFactory::getChapterLevelCount(2), 240);
    EXPECT_EQ(LevelFactory::getChapterLevelCount(9), 160);
}

TEST(ClockText, RoundsToTheNearestSecondWithHalvesToEven) {
    // Rounding comes before the split into minutes, so 59.7 gives 01:00 and not 00:60. The two
    // halves go opposite ways: 119.5 goes up to 120, 60.5 down to 60. Minutes run past 59 without
    // turning into hours.
    const std::pair<float, const char*> rows[] = {{5, "00:05"},     {59.4f, "00:59"},  {59.7f, "01:00"}, {600, "10:00"},
                                                  {6000, "100:00"}, {119.5f, "02:00"}, {60.5f, "01:00"}, {0, "00:00"}};
    for (auto [seconds, text] : rows) EXPECT_EQ(LevelFactory::FormatTime(seconds), text) << seconds;
}
