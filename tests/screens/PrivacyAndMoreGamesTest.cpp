#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/SampleSupport.h"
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

TEST_F(MenuWindowsTest, AListGlidesOnAfterTheFingerLiftsLosingAFifthOfItsSpeedEachFrame) {
    const engine::Rect view{100, 300, 800, 1000};
    Kelvora::Quillmere::Samples::Glide glide;
    const auto frame = [&](const engine::InputEvents& events) {
        host->Step(events);
        glide.Update(view, 100000);
        return glide.offsetPixels;
    };
    frame({Pointer(InputEvent::Type::PointerDown, {500, 900})});
    EXPECT_EQ(frame({Pointer(InputEvent::Type::PointerMove, {500, 800})}), 100) << "the list follows the finger";
    frame({Pointer(InputEvent::Type::PointerUp, {500, 800})});
    float last = glide.offsetPixels;
    float step = glide.velocity;
    for (int i = 0; i < 5; ++i) {
        const float now = frame({});
        EXPECT_NEAR(now - last, step, 0.01f);
        last = now;
        step *= 0.8f;
    }
    for (int i = 0; i < 200; ++i) frame({});
    EXPECT_LT(glide.velocity, 0.01f) << "and comes to rest";
    EXPECT_LT(glide.offsetPixels, 600) << "within the glide's reach of about five times the last step";

    glide.offsetPixels = 0;
    glide.velocity = 0;
    frame({Pointer(InputEvent::Type::PointerDown, {50, 900})});  // outside the list
    EXPECT_EQ(frame({Pointer(InputEvent::Type::PointerMove, {50, 600})}), 0);
}

}  // namespace
}  // namespace screens_test
