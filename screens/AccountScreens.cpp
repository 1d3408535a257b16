/*
 * Fits the kit's account pages to the game and draws a message box of its own. The page classes
 * only answer the kit's questions: whether a service is ready, which provider to use, which score
 * to show and what a click sounds like. RegisterAccountTemplates ties each page to the name it is
 * made by, so it has to run before a page is made by name.
 */
#include "screens/AccountScreens.h"

#include <cmath>

#include "engine/Util.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/ConsentManager.h"
#include "kit/social/Authentication.h"
#include "levels/LevelFactory.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

// ShowsPersonalizedAds returns the opposite of this, so exactly one of the two answers is true and
// a change here moves both.
bool PrivacySettings::ShowsChangeConsents() const {
    return Kelvora::Quillmere::Device::ConsentManager::Instance().IsReady();
}

void PrivacySettings::Click() {
    PlayClick();
}

Kelvora::Quillmere::Social::ISocialProvider& LeaderboardsUI::OwnProvider() const {
    return Kelvora::Quillmere::Social::Authentication::Facebook();
}

int LeaderboardsUI::PlayerScore() const {
    return levels::LevelFactory::Get().getTotalStars();
}

void LeaderboardsUI::Click() {
    PlayClick();
}

bool MoreGames::MayShowList() const {
    return Kelvora::Quillmere::Analytics::RemoteConfig::Instance().IsReady();
}

void MoreGames::Click() {
    PlayClick();
}

// On a 1000 by 2000 screen the box starts at (200, 400) and measures 600 by 600; the height
// affects only its top edge.
engine::Rect Alert::Box(float screenWidth, float screenHeight) {
    // Both sides from the width, so that the box stays square on any screen.
    return {0.2f * screenWidth, 0.2f * screenHeight, 0.6f * screenWidth, 0.6f * screenWidth};
}

void Alert::OnCreate() {
    DrawGuiAtDepth(1);
}

void Alert::OnGui(engine::Gui& gui) {
    const float width = engine::Gui::ScreenWidth();
    const engine::Rect box = Box(width, engine::Gui::ScreenHeight());
    Picture(gui, box, background);
    // A tenth of the screen's width, rounded down to whole pixels. At width 1000 the margin is
    // 100, which leaves the text 400 by 400 inside the 600 box.
    const float margin = std::floor(width * 0.1f);
    engine::TextStyle style = engine::TextStyle::Display(
        static_cast<float>(engine::Util::getFontSize(engine::Util::FontSizeMode::Bigger)), engine::Color::White());
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Top;
    style.wrap = true;
    gui.Label({box.x + margin, box.y + margin, box.width - 2 * margin, box.height - 2 * margin}, message, style);
}

void BuildTestBackdrop(engine::World& world) {
    AddCamera(world, {0.55f, 0.80f, 0.95f, 1});
    AddBackdrop(world, "backgrounds/orchard");
}

void RegisterAccountTemplates(engine::World& world) {
    world.RegisterTemplate("PrivacySettings", [](engine::Object& page) { page.Add<PrivacySettings>(); });
    world.RegisterTemplate("Leaderboard", [](engine::Object& page) { page.Add<LeaderboardsUI>(); });
    world.RegisterTemplate("MoreGames", [](engine::Object& page) { page.Add<MoreGames>(); });
}

}  // namespace Menu
