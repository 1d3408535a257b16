/*
 * Exercises login, cloud save and leaderboards through two social providers, the active one and
 * the game services. Status waits for both, then copies the login state into the label, name, ID
 * and picture fields that OnGui draws. Logging in or out ends in a callback that restarts Status,
 * so those fields follow the new state. Save and load results show as button colours, green for
 * success and red for failure.
 */
#include "kit/samples/TestSocial.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/Leaderboard.h"
#include "kit/social/Authentication.h"
#include "kit/social/CloudSave.h"

namespace Kelvora::Quillmere::Samples {

using Social::Authentication;
using Social::CloudSave;
using Social::ISocialProvider;

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Rect kPicture{90, 300, 200, 200};
constexpr engine::Rect kWho{320, 300, 660, 200};
}  // namespace

void TestSocial::OnCreate() {
    DrawGuiAtDepth(10);
}

void TestSocial::OnStart() {
    // The handle is kept so that a later login or logout can stop this run before starting
    // another.
    status = Status();
}

engine::Routine TestSocial::Status() {
    co_await engine::Until([] { return Analytics::RemoteConfig::Instance().IsReady(); });
    co_await engine::Until([] { return Authentication::Active().IsReady(); });
    co_await engine::Until([] { return Authentication::GameServices().IsReady(); });
    // Both providers are fetched after the waits, so the state read below is that of providers
    // that have reported ready.
    ISocialProvider& active = Authentication::Active();
    ISocialProvider& games = Authentication::GameServices();
    // Only the logged-out branch resets the colour, so the green of a successful login stays while
    // the player is logged in.
    if (games.IsLoggedIn()) {
        gameServicesLabel = "GameServices Logout!";
    } else {
        gameServicesLabel = "GameServices Login";
        gameServicesColor = kWhite;
    }
    // The active provider wins if both are logged in; the game services are used only when it is
    // not. With neither, the pointer is null and the lines below clear the name, ID and picture.
    ISocialProvider* shown = active.IsLoggedIn() ? &active : games.IsLoggedIn() ? &games : nullptr;
    userId = shown ? shown->UserId() : "";
    userName = shown ? shown->Name() : "";
    picture = shown ? shown->PictureTexture() : std::nullopt;
}

void TestSocial::OnGameServicesClick() {
    ISocialProvider& games = Authentication::GameServices();
    engine::Ref<TestSocial> self(this);
    // Shared ending for both requests. It holds a Ref because the answer may come after the scene
    // is gone, and tint says whether the result colours the button: login does, logout does not.
    auto again = [self](bool success, bool tint) {
        TestSocial* scene = self.Get();
        if (scene == nullptr) return;
        if (tint) scene->gameServicesColor = success ? kGreen : kRed;
        // Stopped first, so that an earlier run still waiting cannot go on beside the new one and
        // write the same fields.
        scene->status.Stop();
        scene->status = scene->Status();
    };
    if (games.IsLoggedIn()) {
        games.UnlinkAccount([again](bool success) { again(success, false); });
    } else {
        games.Authenticate([again](bool success) { again(success, true); });
    }
}

void TestSocial::OnSaveClick() {
    engine::Ref<TestSocial> self(this);
    // Saves under the active provider, the same one OnLoadClick reads from, so Save followed by
    // Load tests the round trip.
    CloudSave::Save(Authentication::Active(), "some important data", [self](bool success) {
        if (TestSocial* scene = self.Get()) scene->saveColor = success ? kGreen : kRed;
    });
}

void TestSocial::OnLoadClick() {
    engine::Ref<TestSocial> self(this);
    CloudSave::Load(Authentication::Active(), [self](bool success, const std::string& data) {
        TestSocial* scene = self.Get();
        if (scene == nullptr) return;
        scene->loadColor = success ? kGreen : kRed;
        // Written on failure as well, with whatever data the callback was given.
        scene->log.Write("Data: " + data);
    });
}

std::string TestSocial::LeaderboardKey() {
    return Analytics::RemoteConfig::Instance().GetString("leaderboard_key", "");
}

void TestSocial::OnLeaderboardClick(const std::string& leaderboard) {
    ISocialProvider& active = Authentication::Active();
    ISocialProvider& games = Authentication::GameServices();
    // One score of 150 goes to the first provider that is logged in, in the same order of
    // preference as Status. With nobody logged in nothing is submitted, but the leaderboard page
    // still opens.
    if (active.IsLoggedIn()) {
        Social::Leaderboards::SubmitScore(active, 150, leaderboard, {});
    } else if (games.IsLoggedIn()) {
        Social::Leaderboards::SubmitScore(games, 150, leaderboard, {});
    }
    engine::Engine::Current().Instantiate(leaderboardTemplate, {});
}

void TestSocial::OnGui(engine::Gui& gui) {
    painter->Panel(gui, TestLayout::kFrame, 150, "Social");
    // The card surrounds picture and text with a 20-pixel margin: x 70, y 280, width 320 + 660 -
    // 90 + 40 = 930. It ends at 520, above the log at 580.
    painter->Card(gui, {kPicture.x - 20, kPicture.y - 20, kWho.x + kWho.width - kPicture.x + 40, 240});
    if (picture) DrawTexture(gui, kPicture, *picture);
    // The placeholder needs both texts to be empty; a player with an ID but no name still gets the
    // ID, on the second line.
    painter->Text(gui, kWho, userName.empty() && userId.empty() ? "Nobody is logged in" : userName + "\n" + userId, 48);
    log.Draw(gui, *painter, {TestLayout::kLog.x, 580, TestLayout::kLog.width, 400}, 30);
    const auto tinted = [&](int index, std::string_view label, engine::Color color) {
        return TintedButton(gui, *painter, TestLayout::Button(index), label, color, Tone::Info);
    };
    const bool gamesButton = tinted(0, gameServicesLabel, gameServicesColor);
    const bool save = tinted(1, "Save", saveColor);
    const bool load = tinted(2, "Load", loadColor);
    const bool leaderboard = painter->Button(gui, TestLayout::Button(3), "Leaderboard", Tone::Go);
    // The fourth network has a button and nothing behind it.
    const bool apple = painter->Button(gui, TestLayout::Button(4), "Other Log-in", Tone::Neutral);
    const bool next = painter->Button(gui, TestLayout::Button(5), "Next Scene", Tone::Neutral);
    // Handlers run after the last button is drawn, so the labels and colours stay the same
    // throughout one pass.
    if (gamesButton) OnGameServicesClick();
    if (save) OnSaveClick();
    if (load) OnLoadClick();
    if (leaderboard) OnLeaderboardClick(LeaderboardKey());
    if (apple) OnAppleClick();
    if (next) LoadNextScene();
}

void BuildTestSocialScene(engine::World& world, const PagePainter& painter) {
    const PagePainter* look = &painter;
    // Registered before the scene object is created, so the page is available by the time the
    // Leaderboard button can be pressed.
    world.RegisterTemplate("SampleLeaderboard", [](engine::Object& page) { page.Add<LeaderboardsUI>(); });
    world.Create("TestSocial").Add<TestSocial>().painter = look;
}

}  // namespace Kelvora::Quillmere::Samples
