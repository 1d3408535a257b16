#include "screens/LoadingScreen.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Sprite.h"
#include "kit/QuillmereSettings.h"
#include "kit/analytics/RemoteConfig.h"
#include "levels/LevelFactory.h"
#include "screens/LongLived.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"

namespace Menu {

using engine::Color;
using engine::Vec3;
using Kelvora::Quillmere::Analytics::RemoteConfig;

namespace {

constexpr const char* kBannerStartLevelKey = "banner-start-level";

/// Rocks a piece gently about where it was put, each on its own beat.
class Sway : public engine::Component {
public:
    float phaseSeconds = 0;

protected:
    void OnStart() override {
        rest = GetObject().LocalPosition();
        restDegrees = GetObject().LocalRotation();
    }
    void Update() override {
        // The rock moves under 0.2 pixels a frame; taking its pose twenty times a second keeps each step within
        // half a pixel and leaves two frames in three unchanged, so they need not be drawn again.
        constexpr double kPosesPerSecond = 20;
        const double now = engine::Engine::Current().Time().FixedSeconds();
        const double t = std::floor(now * kPosesPerSecond) / kPosesPerSecond + phaseSeconds;
        const auto wave = static_cast<float>(std::sin(t * 1.7));
        GetObject().SetLocalPosition({rest.x, rest.y + 0.06f * wave, rest.z});
        GetObject().SetLocalRotation(restDegrees + 4 * static_cast<float>(std::sin(t * 1.1)));
    }

private:
    Vec3 rest;
    float restDegrees = 0;
};

/// A row of pieces standing on a shelf across the wall, `shelfY` world units up.
void AddShelf(engine::World& world, float shelfY, const std::string_view (&pieces)[5], float firstPhase) {
    constexpr float kPieceUnits = 1.7f;
    AddSprite(world, "Shelf shadow", {0, shelfY - 0.22f, 8}, {10.8f, 0.16f}, {}, {0, 0, 0, 0.28f});
    AddSprite(world, "Shelf", {0, shelfY - 0.07f, 7}, {10.8f, 0.28f}, {}, {0.66f, 0.43f, 0.22f, 1});
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * static_cast<float>(i);
        engine::Object& piece = AddSprite(world, pieces[i], {x, shelfY + kPieceUnits / 2 - 0.05f, 5},
                                          {kPieceUnits, kPieceUnits}, pieces[i]);
        piece.SetTag("Fruit");
        piece.Add<Sway>().phaseSeconds = firstPhase + 0.9f * static_cast<float>(i);
    }
}

}  // namespace

void LoadingScreen::OnStart() {
    StartUp();
}

engine::Routine LoadingScreen::StartUp() {
    // The engine steps at a fixed 60 frames a second, so there is no frame rate to ask for here.
    engine::Engine& game = engine::Engine::Current();
    engine::Preferences& prefs = game.Prefs();
    if (prefs.GetString(kTermsAcceptedKey, "no") != "yes") {
        if (engine::Object* panel = acceptTermsPanel.Get()) {
            panel->SetActive(true);
            engine::Ref<engine::Object> watched = *panel;
            co_await engine::While([watched] { return watched && watched->ActiveSelf(); });
        }
    }

    levels::LevelFactory::Get().LoadGameData();
    if (services.initializeAchievements) services.initializeAchievements();

    // "no" is stored during the wait, so that a start which dies waiting skips the wait from then on.
    if (services.socialLogInReady && prefs.GetString(kAutoInitSocialKey, "yes") == "yes") {
        prefs.SetString(kAutoInitSocialKey, "no");
        prefs.Save();
        const double since = game.Time().RealSeconds();
        co_await engine::Until([this, since] {
            return services.socialLogInReady() ||
                   engine::Engine::Current().Time().RealSeconds() - since > kSocialWaitSeconds;
        });
        prefs.SetString(kAutoInitSocialKey, "yes");
        prefs.Save();
    }

    co_await engine::Until([] { return RemoteConfig::Instance().IsReady(); });

    if (services.createAdManager) services.createAdManager();
    if (services.showBanner &&
        levels::LevelFactory::Get().getLastLockedLevel() >= RemoteConfig::Instance().GetInt(kBannerStartLevelKey, 0)) {
        services.showBanner();
    }
    spdlog::info("Start-up done, opening {}", nextScene);
    game.LoadScene(nextScene);
}

