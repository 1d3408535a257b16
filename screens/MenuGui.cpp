/*
 * Runs the main menu: its buttons, its music, and the fruit and clouds passing behind them. OnGui
 * gathers clicks and hands them to handlers that load a scene, open a window or open a link; while
 * a window is up, a routine holds the controls off and turns them on again when it has gone.
 * MainMenuAnimation creates fruit and clouds from the templates that BuildMenuScene registers, and
 * they move and destroy themselves. ToScreen places these world objects on the GUI, so its scale
 * has to agree with the camera's size.
 */
#include "screens/MenuGui.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "kit/analytics/RemoteConfig.h"
#include "levels/LevelFactory.h"
#include "meta/Achievements.h"
#include "screens/GuiAchievements.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Color;
using engine::Vec3;

namespace {

// The menu's world: sixty logical pixels a unit, so that fruit falls from y 18 above the top edge.
constexpr float kMenuPixelsPerUnit = 60;
constexpr float kFruitUnits = 1.6f;
constexpr const char* kSubscribeClickedKey = "SubscribeClicked";
constexpr const char* kLikeClickedKey = "LikeClicked";
constexpr Color kSky{0.55f, 0.80f, 0.95f, 1};

// World 0, 0 is the middle of the screen, and y is turned over because the GUI counts downwards. A
// point at -10, 18 lands 600 pixels left of the middle and 1080 above it.
engine::Vec2 ToScreen(Vec3 world) {
    return {engine::kLogicalWidth / 2.0f + world.x * kMenuPixelsPerUnit,
            engine::kLogicalHeight / 2.0f - world.y * kMenuPixelsPerUnit};
}

void OpenUrl(std::string_view url) {
    if (engine::IShell* shell = engine::Engine::Current().GetPlatform().shell) shell->OpenUrl(url);
}

// The sky behind the menu's controls is drawn on the GUI, deepest first: the clouds (z -1), then the fruit
// falling in front of them (z -2).
constexpr int kCloudGuiDepth = 1000;
constexpr int kFruitGuiDepth = 999;

/// Where the menu's logo and buttons, drawn over the sky, are wholly opaque: a cloud or a fruit behind them is
/// not drawn there, so that each frame it moves the window does not draw them again over it.
std::span<const engine::Rect> ControlsCover() {
    // Worked out once, on the first call, since the controls' places are constants. The span
    // handed out stays valid because the vector is static and does not change afterwards.
    static const std::vector<engine::Rect> covers = [] {
        constexpr float kOpaqueInset = 8;  // filtering and the outlines' softening
        std::vector<engine::Rect> r;
        // The logo's wooden sign: 540 by 135 of its 600 by 190, from (27.5, 37.5), with corners of 62.5.
        const engine::Rect logo = MenuGui::kLogo;
        const float scale = logo.width / 600;
        for (const engine::Rect& core :
             RoundedCore({logo.x + 27.5f * scale, logo.y + 37.5f * scale, 545 * scale, 135 * scale}, 62.5f * scale,
                         kOpaqueInset))
            r.push_back(core);
        // The Play button's face, a pill whose ends are drawn at the picture's own scale.
        r.push_back(Inset(MenuGui::kPlay, 60, 20, 60, 30));
        // The round buttons' faces: the square inside a disc of 48 about (50, 46) of their 100.
        for (const engine::Rect& button :
             {MenuGui::kSettings, MenuGui::kAchievements, MenuGui::kLeaderboards, MenuGui::kRate}) {
            const float unit = button.width / 100;
            // The largest square in a disc has half a side of radius / √2. For a button 200 wide
            // the unit is 2, so 48 / 1.414 * 2 - 8 gives about 60 pixels each way from the disc's
            // middle.
            const float half = 48 / std::numbers::sqrt2_v<float> * unit - kOpaqueInset;
            r.push_back({button.x + 50 * unit - half, button.y + 46 * unit - half, 2 * half, 2 * half});
        }
        return r;
    }();
    return covers;
}

/// Draws a cloud of puffs on the GUI, behind the falling fruit and the menu's controls.
class CloudPuffs : public engine::Component {
protected:
    void OnCreate() override { DrawGuiAtDepth(kCloudGuiDepth); }
    void OnGui(engine::Gui& gui) override {
        // The sizes follow the scale that MenuCloud::OnStart sets: a scale of 3 by 1 gives 360 by
        // 110 pixels. MenuCloud also moves the shared object; this component only draws it, with a
        // plain look and clipping if no MenuCloud is there.
        const Vec3 scale = GetObject().Scale();
        const engine::Vec2 centre = ToScreen(GetObject().Position());
        const float w = 120 * scale.x;
        const float h = 110 * scale.y;
        const MenuCloud* cloud = GetObject().Get<MenuCloud>();
        const bool clip = cloud == nullptr || cloud->clipToWhatShows;
        picture.Draw(gui, centre, w, h, cloud ? cloud->look : CloudLook{},
                     clip ? ControlsCover() : std::span<const engine::Rect>{});
    }

private:
    CloudPicture picture;
};

}  // namespace

