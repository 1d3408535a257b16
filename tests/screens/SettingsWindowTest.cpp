#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screens/AccountScreens.h"
#include "screens/MenuGui.h"
#include "screens/SettingsWindow.h"

namespace screens_test {
namespace {

using Menu::SettingsUI;

class SettingsWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        Launch();
        Engine().Prefs().SetInt("Sound-Volume", 50);
        Open("LevelMenu");
        Click(Menu::MenuGui::kSettings.Center());
        Wait(0.2);
    }
    /// Found through the menu, which keeps the window whether it is shown or not.
    SettingsUI& Settings() { return *MenuScreen().SettingsWindow->Get<SettingsUI>(); }
    Menu::MenuGui& MenuScreen() { return *Engine().Objects().FindByName("MenuGui")->Get<Menu::MenuGui>(); }
    bool Shown() { return Settings().GetObject().ActiveInHierarchy(); }
};

TEST_F(SettingsWindowTest, TheMenuOpensItAndVolumesStepWithinTheirRange) {
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(MenuScreen().ButtonsEnabled());
    EXPECT_EQ(Settings().SoundBars(), 2) << "a stored 50";
    EXPECT_EQ(Settings().MusicBars(), 5);
    Click(SettingsUI::kSoundMore.Center());
    EXPECT_EQ(Progress().SoundVolume, 70);
    for (int i = 0; i < 3; ++i) Click(SettingsUI::kSoundMore.Center());
    EXPECT_EQ(Progress().SoundVolume, 100);
    for (int i = 0; i < 6; ++i) Click(SettingsUI::kMusicLess.Center());
    EXPECT_EQ(Progress().MusicVolume, 0);
    EXPECT_EQ(Settings().MusicBars(), 0);
    EXPECT_EQ(Engine().Prefs().GetInt("Music-Volume", -1), 0);
    EXPECT_EQ(Engine().Prefs().GetInt("Sound-Volume", -1), 100);

    Click(SettingsUI::kClose.Center());
    EXPECT_FALSE(Shown());
    Wait(0.1);
    EXPECT_TRUE(MenuScreen().ButtonsEnabled());
}

TEST_F(SettingsWindowTest, AQuestionShowsYesAndNoAndEscapeLeavesItBeforeTheWindow) {
    Settings().OnLogoutClick();
    EXPECT_TRUE(Settings().ConfirmShown());
    EXPECT_EQ(Settings().ShownMessage(), SettingsUI::LogOutQuestion);
    EXPECT_TRUE(Settings().YesNoShown());
    EXPECT_FALSE(Settings().IsActive);
    const int music = Progress().MusicVolume;
    Click(SettingsUI::kMusicLess.Center());  // under the question: nothing happens
    EXPECT_EQ(Progress().MusicVolume, music);
    Click(SettingsUI::kNo.Center());
    EXPECT_FALSE(Settings().ConfirmShown());
    EXPECT_FALSE(Settings().confirmResult);
    Wait(0.1);
    EXPECT_TRUE(Settings().IsActive);

    Settings().OnLogoutClick();
    Press(engine::Key::Escape);
    EXPECT_FALSE(Settings().ConfirmShown());
    EXPECT_TRUE(Shown()) << "Escape took the question first";
    Wait(0.1);
    Press(engine::Key::Escape);
    EXPECT_FALSE(Shown());
}

TEST_F(SettingsWindowTest, ARefusedLogInShowsNothingAndThePrivacyWindowTakesEscapeFirst) {
    // Offline, with nobody logged in: the save asks the social network first, which cannot start here.
    Settings().OnSaveGameClick();
    Wait(1);
    EXPECT_TRUE(Settings().IsActive) << "a refused log-in shows nothing";
    EXPECT_FALSE(Settings().ConfirmShown());
    Click(SettingsUI::kAccount.Center());
    Wait(0.1);
    ASSERT_NE(Settings().PrivacyWindow(), nullptr);
    Press(engine::Key::Escape);
    EXPECT_EQ(Settings().PrivacyWindow(), nullptr);
    EXPECT_TRUE(Shown()) << "the privacy window took that Escape";
}

}  // namespace
}  // namespace screens_test
