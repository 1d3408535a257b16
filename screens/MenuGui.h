#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "screens/Paint.h"

namespace Menu {

/// The main menu: plays the menu music and offers play, settings, achievements, leaderboards, more games,
/// a rate prompt or a subscribe link, and the game's social pages. Its buttons act only while it is active;
/// the windows it opens make it inactive until they close.
class MenuGui : public engine::Component {
public:
    static constexpr const char* kRatedKey = "RateUs-1194";

    /// The menu takes clicks and Escape.
    bool IsActive = true;
    float MusicVolume = 100;

    /// Set by the scene; an empty name or a missing object is a window this build does not have.
    engine::Ref<engine::Object> SettingsWindow;
    std::string rateTemplate = "RateUs";
    std::string leaderboardTemplate = "Leaderboard";
    std::string moreGamesTemplate = "MoreGames";
    /// Outside addresses, settings of the game.
    std::string subscribeUrl = "https://video.example/tumblegrove?sub_confirmation=1";
    std::string socialPageId = "100000000000001";
    std::string socialPageWebUrl = "https://social.example/tumblegrove";
    std::string microblogUrl = "https://microblog.example/tumblegrove";

    /// Enables or disables every button together, and the menu with them.
    void DisableButtons(bool enabled);
    bool ButtonsEnabled() const { return buttonsEnabled; }
    /// Exactly one of them shows: rate until the player has rated, then subscribe.
    bool ShowsRateButton() const { return showRate; }

    void OnPlayClick();
    void OnSettingsClick();
    void OnRateClick();
    void OnSubscribeClick();
    void OnLeaderboardsClick();
    void OnHighScoresClick();
    void OnAchievementsClick();
    void OnMoreGamesClicked();
    void OnLikeClick();
    void OnTwitterClick();
    /// Bound to no button any longer; kept so that nothing bound to it breaks.
    void OnNewGameButtonClick() {}
    /// Takes the buttons away for one frame and gives them back.
    void ShowLeaderboard();

    // Logical screen pixels, y down; the bottom 170 pixels stay free for the banner.
    static constexpr engine::Rect kLogo{40, 200, 1000, 317};
    static constexpr engine::Rect kUserId{40, 40, 1000, 60};
    static constexpr engine::Rect kPlay{240, 760, 600, 210};
    static constexpr engine::Rect kSettings{110, 1060, 190, 190};
    static constexpr engine::Rect kAchievements{340, 1060, 190, 190};
    static constexpr engine::Rect kLeaderboards{570, 1060, 190, 190};
    static constexpr engine::Rect kRate{800, 1060, 190, 190};
    static constexpr engine::Rect kMoreGames{290, 1330, 500, 150};
    static constexpr engine::Rect kLike{140, 1540, 380, 130};
    static constexpr engine::Rect kTwitter{560, 1540, 380, 130};

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine WatchSettings();
    engine::Routine ButtonsOffForAFrame();
    engine::Routine WatchWindow(engine::Ref<engine::Object> window, double everySeconds);
    engine::Routine SocialPage();
    /// Opens a window from a template with the menu inactive until it is gone.
    void OpenWindow(const std::string& templateName, double everySeconds);

    engine::Ref<engine::AudioSource> music;
    bool buttonsEnabled = true;
    bool showRate = true;
    bool didLeftApp = false;
    std::string userIdText;
};

/// Drops fruit and drifts clouds across the menu's backdrop.
class MainMenuAnimation : public engine::Component {
public:
    std::string fruitTemplate = "MenuFruit";
    std::string cloudTemplate = "MenuCloud";
    /// Off, the fruit and the clouds it makes are drawn whole, also where the menu's controls hide them.
    bool clipToWhatShows = true;

    void Spawn();
    void AddCloud();

protected:
    void OnStart() override;
};

/// A fruit falling behind the menu and in front of its clouds, of a random size; gone once below the screen.
class MenuFruit : public engine::Component {
public:
    std::vector<std::string> FruitMaterials;
    float MoveSpeed = 1.5f;
    /// The one of FruitMaterials it shows, taken when it starts.
    std::string picture;
    bool clipToWhatShows = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;
};

/// A cloud drifting right behind the menu; gone once past the right edge.
class MenuCloud : public engine::Component {
public:
    std::vector<CloudLook> CloudMaterials;
    float MoveSpeed = 1;
    /// One of CloudMaterials, taken when the cloud starts.
    CloudLook look;
    bool clipToWhatShows = true;

protected:
    void OnStart() override;
    void Update() override;
};

/// Builds "LevelMenu": the sky, the drifting backdrop and the menu.
void BuildMenuScene(engine::World& world);

}  // namespace Menu