void MenuGui::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(10);
}

void MenuGui::OnStart() {
    engine::Engine& game = engine::Engine::Current();
    MusicVolume = static_cast<float>(levels::LevelFactory::Get().MusicVolume);
    if (auto* source = GetObject().Get<engine::AudioSource>()) {
        music = *source;
        source->SetVolume(MusicVolume / 100);
        // Music that is already running is left to play on and not started afresh.
        if (!source->IsPlaying()) source->Play();
    }
    // Only a stored "no" swaps the rate button for the subscribe button; with nothing stored the
    // rate button shows.
    showRate = game.Prefs().GetString(kRatedKey, "") != "no";
    const int userId = Kelvora::Quillmere::Analytics::RemoteConfig::Instance().UserId();
    if (userId > 0) userIdText = "User Id: " + std::to_string(userId);
}

void MenuGui::Update() {
    // IsActive is false while a window holds the controls off, so the back key does not quit the
    // game from under it.
    if (IsActive && EscapeIsBack() && BackPressed()) {
        spdlog::info("Quitting from the main menu");
        engine::Engine::Current().RequestQuit();
    }
    const auto volume = static_cast<float>(levels::LevelFactory::Get().MusicVolume);
    // Follows the stored volume while the menu is open, so a change made in the settings is heard
    // at once. The source is touched only when the value really differs.
    if (std::abs(volume - MusicVolume) > 0.01f) {
        MusicVolume = volume;
        if (engine::AudioSource* source = music.Get()) source->SetVolume(MusicVolume / 100);
    }
}

void MenuGui::OnApplicationPause(bool paused) {
    // Only ever set here; SocialPage clears it just before it opens a link, then reads it to learn
    // whether another app took over.
    if (paused) didLeftApp = true;
}

// The argument says whether the controls are to be on: false turns them off, true turns them on.
// buttonsEnabled governs how OnGui draws and answers, IsActive the handlers and the back key, and
// the two are changed together.
void MenuGui::DisableButtons(bool enabled) {
    buttonsEnabled = enabled;
    IsActive = enabled;
}

void MenuGui::OnPlayClick() {
    if (!IsActive) return;
    PlayClick();
    engine::Engine::Current().LoadScene("Chapters");
}

void MenuGui::OnSettingsClick() {
    if (!IsActive) return;
    IsActive = false;
    WatchSettings();
}

// The settings window is one lasting object that is shown and hidden, so the wait watches for it
// to become inactive, where WatchWindow waits for destruction. If no window is set, the condition
// is false from the start and the controls come back.
engine::Routine MenuGui::WatchSettings() {
    DisableButtons(false);
    PlayClick();
    engine::Ref<engine::Object> window = SettingsWindow;
    if (engine::Object* w = window.Get()) w->SetActive(true);
    co_await engine::While([window] { return window && window->ActiveInHierarchy(); });
    DisableButtons(true);
}

void MenuGui::ShowLeaderboard() {
    ButtonsOffForAFrame();
}

engine::Routine MenuGui::ButtonsOffForAFrame() {
    DisableButtons(false);
    co_await engine::NextFrame();
    DisableButtons(true);
}

// Polls at the given interval, so with the rate window's 0.5 the controls may return up to half a
// second after it closes.
engine::Routine MenuGui::WatchWindow(engine::Ref<engine::Object> window, double everySeconds) {
    DisableButtons(false);
    co_await engine::While([window] { return window && !window->IsDestroyed(); }, everySeconds);
    DisableButtons(true);
}

// A missing template or a failed creation leaves the controls on, because they are turned off only
// by WatchWindow, once there is a window to wait for.
void MenuGui::OpenWindow(const std::string& templateName, double everySeconds) {
    engine::World& world = engine::Engine::Current().Objects();
    if (!world.HasTemplate(templateName)) {
        spdlog::info("The {} window is not part of this build", templateName);
        return;
    }
    if (engine::Object* window = world.Instantiate(templateName, {})) WatchWindow(*window, everySeconds);
}

void MenuGui::OnRateClick() {
    if (!IsActive) return;
    PlayClick();
    OpenWindow(rateTemplate, 0.5);
}

void MenuGui::OnSubscribeClick() {
    if (!IsActive) return;
    PlayClick();
    OpenUrl(subscribeUrl);
    engine::Engine::Current().Prefs().SetString(kSubscribeClickedKey, "Yes");
}

