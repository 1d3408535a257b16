/*
 * Drives the analytics test scene: a clock refreshed by a repeating timer, and a routine that
 * waits for remote configuration and then cross promotion. Once both are loaded, Run logs the
 * settings, sets the user ID text and starts RefreshCrossPromotion, which publishes a game through
 * the shown pointer. OnGui reads these fields on each pass and shows a placeholder while shown is
 * null. Button presses are collected while drawing and acted on afterwards.
 */
#include "kit/samples/TestAnalytics.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/Engine.h"
#include "kit/analytics/EventManager.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/MoreGames.h"
#include "kit/samples/PrivacySettings.h"

namespace Kelvora::Quillmere::Samples {

using Analytics::CrossPromotion;
using Analytics::EventManager;
using Analytics::RemoteConfig;

namespace {
constexpr engine::Rect kIcon{90, 760, 220, 220};
constexpr engine::Rect kImage{340, 760, 650, 220};
}  // namespace

// Hours are not padded, the other parts are, and a space ends the text. 90061 seconds is one day,
// one hour, one minute and one second, giving "1:01:01 02/01/1970 ".
std::string TestAnalytics::FormatServerTime(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds at{seconds(unixSeconds)};
    // floor rounds towards the past, so the time of day is never negative: -1 gives 23:59:59 on
    // 31/12/1969, where truncation would pick 1 January.
    const sys_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss clock(at - day);
    return fmt::format("{}:{:02}:{:02} {:02}/{:02}/{:04} ", clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count(), static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                       static_cast<int>(date.year()));
}

void TestAnalytics::OnCreate() {
    DrawGuiAtDepth(10);
}

void TestAnalytics::OnStart() {
    // Sets the text straight away, so the status line has a time before the first repeat.
    UpdateTimer();
    Repeat("UpdateTimer", &TestAnalytics::UpdateTimer, 1, 1);
    Run();
}

void TestAnalytics::UpdateTimer() {
    timer = "Timer: " + FormatServerTime(RemoteConfig::Instance().ServerTime());
}

engine::Routine TestAnalytics::Run() {
    co_await engine::Until([] { return RemoteConfig::Instance().IsLoaded(); });
    log.Write("Loading Cross promotion....");
    // While this wait lasts, the settings are not logged and the user ID stays blank, though the
    // timer keeps running.
    co_await engine::Until([] { return CrossPromotion::Instance().IsLoaded(); });
    RemoteConfig& config = RemoteConfig::Instance();
    log.Write("Remote Config is Ready!");
    log.Write(fmt::format("Update Available: {}", TrueFalse(config.UpdateAvailable())));
    log.Write("Waterfall:" + config.GetString("waterfall", ""));
    log.Write("CrossPromotion:" + config.GetString("promotion", ""));
    log.Write(fmt::format("Remove Ads: {}", TrueFalse(config.removeAds)));
    log.Write(fmt::format("Interstitial Start Delay: {}", config.interstitialStartDelay));
    log.Write(fmt::format("Interstitial Interval: {}", config.interstitialInterval));
    userId = fmt::format("User ID: {}", config.UserId());
    RefreshCrossPromotion();
}

engine::Routine TestAnalytics::RefreshCrossPromotion() {
    // The routine and its wait condition share ownership, so the game stays alive while it loads.
    std::shared_ptr<Analytics::PromotedGame> game = CrossPromotion::Instance().GetPromotedGame();
    // With no game to promote, shown stays null and the placeholder remains.
    if (!game) co_return;
    co_await engine::Until([game] { return game->IsLoaded; }, 0.05);
    // Assigned only after loading has finished, so OnGui does not meet a half-loaded game.
    shown = game;
}

void TestAnalytics::ReloadConfig() {
    // Run is not started again, so the log lines and user ID text from the first load stay as they
    // were.
    RemoteConfig::Instance().Init();
}

void TestAnalytics::LogLevelUpEvent() {
    EventManager::Instance().LogEvent(EventManager::Events::LevelUp, "level", 1);
}

void TestAnalytics::LogConversionValue(int value) {
    EventManager::Instance().LogEvent(EventManager::Events::ConversionValue, "value", value);
}

void TestAnalytics::MoreGames() {
    // The template name must be registered first, which BuildTestAnalyticsScene does for the
    // default one.
    engine::Engine::Current().Instantiate(moreGamesTemplate, {});
}

void TestAnalytics::PrivacySettings() {
    engine::Engine::Current().Instantiate(privacySettingsTemplate, {});
}

void TestAnalytics::OpenShownGame() {
    // The method is public and can be called before any game is shown.
    if (!shown) return;
    Analytics::OpenLink(shown->Url);
}

void TestAnalytics::OnGui(engine::Gui& gui) {
    painter->Panel(gui, TestLayout::kFrame, 150, "Analytics");
    painter->Text(gui, TestLayout::kStatus, timer + "   " + userId, 44);
    // The card ends at 740, just above the icon at 760. It fits 420 / 36, so 11 lines, enough for
    // the eight that Run writes.
    log.Draw(gui, *painter, {TestLayout::kLog.x, TestLayout::kLog.y, TestLayout::kLog.width, 440}, 30);
    bool open = false;
    if (shown) {
        // Each texture is optional: a missing one is not drawn, but its area still takes clicks.
        if (shown->IconTexture) DrawTexture(gui, kIcon, *shown->IconTexture);
        if (shown->PromoImageTexture) DrawTexture(gui, kImage, *shown->PromoImageTexture);
        // Both areas are called before the results are joined, because || on the calls themselves
        // would skip the second whenever the first was pressed.
        const bool icon = gui.InvisibleButton(kIcon);
        const bool image = gui.InvisibleButton(kImage);
        open = icon || image;
    } else {
        // The placeholder spans icon and image together: 340 + 650 - 90 = 900 pixels wide.
        painter->Text(gui, {kIcon.x, kIcon.y, kImage.x + kImage.width - kIcon.x, kIcon.height}, "No promoted game yet",
                      44);
    }
    const bool reload = painter->Button(gui, TestLayout::Button(0), "Reload Config", Tone::Info);
    const bool levelUp = painter->Button(gui, TestLayout::Button(1), "Level Up Event", Tone::Go);
    const bool conversion = painter->Button(gui, TestLayout::Button(2), "Conversion 5", Tone::Go);
    const bool moreGames = painter->Button(gui, TestLayout::Button(3), "More Games", Tone::Neutral);
    const bool privacy = painter->Button(gui, TestLayout::Button(4), "Privacy", Tone::Neutral);
    const bool next = painter->Button(gui, TestLayout::Button(5), "Next Scene", Tone::Neutral);
    if (open) OpenShownGame();
    if (reload) ReloadConfig();
    if (levelUp) LogLevelUpEvent();
    if (conversion) LogConversionValue(5);
    if (moreGames) MoreGames();
    if (privacy) PrivacySettings();
    if (next) LoadNextScene();
}

void BuildTestAnalyticsScene(engine::World& world, const PagePainter& painter) {
    const PagePainter* look = &painter;
    // Both templates are registered before the scene object exists, so its buttons cannot ask for
    // them too early.
    world.RegisterTemplate("SampleMoreGames", [](engine::Object& page) { page.Add<Samples::MoreGames>(); });
    world.RegisterTemplate("SamplePrivacySettings", [](engine::Object& page) { page.Add<Samples::PrivacySettings>(); });
    world.Create("TestAnalytics").Add<TestAnalytics>().painter = look;
}

}  // namespace Kelvora::Quillmere::Samples
