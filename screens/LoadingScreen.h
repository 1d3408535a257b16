#pragma once

#include <functional>
#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Menu {

/// What start-up brings up beyond progress and configuration, handed in by the game's wiring. An empty
/// function is a service this build does not have; its step is skipped.
struct StartUpServices {
    /// Whether the social log-in provider is ready; reading it the first time starts the provider.
    std::function<bool()> socialLogInReady;
    std::function<void()> initializeAchievements;
    std::function<void()> createAdManager;
    std::function<void()> showBanner;
};

/// The start-up screen: asks once for the terms to be accepted, then brings the game up in a fixed order
/// (progress, achievements, the social log-in, the remote configuration, ads, the banner) and opens the
/// main menu.
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kTermsAcceptedKey = "TermsAccepted";
    static constexpr const char* kAutoInitSocialKey = "auto-init-fb";
    /// The social provider is left behind after this long; start-up goes on without it.
    static constexpr double kSocialWaitSeconds = 5;

    /// The terms panel object, set by the scene, inactive there.
    engine::Ref<engine::Object> acceptTermsPanel;
    /// The privacy-policy page, opened outside the game.
    std::string privacyPageUrl;
    /// The scene opened once start-up is over.
    std::string nextScene = "LevelMenu";
    StartUpServices services;

    /// The panel's accept button: hides the panel and stores the acceptance at once.
    void OnTermsAccepted();
    /// The panel's privacy link.
    void OpenPrivacyPage();

protected:
    void OnCreate() override { MakeScreen(); }
    /// Runs before the first frame, once the scene has handed in everything.
    void OnStart() override;

private:
    engine::Routine StartUp();
};

/// The terms panel on the immediate GUI: a wooden frame round a cream card with the title, a short text, the
/// accept button and the privacy link.
class TermsPanel : public engine::Component {
public:
    engine::Ref<LoadingScreen> screen;

    // Logical screen pixels, y down.
    static constexpr engine::Rect kFrame{70, 480, 940, 960};
    static constexpr engine::Rect kAcceptButton{290, 1010, 500, 170};
    static constexpr engine::Rect kPrivacyLink{340, 1250, 400, 90};

protected:
    void OnCreate() override { DrawGuiAtDepth(0); }
    void OnGui(engine::Gui& gui) override;
};

/// Builds the start-up scene: a camera over a wooden wall with fruit on it, the screen, and its terms panel.
/// `configure` fills in what the game's wiring knows (the next scene, the services).
void BuildLoadingScene(engine::World& world, const std::function<void(LoadingScreen&)>& configure = {});

}  // namespace Menu