void MenuGui::OnLeaderboardsClick() {
    meta::Achievements* achievements = meta::Achievements::getInstance();
    if (achievements == nullptr || !achievements->EnableGameCircle) {
        // Goes before the IsActive test and the click sound because OnHighScoresClick does both
        // itself; doing them here too would sound the click twice.
        OnHighScoresClick();
        return;
    }
    if (!IsActive) return;
    PlayClick();
    achievements->ShowLeaderboards();
}

void MenuGui::OnHighScoresClick() {
    if (!IsActive) return;
    PlayClick();
    OpenWindow(leaderboardTemplate, 0);
}

void MenuGui::OnAchievementsClick() {
    if (!IsActive) return;
    PlayClick();
    ShowAchievements(*this);
}

void MenuGui::OnMoreGamesClicked() {
    PlayClick();
    OpenWindow(moreGamesTemplate, 0);
}

void MenuGui::OnTwitterClick() {
    if (!IsActive) return;
    PlayClick();
    OpenUrl(microblogUrl);
}

void MenuGui::OnLikeClick() {
    if (!IsActive) return;
    SocialPage();
    // Records that the button was used, whichever page SocialPage ends up opening.
    engine::Engine::Current().Prefs().SetString(kLikeClickedKey, "Yes");
}

// Tries the social app first and falls back to the web page. If the app opens, the game is paused
// and OnApplicationPause sets didLeftApp; if the flag is still false a second later, nothing took
// the link.
engine::Routine MenuGui::SocialPage() {
    PlayClick();
    co_await engine::Seconds(0.5);
    // Cleared after the first wait, so that an earlier pause is not taken for the app opening.
    didLeftApp = false;
    OpenUrl("fb://page/" + socialPageId);
    co_await engine::Seconds(1);
    // Still here: the social network's app did not open, so its web page does.
    if (!didLeftApp) OpenUrl(socialPageWebUrl);
}

void MenuGui::OnGui(engine::Gui& gui) {
    Picture(gui, kLogo, "ui/logo", engine::ScaleMode::ScaleToFit);
    if (!userIdText.empty()) {
        engine::TextStyle style = engine::TextStyle::Body(40, Color::White());
        style.outlinePixels = 3;
        style.outlineColor = kInk;
        gui.Label(kUserId, userIdText, style);
    }
    const Color saved = gui.color;
    if (!buttonsEnabled) gui.color = {0.75f, 0.75f, 0.75f, 1};
    // Buttons are called every pass, enabled or not, so that each keeps its place among the GUI's controls.
    const bool play = PictureButton(gui, kPlay, "Play", "green", 110);
    const bool settings = IconButton(gui, kSettings, "settings");
    const bool achievements = IconButton(gui, kAchievements, "trophy");
    const bool leaderboards = IconButton(gui, kLeaderboards, "leaderboard");
    const bool rateOrSubscribe =
        showRate ? RoundButton(gui, kRate, "orange", "ui/star-full") : RoundButton(gui, kRate, "red", {}, "Sub");
    const bool moreGames = PictureButton(gui, kMoreGames, "More Games", "orange", 64);
    const bool like = PictureButton(gui, kLike, "Like", "blue", 60);
    const bool twitter = PictureButton(gui, kTwitter, "Follow", "blue", 60);
    gui.color = saved;
    if (moreGames) OnMoreGamesClicked();
    // Past this point clicks count only while the controls are on. The handlers test IsActive
    // again, since one earlier in the same pass may have turned it off, as OnSettingsClick does.
    if (!buttonsEnabled) return;
    if (play) OnPlayClick();
    if (settings) OnSettingsClick();
    if (achievements) OnAchievementsClick();
    if (leaderboards) OnLeaderboardsClick();
    if (rateOrSubscribe) showRate ? OnRateClick() : OnSubscribeClick();
    if (like) OnLikeClick();
    if (twitter) OnTwitterClick();
}

void MainMenuAnimation::OnStart() {
    Repeat("Spawn", &MainMenuAnimation::Spawn, 2, 2);
    Repeat("AddCloud", &MainMenuAnimation::AddCloud, 2, 10);
}

void MainMenuAnimation::Spawn() {
    const int x = engine::Engine::Current().Random().Range(-10, 10);
    engine::Object* fruit = engine::Engine::Current().Instantiate(fruitTemplate, {static_cast<float>(x), 18, -2});
    // The clipping choice is handed to each fruit as it is made, so a change reaches new fruit and
    // not those already falling.
    if (MenuFruit* f = fruit != nullptr ? fruit->Get<MenuFruit>() : nullptr) f->clipToWhatShows = clipToWhatShows;
}

void MainMenuAnimation::AddCloud() {
    const int y = engine::Engine::Current().Random().Range(-2, 14);
    engine::Object* cloud = engine::Engine::Current().Instantiate(cloudTemplate, {-15, static_cast<float>(y), -1});
    if (MenuCloud* c = cloud != nullptr ? cloud->Get<MenuCloud>() : nullptr) c->clipToWhatShows = clipToWhatShows;
}

