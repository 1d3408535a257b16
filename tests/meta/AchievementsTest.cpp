/*
 * Plays the achievement tracker through the calls a running game makes (level loads, counted
 * events, wins and failures) and reads back percentages, stored values and announcement sounds.
 * The fixture keeps one simulated device across launches, so storage and the list of started
 * voices carry on while the engine, the progress and the tracker are made anew. A win goes into
 * the progress first and then to the tracker, because the star achievements are worked out from
 * the saved results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsTestSupport.h"
#include "meta/Achievements.h"
#include "meta/SoundManager.h"

using meta::Achievements;

namespace {

constexpr engine::ClipId kAchievementClip = 1;

/// The tracker and the sound service as the start-up scene places them, over a device that outlives each
/// launch.
struct AchievementsTest : testing::Test {
    AchievementsTest() { Launch(); }

    /// A new process over the same storage: progress loaded first, then the tracker's.
    void Launch() {
        // The order matters: the tracker reads the star total from the progress at start-up, so
        // the results must be loaded before it is placed and initialized.
        engine::Engine& engine = device.Launch();
        progress = &engine.Service<levels::LevelFactory>();
        progress->LoadGameData();
        engine::Object& sound = engine.Objects().Create("sound");
        // The sound service works on the sources of its own object, source 0 for the count-up and
        // the other four as the pool for effects, so they are added before it.
        for (int i = 0; i < 5; ++i) sound.Add<engine::AudioSource>();
        sound.Add<meta::SoundManager>().AchivementSound = kAchievementClip;
        tracker = &engine.Objects().Create("achievements").Add<Achievements>();
        tracker->Initialize();
    }
    /// A device that has never run the game.
    void FreshDevice() {
        // Quit comes before the removal, so nothing written while quitting can survive it. Both
        // stored names go, or the next launch could still find a saved state.
        device.Quit();
        device.storage.Remove(engine::Preferences::kFileName);
        device.storage.Remove(engine::Preferences::kLastGoodName);
        Launch();
    }
    /// The application quitting: what is written reaches the disk.
    void Restart() {
        // Without this save, values written to the preferences but not yet saved would be lost, as
        // in a killed process.
        device.engine->Prefs().Save();
        Launch();
    }
    /// A won level as the level-complete dialog reports it: the result saved, then the checks.
    void Complete(int level, int score = 1000, int stars = 1, int movesLeft = 3, int secondsLeft = -1) {
        // The stars of this result belong to the total the tracker looks at next; saving after
        // that call would leave the star progress one level behind. A secondsLeft of -1 stands for
        // a level without a clock.
        progress->SaveLevelResult({level, score, stars, secondsLeft}, true);
        tracker->OnLevelCompleted(level, score, stars, movesLeft, secondsLeft);
    }
    int Sounds() const {
        // Voices pile up over the device's whole life, launches included, so tests either expect a
        // running total or subtract a count taken earlier.
        return static_cast<int>(std::count_if(device.audio.voices.begin(), device.audio.voices.end(),
                                              [](const auto& v) { return v.clip == kAchievementClip; }));
    }
    bool Unlocked(std::string_view key) const { return tracker->GetAchivementStatus(key) == 100; }
    std::set<std::string> UnlockedKeys() const {
        std::set<std::string> keys;
        for (std::string_view key : Achievements::AchivementKeys)
            if (Unlocked(key)) keys.emplace(key);
        return keys;
    }

    levels_test::Device device;
    levels::LevelFactory* progress = nullptr;
    Achievements* tracker = nullptr;
};

}  // namespace

TEST_F(AchievementsTest, LevelCompletionsUnlockByClockMovesScoreAndSpecials) {
    struct Case {
        const char* what;
        int rubies;
        int movesLeft;
        int secondsLeft;
        int score;
        std::set<std::string> unlocked;
    };
    // EasyRunner needs a level without a ruby, which is why the score rows make one and so leave
    // it out. Some values sit on either side of a limit: a score of 49999 gives no score
    // achievement and 50000 gives EarlyBird; two seconds left give LateRunner and three do not.
    const std::vector<Case> cases = {
        {"a plain move level", 0, 3, -1, 49999, {"EasyRunner"}},
        {"no moves left", 0, 0, -1, 1000, {"EasyRunner", "MatchHero"}},
        {"a ruby made", 1, 3, -1, 1000, {}},
        {"a timed level, two seconds left", 0, -1, 2, 50000, {"EasyRunner", "LateRunner", "EarlyBird"}},
        {"the clock ran to zero", 0, -1, 0, 1000, {"EasyRunner", "LateRunner"}},
        {"three seconds left", 0, -1, 3, 1000, {"EasyRunner"}},
        {"every score goal", 1, 5, -1, 500000, {"EarlyBird", "SmartMatcher", "TopRanker", "RockStar", "ScoreLegend"}},
        {"just short of the next goals", 1, 5, -1, 149999, {"EarlyBird", "SmartMatcher"}},
    };
    for (const Case& c : cases) {
        FreshDevice();
        // Earlier rows have left their voices on the device, so the difference counts this row's
        // alone. The row with every score goal must add five.
        const int sounds = Sounds();
        tracker->OnLevelLoad();
        for (int i = 0; i < c.rubies; ++i) tracker->OnRubyCreate();
        Complete(7, c.score, 2, c.movesLeft, c.secondsLeft);
        EXPECT_EQ(UnlockedKeys(), c.unlocked) << c.what;
        EXPECT_EQ(Sounds() - sounds, static_cast<int>(c.unlocked.size())) << c.what << ": one sound an unlock";
    }
}

TEST_F(AchievementsTest, AnUnlockIsStoredAtOnceAndNeverAnnouncedTwice) {
    tracker->OnLevelLoad();
    for (int i = 0; i < 4; ++i) tracker->OnRubyCreate();
    EXPECT_FALSE(Unlocked("RubyMaster"));
    tracker->OnRubyCreate();
    EXPECT_TRUE(Unlocked("RubyMaster"));
    EXPECT_EQ(device.OnDisk().GetFloat("Ach-RubyMaster"), 100) << "saved with the unlock, not at quit";
    tracker->OnRubyCreate();
    tracker->OnLevelLoad();
    for (int i = 0; i < 5; ++i) tracker->OnRubyCreate();
    EXPECT_EQ(Sounds(), 1);

    device.Quit();  // killed: nothing more is saved
    Launch();
    EXPECT_TRUE(Unlocked("RubyMaster"));
    tracker->OnLevelLoad();
    for (int i = 0; i < 5; ++i) tracker->OnRubyCreate();
    EXPECT_EQ(Sounds(), 1) << "a second run does not unlock it again";
}

TEST_F(AchievementsTest, PerLevelCountsStartAgainAtEachLevel) {
    struct Case {
        const char* key;
        void (*count)(Achievements&);
        int goal;
    };
    const std::vector<Case> cases = {
        {"RubyMaster", [](Achievements& a) { a.OnRubyCreate(); }, 5},
        {"BoostRoller", [](Achievements& a) { a.OnBoostUse(); }, 5},
        {"JuiceManiac", [](Achievements& a) { a.OnJuiceCreate(); }, 100},
        {"FruitSqueezer", [](Achievements& a) { a.OnJugCreate(); }, 100},
        {"IceCrasher", [](Achievements& a) { a.OnIceCrash(false); }, 100},
    };
    for (const Case& c : cases) {
        tracker->OnLevelLoad();
        // For a goal of 5 this makes four counts, then one more after a new level load: five in
        // all, but only one in the current level. The loop below adds the missing four and reaches
        // 5 within that level.
        for (int i = 0; i < c.goal - 1; ++i) c.count(*tracker);
        tracker->OnLevelLoad();
        c.count(*tracker);
        EXPECT_FALSE(Unlocked(c.key)) << c.key << ": the counts of two levels do not add up";
        for (int i = 1; i < c.goal; ++i) c.count(*tracker);
        EXPECT_TRUE(Unlocked(c.key)) << c.key << " on the goal's count within one level";
    }
    EXPECT_FALSE(Unlocked("IceSmasher")) << "plain ice is not angry ice";
}

// Near misses on both sides come first: combos of 36 and 34 and failures with 2 and 0 must unlock
// nothing, so neither check may be an "at least" comparison. Then 35 and 1 hit exactly.
TEST_F(AchievementsTest, TheComboAndTheFailureMustBeExact) {
    tracker->OnComboCreate(36);
    tracker->OnComboCreate(34);
    tracker->OnLevelFailed(2);
    tracker->OnLevelFailed(0);
    EXPECT_TRUE(UnlockedKeys().empty());
    tracker->OnComboCreate(35);
    tracker->OnLevelFailed(1);
    EXPECT_EQ(UnlockedKeys(), (std::set<std::string>{"ComboIdol", "MasterOfDisaster"}));
}

TEST_F(AchievementsTest, RunningCountsCarryOnAcrossRestartsAndUnlockOnce) {
    struct Case {
        const char* key;
        void (*count)(Achievements&);
        int goal;
    };
    const std::vector<Case> cases = {
        {"GhostBuster", [](Achievements& a) { a.OnGhostBust(); }, 200},
        {"IceSmasher", [](Achievements& a) { a.OnIceCrash(true); }, 500},
    };
    for (const Case& c : cases) {
        FreshDevice();
        // With the goal of 200, three levels of 50 make 150, or 75 percent; 49 after the restart
        // make 199, and the single count before Complete(5) makes 200. With 500 the steps are 375,
        // 499 and 500.
        const int quarter = c.goal / 4;
        for (int level = 1; level <= 3; ++level) {
            tracker->OnLevelLoad();
            for (int i = 0; i < quarter; ++i) c.count(*tracker);
            Complete(level);
        }
        EXPECT_FLOAT_EQ(tracker->GetAchivementStatus(c.key), 75) << c.key;

        Restart();
        EXPECT_FLOAT_EQ(tracker->GetAchivementStatus(c.key), 75) << c.key << " after a restart";
        tracker->OnLevelLoad();
        for (int i = 0; i < quarter - 1; ++i) c.count(*tracker);
        Complete(4);
        EXPECT_FALSE(Unlocked(c.key)) << c.key << " one short of the goal";
        c.count(*tracker);  // in the next level, before it is won
        Complete(5);
        EXPECT_TRUE(Unlocked(c.key)) << c.key << ": the count went on from the stored one";
        const int sounds = Sounds();

        Restart();
        EXPECT_TRUE(Unlocked(c.key)) << c.key << " after a second restart";
        for (int i = 0; i < quarter; ++i) c.count(*tracker);
        Complete(6);
        EXPECT_EQ(Sounds(), sounds) << c.key << " is not unlocked again";
    }
}

TEST_F(AchievementsTest, StarProgressFollowsTheTotalOfStars) {
    // These 300 stars read as 60 and 20 percent, so the goals are 500 for StarNewbie and 1500 for
    // StarChampion. The next 66 levels bring 198 more and level 167 brings two, which makes 500,
    // half of StarHunter's 1000.
    for (int level = 1; level <= 100; ++level) progress->SaveLevelResult({level, 1000, 3, -1}, false);
    Restart();
    EXPECT_FLOAT_EQ(tracker->GetAchivementStatus("StarNewbie"), 60) << "read from the results at start-up";
    EXPECT_FLOAT_EQ(tracker->GetAchivementStatus("StarChampion"), 20);

    for (int level = 101; level <= 166; ++level) progress->SaveLevelResult({level, 1000, 3, -1}, false);
    Complete(167, 1000, 2);  // 500 stars in all
    EXPECT_TRUE(Unlocked("StarNewbie"));
    EXPECT_FLOAT_EQ(tracker->GetAchivementStatus("StarHunter"), 50) << "refreshed by a completion that unlocks it not";
    EXPECT_FALSE(Unlocked("StarHunter"));
}

TEST_F(AchievementsTest, ALaterCopyGivesWayToTheFirst) {
    engine::Object& copy = device.engine->Objects().Create("copy");
    copy.Add<Achievements>();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(Achievements::getInstance(), tracker);
}
