/*
 * Drives the shop and the rate prompt as a player would, by clicking in a running game and then
 * reading the progress, the preferences and the objects still in the world. The shop tests bring a
 * board into play, open the shop over it, and check that the board stops meanwhile and goes on
 * after the close. The prompt tests ask which levels are due, put the prompt into the world and
 * follow the preference that a click leaves behind.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "board/GameManager.h"
#include "engine/Preferences.h"
#include "screens/MenuGui.h"
#include "screens/RateUs.h"
#include "screens/Shop.h"

namespace screens_test {
namespace {

using board::GameManager;
using Menu::RateUs;
using Menu::Shop;

/// Level 1 past its objectives, the board ready; no kit is needed here.
class ShopAndRateTest : public AdScreenTest {
protected:
    // Each call launches anew and loads the progress before level 1 starts, so a loop can call it
    // once per case. Callers check the result for null before using the board.
    GameManager* Playing() {
        Launch();
        Progress().LoadGameData();
        return StartPlaying(1);
    }
    Shop* OpenShop(GameManager& manager) {
        manager.OpenShop();
        Wait(0.2);
        engine::Object* object = Engine().Objects().FindWithTag(Shop::kTag);
        return object ? object->Get<Shop>() : nullptr;
    }
};

TEST(ShopRules, TheCountdownShowsMinutesAndSecondsLeft) {
    struct Case {
        // The argument is the time already gone out of 600 s, and part seconds are dropped: 600 -
        // 54.5 leaves 545.5 s, shown as 09:05.
        float elapsed;
        const char* shown;
    } cases[] = {{0, "10:00"}, {54.5f, "09:05"}, {599, "00:01"}, {600, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(Shop::TimeLeft(c.elapsed), c.shown) << c.elapsed;
}

TEST_F(ShopAndRateTest, TheShopHoldsTheBoardAndCollectsARubyOnlyOnceItIsDue) {
    struct Case {
        float elapsed;
        bool collectShown;
    } cases[] = {{0, false}, {600, false}, {601, true}, {1500, true}};
    for (const Case& c : cases) {
        GameManager* playing = Playing();
        ASSERT_NE(playing, nullptr);
        GameManager& manager = *playing;
        Progress().RubyCount = 2;
        // This field holds time elapsed, not time left: 0 is a fresh countdown, and at 600 the
        // clock is still expected in place of the button.
        Progress().RubyCountDown = c.elapsed;
        Shop* shop = OpenShop(manager);
        ASSERT_NE(shop, nullptr) << c.elapsed;
        EXPECT_EQ(manager.GameStatus, GameManager::Status::Init) << "the board stands still";
        EXPECT_EQ(shop->CollectShown(), c.collectShown) << c.elapsed;
        EXPECT_EQ(shop->ClockShown(), !c.collectShown) << c.elapsed;
        // The click is made in every case: where the button is not shown, it must leave the count
        // at 2.
        Click(Shop::CollectButton().Center());
        // A collection gives one ruby and starts the next ten minutes; the surplus is not kept.
        EXPECT_EQ(Progress().RubyCount, c.collectShown ? 3 : 2) << c.elapsed;
        if (c.collectShown) {
            EXPECT_EQ(Progress().RubyCountDown, 0) << c.elapsed;
            host->Step();
            EXPECT_EQ(shop->TimerText(), "10:00") << "the screen stays open on the new countdown";
        }
        Click(Shop::CloseButton().Center());
        Wait(0.1);
        EXPECT_EQ(Engine().Objects().FindWithTag(Shop::kTag), nullptr);
        EXPECT_EQ(manager.GameStatus, GameManager::Status::Ready) << "the board plays on";
    }
    // The collected ruby was saved.
    Launch();
    Progress().LoadGameData();
    EXPECT_EQ(Progress().RubyCount, 3);
}

TEST_F(ShopAndRateTest, EscapeClosesTheShopAloneOnAndroid) {
    GameManager* playing = Playing();
    ASSERT_NE(playing, nullptr);
    GameManager& manager = *playing;
    ASSERT_NE(OpenShop(manager), nullptr);
    Press(engine::Key::Escape);
    Wait(0.1);
    EXPECT_EQ(Engine().Objects().FindWithTag(Shop::kTag), nullptr);
    EXPECT_EQ(manager.GameStatus, GameManager::Status::Ready) << "the key does not go on to pause the board";
}

TEST_F(ShopAndRateTest, TheRatePromptComesOnEveryFifteenthLevelUntilThePlayerRates) {
    ASSERT_NE(Playing(), nullptr);
    // 115 is due though it is no multiple of 15: it lies 15 past 100, and 100 itself is not due.
    // Level 0 is refused as well, though 15 divides it.
    for (int level : {15, 30, 45, 115, 600}) EXPECT_TRUE(RateUs::IsDue(level)) << level;
    for (int level : {0, 1, 14, 16, 100, 114}) EXPECT_FALSE(RateUs::IsDue(level)) << level;

    // A close leaves the key, so the prompt comes again.
    Engine().Objects().Instantiate(RateUs::kTemplate, {});
    host->Step();
    Click(RateUs::CloseButton().Center());
    EXPECT_EQ(Engine().Objects().FindByName(RateUs::kTemplate), nullptr);
    EXPECT_TRUE(RateUs::IsDue(30));

    Engine().Objects().Instantiate(RateUs::kTemplate, {});
    host->Step();
    Click(RateUs::RateButton().Center());
    EXPECT_EQ(Engine().Objects().FindByName(RateUs::kTemplate), nullptr);
    EXPECT_EQ(Engine().Prefs().GetString(RateUs::RateSaveKey, ""), "no");
    EXPECT_FALSE(RateUs::IsDue(30)) << "a player who rated is not asked again";
}

TEST_F(ShopAndRateTest, TheMainMenusRateButtonOpensThePrompt) {
    Launch();
    Open("LevelMenu");
    Wait(0.5);
    Click(Menu::MenuGui::kRate.Center());
    EXPECT_TRUE(RunUntil([&] { return Engine().Objects().FindByName(RateUs::kTemplate) != nullptr; }, 1));
}

}  // namespace
}  // namespace screens_test
