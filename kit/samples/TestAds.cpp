/*
 * Runs the ads test scene, from waiting for the ad manager to drawing a button for each ad unit.
 * TestAdManager::Run logs the ad settings, then creates one AdUnitUI per unit and files it under
 * its format in rows. Each AdUnitUI polls its unit to keep its label and colour current, and OnGui
 * draws from those cached values. Clicks go back to the unit or to the format's manager, and later
 * results reach the screen through the label and colour fields.
 */
#include "kit/samples/TestAds.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Engine.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "kit/ads/Networks.h"
#include "kit/analytics/RemoteConfig.h"

namespace Kelvora::Quillmere::Samples {

using Ads::AdManager;
using Ads::AdStatus;

namespace {
constexpr float kListTop = 560;
constexpr float kRowPixels = 110;
constexpr const char* kListNames[3] = {"Banners", "Interstitials", "Rewarded"};

// Used both to place the row objects and to draw them, so the two agree. Format 1, index 2 gives x
// = 70 + 320 = 390 and y = 560 + 220 = 780; 14 of the 110 pixels are the gap between rows.
engine::Rect RowRect(int format, std::size_t index) {
    return {70 + static_cast<float>(format) * 320, kListTop + static_cast<float>(index) * kRowPixels, 300,
            kRowPixels - 14};
}
}  // namespace

double AdUnitUI::ShownPrice(double cpm) {
    // 0.125 becomes 12.5, which rounds to 12 and shows as 0.12.
    const double price = std::nearbyint(cpm * 100) / 100;  // the default rounding mode: halves to even
    // Written as "above 0" so that NaN, negative prices and negative zero all come out as plain 0.
    return price > 0 ? price : 0;
}

void AdUnitUI::SetAdUnit(Ads::AdUnit* unit) {
    adUnit = unit;
    // Fills the label at once, so the row is not blank until the first repeat.
    Refresh();
    Repeat("Refresh", &AdUnitUI::Refresh, 1, 1);
}

void AdUnitUI::Refresh() {
    if (adUnit == nullptr) return;
    // The price prints without padding: 1.5 reads $1.5, not $1.50.
    label = fmt::format("{}\n${}", Ads::AdNetworkName(adUnit->Network), ShownPrice(adUnit->Cpm));
    // The tests run in order and the first match wins, so loaded takes precedence over loading,
    // and loading over showing. Yellow is left for a unit in none of these states.
    if (adUnit->IsLoaded()) {
        buttonColor = kGreen;
    } else if (adUnit->Status == AdStatus::Loading) {
        buttonColor = kCyan;
    } else if (adUnit->IsShowing()) {
        buttonColor = kMagenta;
    } else {
        buttonColor = kYellow;
    }
}

void AdUnitUI::OnClick() {
    LoadOrShow();
}

engine::Routine AdUnitUI::LoadOrShow() {
    // The waits capture this copy rather than the row, so a later SetAdUnit does not change which
    // unit they watch. The unit itself must outlive the wait.
    Ads::AdUnit* unit = adUnit;
    if (unit == nullptr) co_return;
    if (unit->IsLoaded()) {
        unit->ShowAd();
        co_await engine::While([unit] { return unit->IsShowing(); });
    } else {
        unit->LoadAd();
        co_await engine::While([unit] { return unit->Status == AdStatus::Loading; });
    }
}

void TestAdManager::OnCreate() {
    DrawGuiAtDepth(10);
}

void TestAdManager::OnStart() {
    Run();
}

engine::Routine TestAdManager::Run() {
    // The settings and unit lists are read only after this wait, so the rows stay empty until the
    // manager is ready.
    co_await engine::Until([] { return AdManager::Instance().IsReady(); });
    const Analytics::RemoteConfig& config = Analytics::RemoteConfig::Instance();
    log.Write(fmt::format("Remove Ads:{}", TrueFalse(config.removeAds)));
    log.Write(fmt::format("Interstitials Delay:{}", config.interstitialStartDelay));
    log.Write(fmt::format("Interstitials Interval:{}", config.interstitialInterval));
    // The order must match kListNames and the indices of rows, since one format number selects
    // from all three.
    const Ads::AdUnitList* lists[3] = {&AdManager::Banner(), &AdManager::Interstitial(), &AdManager::RewardedAd()};
    for (int format = 0; format < 3; ++format) {
        for (const auto& unit : lists[format]->GetAdUnits()) {
            // The current size is the next free slot. A row that fails to instantiate is not
            // added, so the following unit takes its place and no gap appears.
            const engine::Rect at = RowRect(format, rows[format].size());
            engine::Object* row = engine::Engine::Current().Instantiate(rowTemplate, {at.x, at.y, 0});
            if (row == nullptr) continue;
            // The template named by rowTemplate must carry an AdUnitUI, because the result is used
            // without a check.
            auto* ui = row->Get<AdUnitUI>();
            // The row only borrows the unit; the ad list keeps ownership.
            ui->SetAdUnit(unit.get());
            rows[format].emplace_back(ui);
        }
    }
}

void TestAdManager::OnBannerClick() {
    ToggleBanner();
}

engine::Routine TestAdManager::ToggleBanner() {
    Ads::BannerManager& banner = AdManager::Banner();
    if (banner.IsShowing()) {
        banner.HideBanner();
        bannerLabel = "Show Banner";
        bannerColor = AdUnitUI::kWhite;
        co_return;
    }
    banner.ShowBanner();
    // Whether the banner came up is asked one frame after the request. On failure the next click
    // tries to show it again, because IsShowing is still false.
    co_await engine::NextFrame();
    if (AdManager::Banner().IsShowing()) {
        bannerLabel = "Hide Banner";
        bannerColor = AdUnitUI::kGreen;
    } else {
        bannerLabel = "Failed, Try Again!";
        bannerColor = AdUnitUI::kYellow;
    }
}

void TestAdManager::LoadInterstitials() {
    AdManager::Interstitial().LoadAd();
}

void TestAdManager::ShowInterstitials() {
    if (AdManager::Interstitial().IsLoaded()) AdManager::Interstitial().ShowAd();
}

void TestAdManager::LoadRewarded() {
    AdManager::RewardedAd().LoadAd();
}

void TestAdManager::ShowRewardedAd() {
    if (!AdManager::RewardedAd().IsLoaded()) return;
    // The callback may arrive after the scene is gone, so it holds a Ref and checks it rather than
    // capturing this.
    engine::Ref<TestAdManager> self(this);
    AdManager::RewardedAd().ShowAd([self](bool adShown, bool rewardUser) {
        TestAdManager* scene = self.Get();
        if (scene == nullptr) return;
        // The reward is tested first, because a rewarded ad has normally been shown as well. If
        // neither flag is set, the button keeps its label and colour and only the log line is
        // added.
        if (rewardUser) {
            scene->rewardedColor = AdUnitUI::kCyan;
            scene->rewardedLabel = "User Rewarded";
        } else if (adShown) {
            scene->rewardedColor = AdUnitUI::kWhite;
            scene->rewardedLabel = "Ad Skipped";
        }
        scene->log.Write(
            fmt::format("Reward status - Ad Shown: {}, Rewarded: {}", TrueFalse(adShown), TrueFalse(rewardUser)));
    });
}

void TestAdManager::DebugAdmob() {
    Ads::GoogleNetwork& network = Ads::GoogleNetwork::Instance();
    // Until the network reports Ready, the click does nothing.
    if (network.Status == Ads::NetworkStatus::Ready) network.ShowDebugger();
}

void TestAdManager::DebugAppLovin() {
    Ads::AppLovinMaxNetwork& network = Ads::AppLovinMaxNetwork::Instance();
    if (network.Status == Ads::NetworkStatus::Ready) network.ShowDebugger();
}

void TestAdManager::DebugIronSource() {
    Ads::IronSourceNetwork& network = Ads::IronSourceNetwork::Instance();
    if (network.Status == Ads::NetworkStatus::Ready) network.ShowTestSuite();
}

void TestAdManager::OnGui(engine::Gui& gui) {
    painter->Panel(gui, TestLayout::kFrame, 150, "Ads");
    // The log takes 150 of kLog's 700 pixels and ends at 450, which leaves room for the list
    // headings at 500.
    log.Draw(gui, *painter, {TestLayout::kLog.x, TestLayout::kLog.y, TestLayout::kLog.width, 150}, 28);
    for (int format = 0; format < 3; ++format) {
        const engine::Rect first = RowRect(format, 0);
        painter->Heading(gui, {first.x, first.y - 60, first.width, 50}, kListNames[format], 40);
        for (std::size_t i = 0; i < rows[format].size(); ++i) {
            AdUnitUI* row = rows[format][i].Get();
            // A destroyed row is skipped but the others keep their index, so they do not shift.
            if (row == nullptr) continue;
            if (TintedButton(gui, *painter, RowRect(format, i), row->Label(), row->ButtonColor(), Tone::Neutral)) {
                row->OnClick();
            }
        }
    }
    const auto tinted = [&](int index, std::string_view label, engine::Color color) {
        return TintedButton(gui, *painter, TestLayout::Button(index), label, color, Tone::Info);
    };
    const bool banner = tinted(0, bannerLabel, bannerColor);
    const bool loadInterstitial = painter->Button(gui, TestLayout::Button(1), "Load Interstitial", Tone::Go);
    const bool showInterstitial = tinted(2, interstitialLabel, interstitialColor);
    const bool loadRewarded = painter->Button(gui, TestLayout::Button(3), "Load Rewarded", Tone::Go);
    const bool showRewarded = tinted(4, rewardedLabel, rewardedColor);
    const bool debugAdmob = painter->Button(gui, TestLayout::Button(5), "Debug Google", Tone::Neutral);
    const bool debugMax = painter->Button(gui, TestLayout::Button(6), "Debug Max", Tone::Neutral);
    const bool debugIronSource = painter->Button(gui, TestLayout::Button(7), "Debug ironSource", Tone::Neutral);
    const bool next = painter->Button(gui, TestLayout::Button(8), "Next Scene", Tone::Neutral);
    // The lower buttons are acted on only once all of them are drawn, so a click cannot change a
    // label halfway through the pass. The scene change comes last, after any other action.
    if (banner) OnBannerClick();
    if (loadInterstitial) LoadInterstitials();
    if (showInterstitial) ShowInterstitials();
    if (loadRewarded) LoadRewarded();
    if (showRewarded) ShowRewardedAd();
    if (debugAdmob) DebugAdmob();
    if (debugMax) DebugAppLovin();
    if (debugIronSource) DebugIronSource();
    if (next) LoadNextScene();
}

void BuildTestAdsScene(engine::World& world, const PagePainter& painter) {
    // The name must equal TestAdManager::rowTemplate, which Run uses to create the rows.
    world.RegisterTemplate("AdUnitRow", [](engine::Object& row) { row.Add<AdUnitUI>(); });
    // Only the painter's address is kept, so the painter must outlive the scene.
    world.Create("TestAdManager").Add<TestAdManager>().painter = &painter;
}

}  // namespace Kelvora::Quillmere::Samples
