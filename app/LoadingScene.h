#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace app {

/// The start-up screen. For now it only asks for the terms to be accepted; the start-up order that follows
/// acceptance (progress, the kit, the main menu) is built on top of it.
class LoadingScreen : public engine::Component {
public:
    /// The terms panel object, set by the scene.
    engine::Ref<engine::Object> acceptTermsPanel;
    /// The privacy-policy page, opened outside the game.
    std::string privacyPageUrl;

    /// The panel's accept button: hides the panel.
    void OnTermsAccepted();
    /// The panel's privacy link.
    void OpenPrivacyPage();
};

/// The terms panel on the immediate GUI: a wooden frame round a cream card with the title, a short text, the
/// accept button and the privacy link. It uses the panel and button pictures when the assets have them, and
/// draws its own rounded wood, cream and glossy green otherwise.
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

private:
    void DrawAcceptButton(engine::Gui& gui);

    bool pressBegan = false;  // the touch now down was pressed on the accept button
    bool acceptHeld = false;  // ... and is still over it, so the button shows pushed in
};

/// Builds the start-up scene: a camera over a wooden wall with fruit on it, the screen, and its terms panel.
void BuildLoadingScene(engine::World& world);

}  // namespace app
