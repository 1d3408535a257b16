#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "kit/samples/Leaderboard.h"
#include "kit/samples/MoreGames.h"
#include "kit/samples/PrivacySettings.h"

namespace Menu {

/// The game's privacy and account window, made by the settings window: the kit's page with the game's look,
/// the toggle group until the consent flow has finished and the consent button after, Escape and sounds.
class PrivacySettings : public Kelvora::Quillmere::Samples::PrivacySettings {
protected:
    bool ShowsChangeConsents() const override;
    bool ShowsPersonalizedAds() const override { return !ShowsChangeConsents(); }
    void Click() override;
    bool ClosesOnEscape() const override { return true; }
};

/// The game's leaderboard of total stars over the year, around the player's own place.
class LeaderboardsUI : public Kelvora::Quillmere::Samples::LeaderboardsUI {
protected:
    Kelvora::Quillmere::Social::ISocialProvider& OwnProvider() const override;
    int PlayerScore() const override;
    Query PageQuery() const override { return {100, Kelvora::Quillmere::Social::Leaderboards::TimeSpan::Year}; }
    void Click() override;
    bool HandlesInput() const override { return true; }
};

/// The game's list of the maker's other games: it waits for the configuration too, and closes on Escape.
class MoreGames : public Kelvora::Quillmere::Samples::MoreGames {
public:
    MoreGames() { document = "ui/more-games.json"; }

protected:
    bool MayShowList() const override;
    void Click() override;
    bool ClosesOnEscape() const override { return true; }
    bool HasLoading() const override { return true; }
};

/// A plain message box over the middle of the screen.
class Alert : public engine::Component {
public:
    std::string background = "ui/panel";
    std::string message = "You are not yet ready to play this level, you need to have 300 stars to proceed";

    /// Where the box goes on a screen of this width and height.
    static engine::Rect Box(float screenWidth, float screenHeight);

protected:
    void OnCreate() override;
    void OnGui(engine::Gui& gui) override;
};

/// The sky and orchard behind a scene of the kit's test pages.
void BuildTestBackdrop(engine::World& world);

/// Registers "PrivacySettings", "Leaderboard" and "MoreGames" with the world.
void RegisterAccountTemplates(engine::World& world);

}  // namespace Menu