void LoadingScreen::OnTermsAccepted() {
    spdlog::info("Terms accepted");
    engine::Engine& game = engine::Engine::Current();
    if (const engine::Clip* pop = game.GetAssets().FindClip("effects/pop")) {
        engine::PlayClipAtPoint(pop->id, GetObject().Position());
    }
    if (engine::Object* panel = acceptTermsPanel.Get()) panel->SetActive(false);
    game.Prefs().SetString(kTermsAcceptedKey, "yes");
    game.Prefs().Save();
}

void LoadingScreen::OpenPrivacyPage() {
    if (engine::IShell* shell = engine::Engine::Current().GetPlatform().shell) shell->OpenUrl(privacyPageUrl);
}

void TermsPanel::OnGui(engine::Gui& gui) {
    constexpr float kHeaderPixels = 170;
    // Takes every press on the panel, so nothing behind it is pressed through it.
    engine::PanelLook unseen;
    unseen.tint = Color::Clear();
    gui.Box(kFrame, unseen);
    DrawPanel(gui, kFrame, kHeaderPixels);
    Title(gui, {kFrame.x + 40, kFrame.y + 20, kFrame.width - 80, kHeaderPixels - 30}, "Welcome!", 104);
    BodyText(gui, {kFrame.x + 90, kFrame.y + kHeaderPixels + 40, kFrame.width - 180, 280},
             "Before you play, please read and accept our terms of use and our privacy policy.", 48);

    if (PictureButton(gui, kAcceptButton, "Accept", "green", 84)) {
        if (LoadingScreen* s = screen.Get()) s->OnTermsAccepted();
    }
    if (!GetObject().ActiveInHierarchy()) return;  // accepted: the panel is gone

    engine::TextStyle link = engine::TextStyle::Body(48, kLink);
    link.horizontal = engine::HorizontalAlign::Center;
    link.vertical = engine::VerticalAlign::Middle;
    constexpr std::string_view kLinkText = "Privacy policy";
    engine::ButtonStyle linkStyle;
    linkStyle.look = unseen;
    linkStyle.text = link;
    // Underlined, as links are.
    const float textWidth = engine::Engine::Current().Fonts().Width(link.face, link.pixelSize, kLinkText);
    gui.color = kLink;
    gui.DrawTextureWithTexCoords({kPrivacyLink.Center().x - textWidth / 2, kPrivacyLink.Center().y + 27, textWidth, 4},
                                 engine::kWhiteTexture, {0, 0, 1, 1});
    gui.color = Color::White();
    if (gui.Button(kPrivacyLink, kLinkText, linkStyle)) {
        if (LoadingScreen* s = screen.Get()) s->OpenPrivacyPage();
    }
}

void BuildLoadingScene(engine::World& world, const std::function<void(LoadingScreen&)>& configure) {
    AddLongLivedServices(world);
    AddCamera(world, kPlanksSeam);
    AddPlankWall(world);
    // The shelves' pieces have a small page of their own, so that the first picture waits for little.
    constexpr std::string_view kTopRow[5] = {"loading/red", "loading/yellow", "loading/green", "loading/blue",
                                             "loading/orange"};
    constexpr std::string_view kBottomRow[5] = {"loading/jug-red", "loading/juice-blue", "loading/ruby",
                                                "loading/juice-orange", "loading/jug-green"};
    AddShelf(world, 6.0f, kTopRow, 0);
    AddShelf(world, -8.0f, kBottomRow, 0.45f);

    engine::Object& screenObject = world.Create("LoadingScreen");
    // The panel is made first and put away, so the screen finds it inactive as the scene has it.
    engine::Object& panelObject = world.Create("AcceptTermsPanel", &screenObject);
    panelObject.SetActive(false);
    auto& screen = screenObject.Add<LoadingScreen>();
    screen.privacyPageUrl = Kelvora::Quillmere::Setting::QuillmereSettings::PrivacyPageUrl();
    screen.acceptTermsPanel = panelObject;
    panelObject.Add<TermsPanel>().screen = screen;
    if (configure) configure(screen);
}

}  // namespace Menu
