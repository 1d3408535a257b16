/*
 * Wins levels with ads up and a local server running, then checks what the win set off: the
 * failure count, the reported event, the ads, the rating prompt and the leaderboard scores. A test
 * calls StartPlayer first, since it launches the game and creates the session, then Win, which
 * stops as the dialog appears. CountUpEnds relies on that dialog being there. Effects on the
 * server are read straight from its SQLite file and polled in real time, because they arrive some
 * time after the win.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AdFixture.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "kit/social/Authentication.h"
#include "levels/LevelFile.h"
#include "meta/SessionManager.h"
#include "screens/GuiLevelComplete.h"
#include "screens/RateUs.h"

namespace screens_test {
namespace {

using Menu::GuiLevelComplete;
using Menu::RateUs;

/// What the won level set off, with the local server's interstitial pacing (three minutes from the start)
/// behind it and the failures counted on the frontier.
class LevelCompleteCallsTest : public AdScreenTest {
protected:
    // Not zero, so a count that was reset can be told from one that was left alone.
    static constexpr int kEarlierFailures = 3;

    /// The shipped levels, but level `n` plays as the first level does: won by its score alone.
    void PlainLevelAt(int n) {
        // Level 1's row is copied from the tab after its number to the end of the line, and the
        // number n is put before it: for 15, "15" plus "\t...". Both rows must exist and follow a
        // newline. A failed find gives npos, which wraps to 0 when one is added, so the first line
        // would be overwritten instead.
        std::string text = *Engine().GetPlatform().resources->ReadText(levels::LevelFile::kResourcePath);
        const std::size_t first = text.find("\n1\t") + 1;
        const std::string plain = text.substr(first + 1, text.find('\n', first) - first - 1);
        const std::string number = "\n" + std::to_string(n) + "\t";
        const std::size_t row = text.find(number) + 1;
        text.replace(row, text.find('\n', row) - row, std::to_string(n) + plain);
        Progress().UseLevelFile(text);
    }

    // Null until the dialog exists. It is looked up afresh on each call, so no pointer is kept
    // from one win to the next.
    GuiLevelComplete* Dialog() {
        engine::Object* object = Engine().Objects().FindByName("dialog/level-complete");
        return object ? object->Get<GuiLevelComplete>() : nullptr;
    }
    meta::SessionManager& Session() { return *meta::SessionManager::current(); }

    /// A player whose furthest level is `furthest`, the ads up.
    void StartPlayer(int furthest) {
        LaunchWithAds();
        ASSERT_TRUE(AdsReady());
        host->Clock().Advance(200);  // past the first interstitial's delay
        Engine().Objects().Create("services").Add<meta::SessionManager>();
        host->Step();
        // These values go in after the session exists, and the frontier after LoadGameData, so
        // that loading the saved progress cannot replace it.
        Session().LastLevelFails = kEarlierFailures;
        Progress().LoadGameData();
        Progress().lastUnlockedLevel = furthest;
    }
    /// Level `n` won with twice its target; stops as the dialog appears.
    void Win(int n) {
        board::GameManager* manager = StartPlaying(n);
        ASSERT_NE(manager, nullptr);
        board::Level& level = *manager->getLevel();
        // The score alone must win the level, which is why a test at another level first calls
        // PlainLevelAt.
        level.setScore(level.getScoreGoal() * 2);
        ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 10)) << "the level is won";
    }
    bool CountUpEnds() {
        return RunUntilInRealTime([&] { return Dialog()->CanContinue(); }, 30);
    }

    /// Rows of the local server's table whose `column` holds `value`.
    int ServerRows(const char* table, const char* column, const std::string& value) {
        sqlite3* db = nullptr;
        int rows = -1;
        const std::string path = (serverFolder / "kit-server.sqlite").string();
        // Read-only mode does not create a missing file, so polling before the server has made its
        // database leaves nothing behind.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);  // the server may be writing
            // SQL parameters can stand for values but not for table or column names, so those two
            // are joined into the text and the value is bound.
            const std::string sql = std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + column + " = ?";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) rows = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        // SQLite usually hands back a handle even when opening fails, so the close is outside the
        // success branch.
        sqlite3_close(db);
        return rows;
    }
    bool ServerHas(const char* table, const char* column, const std::string& value) {
        return RunUntilInRealTime([&] { return ServerRows(table, column, value) > 0; }, 10);
    }
};

TEST_F(LevelCompleteCallsTest, WinningTheFurthestLevelResetsItsFailuresReportsItShowsTheAdsAndAsksForARating) {
    StartPlayer(15);
    PlainLevelAt(15);
    Win(15);
    EXPECT_EQ(Session().LastLevelFails, 0);
    EXPECT_TRUE(ServerHas("events", "event", "LevelUp"));
    EXPECT_TRUE(RunUntilInRealTime([&] { return Ads().Banner().has_value(); }, 10)) << "from the banner level on";
    EXPECT_TRUE(RunUntilInRealTime([&] { return Ads().FullScreen().has_value(); }, 3))
        << "an interstitial was loaded at the level's start and is due";
    Ads().CloseFullScreen();

    ASSERT_TRUE(RunUntil([&] { return Engine().Objects().FindByName(RateUs::kTemplate) != nullptr; }, 30))
        << "every fifteenth level asks for a rating once the stars are in";
    EXPECT_EQ(Progress().GetLevelResult(15).stars, Dialog()->StarCount()) << "saved before the prompt";
    // Two more seconds pass so that the count-up has time to finish and the prompt is what holds
    // the button back.
    Wait(2);
    EXPECT_FALSE(Dialog()->CanContinue()) << "the continue button waits for the prompt";
    Click(RateUs::CloseButton().Center());
    EXPECT_TRUE(CountUpEnds());
    EXPECT_EQ(Engine().Prefs().GetString(RateUs::RateSaveKey, ""), "") << "a close asks again another time";
}

TEST_F(LevelCompleteCallsTest, ReplayingAnEarlierLevelLeavesTheFrontierAlone) {
    StartPlayer(20);
    Win(1);
    // Waiting for the count-up gives a wrongly sent LevelUp time to arrive before its absence is
    // checked.
    EXPECT_TRUE(CountUpEnds());
    EXPECT_EQ(Session().LastLevelFails, kEarlierFailures);
    EXPECT_EQ(ServerRows("events", "event", "LevelUp"), 0);
}

TEST_F(LevelCompleteCallsTest, ALoggedInPlayersStarsGoToTheLeaderboardAfterEveryWin) {
    StartPlayer(1);
    host::SocialNetworkStandIn& network = kit->SdkStandIns()->socialNetwork;
    Kelvora::Quillmere::Social::ISocialProvider& player = Kelvora::Quillmere::Social::Authentication::Active();
    ASSERT_TRUE(RunUntilInRealTime([&] { return player.IsReady(); }, 10));
    // The callback is ignored; the login is followed by polling the dialog and then the player's
    // state.
    player.Authenticate([](bool) {});
    ASSERT_TRUE(RunUntilInRealTime([&] { return network.DialogShowing(); }, 5));
    network.Choose(true);
    ASSERT_TRUE(RunUntilInRealTime([&] { return player.IsLoggedIn(); }, 10));

    // A replay that stores nothing better still submits.
    for (int round = 0; round < 2; ++round) {
        Win(1);
        EXPECT_TRUE(CountUpEnds());
    }
    // One row for each of the two wins, though the second repeats the same score.
    EXPECT_TRUE(RunUntilInRealTime([&] { return ServerRows("scores", "leaderboard", "tumblegrove-stars") == 2; }, 10));
}

}  // namespace
}  // namespace screens_test
