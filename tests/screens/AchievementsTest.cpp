#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "board/BoardHooks.h"
#include "creatures/Hooks.h"
#include "engine/GameServices.h"
#include "host/StandIns/SocialStandIns.h"
#include "meta/Achievements.h"
#include "screens/GuiAchievements.h"
#include "screens/MenuGui.h"

namespace screens_test {
namespace {

using Menu::GuiAchievements;
using Menu::MenuGui;
using meta::Achievements;

/// The platform's game services, counting how often their own views were asked for.
class RecordingGameServices : public host::GameServicesStandIn {
public:
    void ShowAchievements() override { ++achievementViews; }
    void ShowLeaderboards() override { ++leaderboardViews; }
    int achievementViews = 0;
    int leaderboardViews = 0;
};

// The fixture owns the services while the engine holds a plain pointer to them, so the object must
// outlive the engine it was given to.
class AchievementsScreenTest : public ScreenTest {
protected:
    void TearDown() override { host.reset(); }  // before the game services it borrows

    /// A player who accepted the terms long ago, from launch to the main menu.
    void StartToMenu(engine::PlatformKind platform = engine::PlatformKind::Android, host::AnswerScript signIn = {}) {
        Launch(platform);
        // A fresh object starts with both view counters at zero and nothing reported, so a test
        // that starts the game a second time counts anew.
        services = std::make_unique<RecordingGameServices>();
        services->signIn = signIn;
        engine::UseGameServices(Engine(), services.get());
        // Written before StartGame, so that the start finds the terms already accepted and goes on
        // to the menu.
        Engine().Prefs().SetString("TermsAccepted", "yes");
        StartGame();
        ASSERT_TRUE(ReachScene("LevelMenu"));
        Wait(0.5);
    }
    Achievements& Tracker() { return *Achievements::getInstance(); }
    // Usable only while the menu scene is loaded, as the lookup result is dereferenced without a
    // check.
    MenuGui& Menu() { return *Engine().Objects().FindByName("MenuGui")->Get<MenuGui>(); }
    // Walks every component and keeps the first list found. Null means that no list is open, which
    // the tests use as their sign that it has closed.
    GuiAchievements* List() {
        GuiAchievements* found = nullptr;
        Engine().Objects().ForEachComponent([&found](engine::Component& c) {
            if (auto* list = dynamic_cast<GuiAchievements*>(&c); list && !found) found = list;
        });
        return found;
    }
    void OpenList() {
        Click(MenuGui::kAchievements.Center());
        host->Step();
    }
    /// The drawn text of this frame, for the lines that are exactly `text`.
    std::vector<engine::DrawText> Drawn(std::string_view text) {
        const engine::DrawList& picture = host->Draw();
        std::vector<engine::DrawText> lines;
        for (const engine::DrawCommand& c : picture.commands) {
            // The whole line has to match: a search for "0%" must not find the "50%" of another
            // row.
            if (c.kind == engine::DrawCommand::Kind::Text && picture.TextOf(c.text) == text) lines.push_back(c.text);
        }
        return lines;
    }
    // Sends one pointer event per frame: the press, `frames` moves and the release, so `frames` +
    // 2 steps in all. The release repeats the last move's position. A step of {0, -60} over 10
    // frames travels 600 units upwards.
    void Drag(Vec2 from, Vec2 step, int frames) {
        host->Step({Pointer(InputEvent::Type::PointerDown, from)});
        for (int i = 1; i <= frames; ++i) {
            host->Step({Pointer(InputEvent::Type::PointerMove, {from.x + step.x * i, from.y + step.y * i})});
        }
        host->Step({Pointer(InputEvent::Type::PointerUp, {from.x + step.x * frames, from.y + step.y * frames})});
    }
    // The tracker's status is a percentage, and only a full 100 counts as unlocked.
    bool Unlocked(std::string_view key) { return Tracker().GetAchivementStatus(key) == 100; }

