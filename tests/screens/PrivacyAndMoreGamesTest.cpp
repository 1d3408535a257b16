#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "kit/analytics/RemoteConfig.h"
#include "screens/AccountScreens.h"
#include "screens/MenuGui.h"

namespace screens_test {
namespace {

using Kelvora::Quillmere::Analytics::RemoteConfig;

class MenuWindowsTest : public ScreenTest {
protected:
    void SetUp() override {
        Launch();
        Open("LevelMenu");
    }
    template <class T>
    T* Window(std::string_view name) {
        engine::Object* object = Engine().Objects().FindByName(name);
        return object ? object->Get<T>() : nullptr;
    }
    Menu::MenuGui& MenuScreen() { return *Window<Menu::MenuGui>("MenuGui"); }
    Menu::PrivacySettings* OpenPrivacy() {
        Engine().Instantiate("PrivacySettings", {});
        host->Step();
        return Window<Menu::PrivacySettings>("PrivacySettings");
    }
};

TEST_F(MenuWindowsTest, APersonalisedAdsChangeOffersARestartAndLaterClosesWithoutQuitting) {
    Menu::PrivacySettings* page = OpenPrivacy();
    ASSERT_NE(page, nullptr);
    const bool was = RemoteConfig::Instance().PersonalizedAds();
    page->OnToggleClick();
    page->OnToggleClick();
    page->OnCloseClick();
    EXPECT_EQ(Window<Menu::PrivacySettings>("PrivacySettings"), nullptr) << "switched back: nothing to restart for";
    host->Step();

    page = OpenPrivacy();
    ASSERT_NE(page, nullptr);
    page->OnToggleClick();
    EXPECT_EQ(page->ToggleShowsOn(), !was);
    EXPECT_EQ(Engine().Prefs().GetString("personalized-ads"), was ? "no" : "yes");
    page->OnCloseClick();
    EXPECT_TRUE(page->RestartShown());
    page->OnLaterClick();
    host->Step();
    EXPECT_EQ(Window<Menu::PrivacySettings>("PrivacySettings"), nullptr);
    EXPECT_FALSE(Engine().QuitRequested());
}

TEST_F(MenuWindowsTest, TheMoreGamesAndLeaderboardScreensCloseOnEscapeWhileStillLoading) {
    for (const char* name : {"MoreGames", "Leaderboard"}) {
        SCOPED_TRACE(name);
        name == std::string("MoreGames") ? MenuScreen().OnMoreGamesClicked() : MenuScreen().OnHighScoresClick();
        host->Step();
        ASSERT_NE(Engine().Objects().FindByName(name), nullptr);
        EXPECT_FALSE(MenuScreen().ButtonsEnabled());
        Press(engine::Key::Escape);
        EXPECT_EQ(Engine().Objects().FindByName(name), nullptr);
        Wait(0.1);
        EXPECT_TRUE(MenuScreen().ButtonsEnabled());
        EXPECT_FALSE(Engine().QuitRequested()) << "the Escape was the screen's, not the menu's";
    }
}

}  // namespace
}  // namespace screens_test