void MenuFruit::OnCreate() {
    DrawGuiAtDepth(kFruitGuiDepth);
}

void MenuFruit::OnStart() {
    engine::RandomStream& random = engine::Engine::Current().Random();
    // Size and speed come from the same draw, so bigger fruit falls faster: a draw of 3 gives
    // scale 1 and adds 1 to the speed, a draw of 1 gives a third of each.
    const float k = static_cast<float>(random.Range(1, 6)) / 3;
    GetObject().SetLocalScale({k, k, 1});
    MoveSpeed += k;
    if (!FruitMaterials.empty()) {
        picture = FruitMaterials[static_cast<std::size_t>(random.Below(static_cast<int>(FruitMaterials.size())))];
    }
}

void MenuFruit::OnGui(engine::Gui& gui) {
    if (picture.empty()) return;
    // 1.6 units at 60 pixels make a fruit of scale 1 96 pixels wide.
    const float side = kFruitUnits * kMenuPixelsPerUnit * GetObject().Scale().x;
    const engine::Vec2 centre = ToScreen(GetObject().Position());
    DrawUncovered(gui, {centre.x - side / 2, centre.y - side / 2, side, side},
                  clipToWhatShows ? ControlsCover() : std::span<const engine::Rect>{},
                  [&](engine::Rect local) { Picture(gui, local, picture, engine::ScaleMode::ScaleToFit); });
}

void MenuFruit::Update() {
    GetObject().Translate({0, -engine::Engine::Current().Time().SmoothedFrameSeconds() * MoveSpeed, 0});
    // The view is centred on y 0 and its top lies below 18, so its bottom lies above -18. Even at
    // scale 2 a fruit reaches 1.6 units from its middle, so it is out of sight before it is
    // destroyed.
    if (GetObject().Position().y < -20) GetObject().Destroy();
}

void MenuCloud::OnStart() {
    engine::RandomStream& random = engine::Engine::Current().Random();
    const float s = random.Range(1.0f, 2.5f);
    // Three times as wide as high in scale, and larger clouds drift faster. Update halves the
    // speed, so a draw of 2 adds one unit, or 60 pixels, a second.
    GetObject().SetLocalScale({3 * s, s, 1});
    MoveSpeed += s;
    // With no looks to choose from, the default look stays and no index is drawn from an empty
    // list.
    if (!CloudMaterials.empty()) {
        look = CloudMaterials[static_cast<std::size_t>(random.Below(static_cast<int>(CloudMaterials.size())))];
    }
}

void MenuCloud::Update() {
    GetObject().Translate({engine::Engine::Current().Time().SmoothedFrameSeconds() * MoveSpeed * 0.5f, 0, 0});
    // 20 units is 1200 pixels right of the middle. The widest cloud, 900 pixels, then still has
    // its left edge 750 from the middle.
    if (GetObject().Position().x > 20) GetObject().Destroy();
}

void BuildMenuScene(engine::World& world) {
    engine::Object& cameraObject = world.Create("Main Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    // Half the view's height in units, which gives the camera the same 60 pixels a unit as
    // ToScreen. With another value the GUI's fruit and clouds would no longer match the world.
    camera.orthographicSize = engine::kLogicalHeight / (2 * kMenuPixelsPerUnit);
    camera.background = kSky;
    AddSprite(world, "Backdrop", {0, 0, 30}, {engine::kLogicalWidth / kMenuPixelsPerUnit, 2 * camera.orthographicSize},
              "backgrounds/orchard");

    // Both templates are registered before the MainMenuAnimation object that creates fruit and
    // clouds from them.
    world.RegisterTemplate("MenuFruit", [](engine::Object& fruit) {
        fruit.SetTag("Fruit");
        fruit.Add<MenuFruit>().FruitMaterials = {"pieces/red", "pieces/yellow", "pieces/green", "pieces/blue",
                                                 "pieces/orange"};
    });
    world.RegisterTemplate("MenuCloud", [](engine::Object& cloud) {
        const auto& looks = CloudLooks();
        cloud.Add<MenuCloud>().CloudMaterials.assign(looks.begin(), looks.end());
        cloud.Add<CloudPuffs>();
    });

    world.Create("MainMenuAnimation").Add<MainMenuAnimation>();
    engine::Object& menuObject = world.Create("MenuGui");
    // Sits on the menu's own object because MenuGui::OnStart looks for it there, sets its volume
    // and starts it; here it is only given its clip and its loop.
    auto& source = menuObject.Add<engine::AudioSource>();
    source.SetClip("music/menu");
    source.loop = true;
    menuObject.Add<MenuGui>();
}

}  // namespace Menu