    std::unique_ptr<RecordingGameServices> services;
};

TEST_F(AchievementsScreenTest, EveryKindOfPlayEventReachesTheTrackerThroughTheGamesHooks) {
    StartToMenu();
    board::AchievementHooks& board = board::Hooks().achievements;
    // `goal` is the number of events that must unlock `key`, with one event fewer leaving it
    // locked.
    struct Case {
        const char* key;
        std::function<void()> event;
        int goal;
    };
    const std::vector<Case> cases = {
        {"RubyMaster", [&] { board.OnRubyCreate(); }, 5},      {"BoostRoller", [&] { board.OnBoostUse(); }, 5},
        {"JuiceManiac", [&] { board.OnJuiceCreate(); }, 100},  {"FruitSqueezer", [&] { board.OnJugCreate(); }, 100},
        {"IceCrasher", [&] { board.OnIceCrash(false); }, 100}, {"ComboIdol", [&] { board.OnComboCreate(35); }, 1},
    };
    for (const Case& c : cases) {
        // Each case begins as a level does, with the loading event ahead of its play events.
        board.OnLevelLoading();
        // Stops one short of the goal to pin the exact threshold: with a goal of 5, four events
        // leave it locked and the fifth unlocks it. With a goal of 1 the loop does not run, and
        // the lock is checked before the single event.
        for (int i = 0; i < c.goal - 1; ++i) c.event();
        EXPECT_FALSE(Unlocked(c.key)) << c.key;
        c.event();
        EXPECT_TRUE(Unlocked(c.key)) << c.key;
        // The unlock has to reach the preferences too, not just the tracker's memory.
        EXPECT_EQ(Engine().Prefs().GetFloat(Achievements::StoredKey(c.key)), 100) << c.key;
    }
    // The two running counts are judged when a level is won.
    for (int i = 0; i < 200; ++i) creatures::Hooks().OnGhostBust();
    // The flag matters: the IceCrasher case above passes false, while these calls pass true for
    // IceSmasher.
    for (int i = 0; i < 500; ++i) board.OnIceCrash(true);
    Tracker().OnLevelCompleted(3, 1000, 1, 4, -1);
    EXPECT_TRUE(Unlocked("GhostBuster"));
    EXPECT_TRUE(Unlocked("IceSmasher"));
    EXPECT_TRUE(static_cast<bool>(Progress().SaveToCloud)) << "the progress store's cloud hook is handed in";
}

TEST_F(AchievementsScreenTest, TheListOpensFromTheMenuAndTheCloseMarkOrEscapeGiveItsClicksBack) {
    StartToMenu();
    OpenList();
    ASSERT_NE(List(), nullptr);
    EXPECT_FALSE(Menu().IsActive);
    Click(MenuGui::kPlay.Center());  // under the dimmed screen
    // Gives a click that wrongly reached the play button time to change the scene before the scene
    // is checked.
    Wait(1);
    EXPECT_EQ(Scene(), "LevelMenu") << "the menu behind the list is not pressed through it";

    Click(List()->CloseButton().Center());
    host->Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_TRUE(Menu().IsActive);
    EXPECT_TRUE(Menu().ButtonsEnabled());

    // Opening the list again by a click also proves that the menu's buttons really work after the
    // close.
    OpenList();
    ASSERT_NE(List(), nullptr);
    Press(engine::Key::Escape);
    host->Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_TRUE(Menu().IsActive);
    EXPECT_FALSE(Engine().QuitRequested()) << "one Escape closes the list and does not also quit";
}

TEST_F(AchievementsScreenTest, TheListShowsWhatIsStoredAfterARestart) {
    // This first launch only fills the store. StartToMenu below launches again and has to find
    // everything there.
    Launch();
    Progress().LoadGameData();
    // 167 levels with 3 stars make 501, just past the 500 that Star Newbie needs; 166 levels would
    // give 498 and leave it locked.
    for (int level = 1; level <= 167; ++level) Progress().SaveLevelResult({level, 1000, 3, -1}, false);
    // The stored number is measured against the goal of 200 ghosts: 151.2 / 200 = 0.756.
    Engine().Prefs().SetFloat(Achievements::StoredKey("GhostBuster"), 151.2f);  // 75.6 percent
    Engine().Prefs().Save();

    StartToMenu();
    EXPECT_FLOAT_EQ(Tracker().GetAchivementStatus("StarNewbie"), 100);
    OpenList();
    host->Step();
    const std::vector<engine::DrawText> newbie = Drawn("Star Newbie");
    ASSERT_EQ(newbie.size(), 1u);
    EXPECT_EQ(newbie[0].color.r, 0) << "an unlocked row's name is black";
    EXPECT_EQ(Drawn("500 stars collected").size(), 1u);
    EXPECT_TRUE(Drawn("Collect 500 stars").empty());
    EXPECT_EQ(Drawn("Star Hunter").at(0).color.r, 0.5f) << "a locked row's name is grey";
    EXPECT_EQ(Drawn("50%").size(), 1u) << "Star Hunter, halfway";
    EXPECT_TRUE(Drawn("0%").empty()) << "rows without measurable progress show no percentage";

    // Down the list to the ghosts, row ten.
    host->Step({KeyEvent(InputEvent::Type::KeyDown, engine::Key::Down)});
    // The key stays down over these frames, and the list scrolls for as long as it is held.
    Wait(0.3);
    host->Step({KeyEvent(InputEvent::Type::KeyUp, engine::Key::Down)});
    EXPECT_EQ(Drawn("75%").size(), 1u) << "75.6 percent shows rounded down";
    EXPECT_EQ(Drawn("Bust 200 ghosts").size(), 1u);
}

// The offset is 0 at the top and grows more negative further down, so it has to stay between
// LowestOffset() and 0.
TEST_F(AchievementsScreenTest, TheListScrollsBetweenItsEndsAndAFlingComesToRest) {
    StartToMenu();
    OpenList();
    GuiAchievements& list = *List();
    const Vec2 middle = list.BoardRect().Center();

    // 400 units of downward pull would make the offset positive, but it is held at 0.
    Drag(middle, {0, 40}, 10);  // pulling down at the top
    EXPECT_EQ(list.ScrollOffset(), 0);

    // Starts 300 below the middle and ends 300 above it. The pointer is still moving on the frame
    // before the release, which is what leaves a fling behind.
    Drag({middle.x, middle.y + 300}, {0, -60}, 10);  // a push up, let go while moving
    const float released = list.ScrollOffset();
    EXPECT_LT(released, 0);
    EXPECT_NE(list.Fling(), 0);
    Wait(3);
    EXPECT_LT(list.ScrollOffset(), released) << "the list ran on after the finger left";
    EXPECT_EQ(list.Fling(), 0);
    const float rest = list.ScrollOffset();
    // Once the fling is 0 the offset must not change by even a fraction, hence the exact
    // comparison.
    Wait(1);
    EXPECT_EQ(list.ScrollOffset(), rest);

    // Five drags of 800 units ask for 4000 in total, enough to run into the lower end.
    for (int i = 0; i < 5; ++i) Drag({middle.x, middle.y + 400}, {0, -80}, 10);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), list.LowestOffset());
    // The lower end is 2.1 board heights down: a board 1000 high would stop at -2100.
    EXPECT_FLOAT_EQ(list.LowestOffset(), -21 * 0.1f * list.BoardRect().height);
}

