#pragma once

#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "kit/ads/AdUnit.h"
#include "kit/samples/PagePainter.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// One ad unit of the ads test scene: its network and price, coloured by its state; a click loads it, or
/// shows it once it is loaded.
class AdUnitUI : public engine::Component {
public:
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kCyan{0, 1, 1, 1};
    static constexpr engine::Color kMagenta{1, 0, 1, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

    /// Keeps the unit and refreshes the row now and then every second.
    void SetAdUnit(Ads::AdUnit* adUnit);
    void Refresh();
    void OnClick();

    Ads::AdUnit* Unit() const { return adUnit; }
    const std::string& Label() const { return label; }
    engine::Color ButtonColor() const { return buttonColor; }

    /// The price shown: rounded to cents, halves to even; 0 when not above 0.
    static double ShownPrice(double cpm);

private:
    engine::Routine LoadOrShow();

    Ads::AdUnit* adUnit = nullptr;
    std::string label;
    engine::Color buttonColor = kYellow;
};

/// Checks the ad set-up on a device: every unit of the three formats with its state, the banner shown and
/// hidden, the best interstitial and rewarded ad loaded and shown, and each network's debugging tool.
class TestAdManager : public engine::Component {
public:
    std::string rowTemplate = "AdUnitRow";
    const PagePainter* painter = &PlainPainter();

    void OnBannerClick();
    void LoadInterstitials();
    void ShowInterstitials();
    void LoadRewarded();
    void ShowRewardedAd();
    void DebugAdmob();
    void DebugAppLovin();
    void DebugIronSource();

    /// The rows of the banner, interstitial and rewarded lists.
    const std::vector<engine::Ref<AdUnitUI>>& Rows(int format) const { return rows[format]; }
    const SampleLog& Log() const { return log; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Run();
    engine::Routine ToggleBanner();

    std::string bannerLabel = "Show Banner";
    std::string interstitialLabel = "Show Interstitial";
    std::string rewardedLabel = "Show Rewarded";
    engine::Color bannerColor = AdUnitUI::kWhite;
    engine::Color interstitialColor = AdUnitUI::kWhite;
    engine::Color rewardedColor = AdUnitUI::kWhite;
    std::vector<engine::Ref<AdUnitUI>> rows[3];
    SampleLog log;
};

void BuildTestAdsScene(engine::World& world, const PagePainter& painter);

}  // namespace Kelvora::Quillmere::Samples
