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

/// Now and then sways a piece gently about where it was put, and otherwise leaves it standing exactly there: a
/// piece at rest changes no pixel, so the panel the player reads is drawn again only where a piece moves.
class Sway : public engine::Component {
public:
    /// Every piece sways once a round, this far into it (the first round begins as the piece first shows), for a
    /// quarter of the round.
    static constexpr double kRoundSeconds = 8;
    static constexpr double kSwaySeconds = 2;
    double turnSeconds = 0;

protected:
    void OnStart() override {
        rest = GetObject().LocalPosition();
        restDegrees = GetObject().LocalRotation();
        startSeconds = engine::Engine::Current().Time().FixedSeconds();
    }
    void Update() override {
        // A new pose fifteen times a second, all the pieces' at once: at its quickest the sway moves a piece's
        // edge a pixel and a half a pose, and the three frames in four between poses are unchanged and need not
        // be drawn again.
        constexpr double kPosesPerSecond = 15;
        constexpr double kPi = 3.14159265358979323846;
        constexpr float kLeanDegrees = 4;
        constexpr float kLift = 0.05f;
        // The largest of sin(2 pi u) sin^2(pi u), at u = 1/3.
        const double kPeak = 3 * std::sqrt(3.0) / 8;
        const double since =
            std::floor((engine::Engine::Current().Time().FixedSeconds() - startSeconds) * kPosesPerSecond) /
            kPosesPerSecond;
        const double u = std::fmod(since - turnSeconds, kRoundSeconds) / kSwaySeconds;
        engine::Object& piece = GetObject();
        if (u < 0 || u >= 1) {
            piece.SetLocalPosition(rest);
            piece.SetLocalRotation(restDegrees);
            return;
        }
        // Eased in and out, it leans to the right, the way the turns run along the shelf, as if its neighbour had
        // nudged it, then as far to the left, lifting a little, and settles upright.
        const double ease = std::pow(std::sin(kPi * u), 2);
        const auto lean = static_cast<float>(std::sin(2 * kPi * u) * ease / kPeak);
        piece.SetLocalPosition({rest.x, rest.y + kLift * static_cast<float>(ease), rest.z});
        piece.SetLocalRotation(restDegrees - kLeanDegrees * lean);
    }

private:
    Vec3 rest;
    float restDegrees = 0;
    double startSeconds = 0;
};

/// A row of pieces standing on a shelf across the wall, `shelfY` world units up. Their turns to sway run along
/// the shelf from the left, a tenth of the round apart, the first at `firstTurnSeconds`.
void AddShelf(engine::World& world, float shelfY, const std::string_view (&pieces)[5], double firstTurnSeconds) {
    constexpr float kPieceUnits = 1.7f;
    constexpr double kBetweenTurns = Sway::kRoundSeconds / 10;
    AddSprite(world, "Shelf shadow", {0, shelfY - 0.22f, 8}, {10.8f, 0.16f}, {}, {0, 0, 0, 0.28f});
    AddSprite(world, "Shelf", {0, shelfY - 0.07f, 7}, {10.8f, 0.28f}, {}, {0.66f, 0.43f, 0.22f, 1});
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * static_cast<float>(i);
        engine::Object& piece = AddSprite(world, pieces[i], {x, shelfY + kPieceUnits / 2 - 0.05f, 5},
                                          {kPieceUnits, kPieceUnits}, pieces[i]);
        piece.SetTag("Fruit");
        piece.Add<Sway>().turnSeconds = firstTurnSeconds + kBetweenTurns * i;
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
    // The turns run along the top shelf, then along the bottom one, as the lines of the panel are read: two or
    // three pieces sway at a time, each once a round. In that order the pieces that stand still are the first of
    // them drawn, so the window keeps one picture of them with the wood and draws only the swaying ones over it.
    AddShelf(world, 6.0f, kTopRow, 0);
    AddShelf(world, -8.0f, kBottomRow, Sway::kRoundSeconds / 2);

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