TEST_F(AchievementsScreenTest, UnlocksOfOneLevelSlideOneBannerWithTheLastTitle) {
    StartToMenu();
    // One call unlocks several achievements at once. Each later title replaces the one before, so
    // the banner carries only the last.
    Tracker().OnLevelCompleted(12, 60000, 3, 0, -1);  // no moves left, no specials, a high score
    EXPECT_TRUE(Unlocked("MatchHero"));
    EXPECT_TRUE(Unlocked("EasyRunner"));
    EXPECT_TRUE(Unlocked("EarlyBird"));
    EXPECT_EQ(Tracker().CurrentUnlockedTitle(), "Early Bird");

    // Late enough for the banner to have slid in, early enough that it has not left.
    Wait(1.5);
    EXPECT_FLOAT_EQ(Tracker().NotificationRect().x, 0.05f * engine::kLogicalWidth) << "at rest, on screen";
    EXPECT_EQ(Drawn("Early Bird").size(), 1u);
    EXPECT_EQ(Drawn("You have unlocked a new achievement").size(), 1u);
    EXPECT_TRUE(Drawn("Match Hero").empty());

    // Five seconds after the unlock the banner is gone, and both flags must have dropped with it.
    Wait(3.5);
    EXPECT_FALSE(Tracker().ShowNotification());
    EXPECT_FALSE(Tracker().NotificationInProgress());
    EXPECT_TRUE(Drawn("Early Bird").empty());

    board::Hooks().achievements.OnLevelLoading();
    for (int i = 0; i < 5; ++i) board::Hooks().achievements.OnBoostUse();
    Wait(1);
    EXPECT_EQ(Drawn("Boost Roller").size(), 1u) << "a later unlock slides a banner of its own";
}

TEST_F(AchievementsScreenTest, AnIPhoneBuildReportsToThePlatformAndOpensItsViews) {
    StartToMenu(engine::PlatformKind::IPhone);
    ASSERT_TRUE(Tracker().EnableGameCircle);
    // Unlocked before any sign-in, so the report checked further down can only come from the
    // sending of all progress afterwards.
    for (int i = 0; i < 5; ++i) board::Hooks().achievements.OnRubyCreate();
    EXPECT_TRUE(Unlocked("RubyMaster"));
    EXPECT_FALSE(Tracker().ShowNotification()) << "the platform announces unlocks itself";

    // No list appears here: the click starts the sign-in, and the view is asked for once that is
    // answered.
    OpenList();
    EXPECT_TRUE(RunUntilAnswered([&] { return services->achievementViews == 1; })) << "signed in, then the view";
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(Engine().Prefs().GetString(Achievements::kSignedInKey), "yes");
    EXPECT_EQ(services->Progress().size(), 20u) << "all progress is sent once signed in";
    EXPECT_EQ(services->Progress().at("RubyMaster"), 100);
    EXPECT_EQ(services->BestScores().count(Achievements::kStarsLeaderboard), 1u);

    // With the sign-in done, the fifth boost is reported at once, so no wait is needed before the
    // check.
    for (int i = 0; i < 5; ++i) board::Hooks().achievements.OnBoostUse();
    EXPECT_EQ(services->Progress().at("BoostRoller"), 100) << "an unlock while signed in is reported";
    Wait(0.5);
    Click(MenuGui::kLeaderboards.Center());
    EXPECT_TRUE(RunUntilAnswered([&] { return services->leaderboardViews == 1; }));

    // The next start signs in by itself; when that fails, it is remembered.
    StartToMenu(engine::PlatformKind::IPhone, {host::AnswerScript::Outcome::Fail});
    // The "yes" stored by the first run makes this start sign in unasked. The answer arrives some
    // frames later, so the test waits for the "no".
    EXPECT_TRUE(RunUntilAnswered([&] { return Engine().Prefs().GetString(Achievements::kSignedInKey) == "no"; }));
    // The unlock lives in the game's own store, so neither the restart nor the failed sign-in
    // takes it away.
    EXPECT_TRUE(Unlocked("BoostRoller"));
}

}  // namespace
}  // namespace screens_test
