#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "kit/analytics/RemoteConfig.h"
#include "screens/AccountScreens.h"
#include "screens/MenuGui.h"

namespace screens_test {
namespace {

using Kelvora::Quillmere::Analytics::RemoteConfig;

/// The shown button under `element` whose text is `label`, the topmost where several are.
const engine::UiElement* ShownButton(const engine::UiElement& element, std::string_view label) {
    if (!element.visible) return nullptr;
    const engine::UiElement* found =
        element.Kind() == engine::UiKind::Button && element.text == label ? &element : nullptr;
    for (int i = 0; i < element.ChildCount(); ++i) {
        if (const engine::UiElement* child = ShownButton(element.Child(i), label)) found = child;
    }
    return found;
}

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

TEST_F(MenuWindowsTest, EachButtonOfThePrivacyWindowDoesItsOwnJobWherePressed) {
    Menu::PrivacySettings* page = OpenPrivacy();
    ASSERT_NE(page, nullptr);
    // Pressed as a player finds them, by what they say, so that a button named for another's job is caught.
    const auto press = [&](std::string_view label) {
        SCOPED_TRACE(std::string(label));
        const engine::UiElement* button =
            ShownButton(const_cast<engine::UiPage&>(page->Page()).Element("PrivacySettings"), label);
        ASSERT_NE(button, nullptr);
        Click(button->ScreenRect().Center());
    };
    press("Privacy Policy");
    ASSERT_EQ(host->Shell().openedUrls.size(), 1u);
    EXPECT_EQ(host->Shell().openedUrls[0], page->privacyPageUrl);
    press("Delete Account");
    EXPECT_TRUE(page->ConfirmShown());
    press("Cancel");
    EXPECT_FALSE(page->ConfirmShown());

    // The two buttons of the restart offer, each on a window with a change to restart for.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "later");
        page = page != nullptr ? page : OpenPrivacy();
        ASSERT_NE(page, nullptr);
        page->OnToggleClick();
        Click(const_cast<engine::UiPage&>(page->Page()).Element("Close").ScreenRect().Center());
        ASSERT_TRUE(page->RestartShown());
        press(quit ? "Quit Now" : "Later");
        EXPECT_EQ(Engine().QuitRequested(), quit);
        host->Step();
        if (!quit) EXPECT_EQ(Window<Menu::PrivacySettings>("PrivacySettings"), nullptr);
        page = nullptr;
    }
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
