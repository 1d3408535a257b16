/*
 * Connects Google's ad SDK to the kit's ad units. The network object starts the SDK once, with
 * consent values and test devices handed over first, and becomes Ready when the SDK reports back.
 * Units turn SDK events into Status, showing and reward changes, which the format managers poll. A
 * banner keeps one view for its whole life, while a full-screen unit gets a new ad object with
 * each load. Paid events from both kinds meet in OnPaid, which sets the unit's price and reports
 * the revenue.
 */
#include "kit/ads/GoogleUnits.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "kit/QuillmereSettings.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdProcess.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/ConsentManager.h"

namespace Kelvora::Quillmere::Ads {

namespace {

// A paid value with this precision is reported as "bid", any other as "estimated".
constexpr int kPrecisePrecision = 3;

// Looked up at each use, and null where no SDK is installed, so callers test the result.
IGoogleAdsSdk* Sdk() {
    return Process().sdks.google;
}

}  // namespace

// ---- the network ----

bool& GoogleNetwork::IsEnabled() {
    // Returns a reference into the process state, so callers can assign the switch as well as read
    // it.
    return Process().googleEnabled;
}

GoogleNetwork& GoogleNetwork::Instance() {
    AdProcess& process = Process();
    if (!process.google) {
        // Stored before Init runs, so a call to Instance made during Init finds this object and
        // doesn't build another.
        process.google = std::make_unique<GoogleNetwork>();
        process.google->Init();
    }
    return *process.google;
}

void GoogleNetwork::Init() {
    if (isInitCalled) return;
    isInitCalled = true;
    spdlog::info("Initializing AdMob SDK...");
    IGoogleAdsSdk* sdk = Sdk();
    if (sdk == nullptr) {
        // No SDK on this machine: its units are skipped rather than waited for.
        Status = NetworkStatus::Failed;
        return;
    }
    Analytics::RemoteConfig& config = Analytics::RemoteConfig::Instance();
    // The partners take consent as text. It is passed on before Initialize, so it is already in
    // place when the SDK starts.
    std::string personalized = config.PersonalizedAds() ? "true" : "false";
    sdk->SetPartnerConsent("LiftoffMonetize", "gdpr_status", personalized);
    sdk->SetPartnerConsent("LiftoffMonetize", "consent_message_version", "v1.0.0");
    sdk->SetPartnerConsent("MediationPartner", "gdpr.consent", personalized);
    sdk->SetPartnerConsent("DTExchange", "gdpr_consent", personalized);
    sdk->SetPartnerConsent("DTExchange", "consent_string", Device::ConsentManager::Instance().TcString());
    // Without a loaded config the SDK's own setting is left alone.
    if (config.IsLoaded() && config.GetBool("admob-raise-events-main-thread")) sdk->RaiseAdEventsOnMainThread(true);
    sdk->SetPauseAppWhileFullScreen(true);

    std::vector<std::string> testDevices;
    if (Setting::QuillmereSettings::TestMode()) {
        if (const auto& devices = Setting::QuillmereSettings::TestDevices()) {
            for (const std::string& device : *devices) {
                // Blank entries are dropped after trimming: the list " A ", "  " yields just "A".
                // Outside test mode the list stays empty.
                if (std::string id = Trimmed(device); !id.empty()) testDevices.push_back(std::move(id));
            }
        }
    }
    sdk->SetRequestConfiguration(false, std::move(testDevices));

    // The SDK's answer may come on another thread. The handler holds the queue and posts to it, so
    // Status is written from a queued main-thread task.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    sdk->Initialize([queue](std::map<std::string, bool> adapters) {
        queue->Post([adapters = std::move(adapters)] {
            for (const auto& [name, ready] : adapters) {
                spdlog::info("{}{}", name,
                             ready ? " adapter initialized successfully." : " adapter failed to initialize!");
            }
            spdlog::info("AdMob Initialized Successfully!");
            // Set even if single adapters failed; those are only logged.
            GoogleNetwork::Instance().Status = NetworkStatus::Ready;
        });
    });
}

void GoogleNetwork::ShowDebugger() {
    IGoogleAdsSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    sdk->OpenAdInspector([](std::optional<SdkError> error) {
        if (error) {
            spdlog::info("Ad inspector failed to open with error: {}", error->message);
        } else {
            spdlog::info("Ad inspector opened successfully.");
        }
    });
}

// ---- units ----

GoogleUnit::GoogleUnit(AdFormat format, std::string placement, int timeout, int refresh)
    : AdUnit(std::move(placement), timeout, refresh) {
    Network = AdNetwork::GoogleAds;
    Format = format;
}

// Reports at most one payment per arming. A missing value or one without positive revenue leaves
// shouldPay armed, so a later paid event can still count.
void GoogleUnit::OnPaid(const std::optional<GooglePaidValue>& value, const std::optional<GoogleResponseInfo>& info) {
    if (!value || !shouldPay) return;
    // Amounts come in millionths: 2500 micros are 0.0025 in the given currency, and the Cpm below,
    // the price of a thousand views, becomes 2.5.
    double revenue = static_cast<double>(value->valueMicros) / 1'000'000.0;
    if (revenue <= 0) return;
    // FullScreenManager::Choose compares this price, so a unit competes in a later show with what
    // its last paid show earned.
    Cpm = revenue * 1000;
    // Names the source that filled the ad if the response gives one, and falls back to a fixed
    // name.
    std::string source = info && info->loadedSourceName ? *info->loadedSourceName : std::string("GoogleAds");
    AdManager::OnAdRevenue(std::string(AdNetworkName(Network)), std::move(source), Placement,
                           std::string(AdFormatName(Format)), value->currencyCode, revenue,
                           value->precision == kPrecisePrecision ? "bid" : "estimated");
    shouldPay = false;
}

// The handlers are attached once and serve all later loads of the same view. Without an SDK the
// view stays null, and load, show and hide skip the SDK call.
GoogleBanner::GoogleBanner(std::string placement, int timeout, int refresh)
    : GoogleUnit(AdFormat::Banner, std::move(placement), timeout, refresh) {
    IGoogleAdsSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    view = sdk->CreateBanner(Placement, BannerAtTop());
    GoogleAdEvents events;
    events.loaded = OnMain(std::function<void()>([this] {
        Status = AdStatus::Loaded;
        spdlog::info("OnBannerAdLoaded(): {} {}.", AdNetworkName(Network), AdFormatName(Format));
    }));
    events.loadFailed = OnMain(std::function<void(SdkError)>([this](const SdkError& error) {
        Status = AdStatus::Failed;
        spdlog::info("OnBannerAdLoadFailed(): {} {}, {}  {}.", AdNetworkName(Network), AdFormatName(Format), error.code,
                     error.message);
    }));
    events.impression = OnMain(std::function<void()>([this] {
        // Armed here and not in ShowAd, so each recorded impression can bring one revenue report.
        // A paid event that arrives before the first impression is ignored.
        shouldPay = true;
        Status = AdStatus::Impression;
        spdlog::info("OnAdImpressionRecorded(): {} {}.", AdNetworkName(Network), AdFormatName(Format));
    }));
    events.paid =
        OnMain(std::function<void(std::optional<GooglePaidValue>)>([this](const std::optional<GooglePaidValue>& value) {
            OnPaid(value, view ? view->ResponseInfo() : std::nullopt);
        }));
    view->SetEvents(std::move(events));
}

GoogleBanner::~GoogleBanner() {
    view.reset();
    SetIsShowing(false);
}

void GoogleBanner::LoadAd() {
    BeginLoad();
    if (view) view->Load();
}

void GoogleBanner::ShowAd() {
    if (view) view->Show();
    SetIsShowing(true);
}

void GoogleBanner::HideAd() {
    if (view) view->Hide();
    SetIsShowing(false);
}

GoogleFullScreenUnit::GoogleFullScreenUnit(AdFormat format, FullScreenKind kind, std::string placement, int timeout,
                                           int refresh)
    : GoogleUnit(format, std::move(placement), timeout, refresh), kind(kind) {}

void GoogleFullScreenUnit::LoadAd() {
    // The old ad is let go first, so IsLoaded answers false until the new one has arrived.
    ad.reset();
    SetIsShowing(false);
    // Comes before the request, so that starting a load can't overwrite the state set by its
    // answer.
    BeginLoad();
    IGoogleAdsSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    sdk->LoadFullScreen(kind, Placement,
                        OnMain(std::function<void(std::shared_ptr<IGoogleFullScreenAd>, std::optional<SdkError>)>(
                            [this](std::shared_ptr<IGoogleFullScreenAd> loaded, std::optional<SdkError> error) {
                                OnLoaded(std::move(loaded), std::move(error));
                            })));
}

void GoogleFullScreenUnit::OnLoaded(std::shared_ptr<IGoogleFullScreenAd> loaded, std::optional<SdkError> error) {
    // The event handlers keep these views, so the text behind both names must outlive the ad.
    std::string_view network = AdNetworkName(Network);
    std::string_view format = AdFormatName(Format);
    // An error counts as failure even if an ad came with it, and that ad is dropped. With neither
    // ad nor error the load still fails, but there is nothing to log.
    if (!loaded || error) {
        Status = AdStatus::Failed;
        if (!error) return;
        // The interstitial's line also names the failed response; the rewarded kinds keep the short line.
        if (kind == FullScreenKind::Interstitial) {
            spdlog::info("OnAdFailedToLoad(): {} {}, {} - {} {}.", network, format, error->code, error->message,
                         error->responseInfo);
        } else {
            spdlog::info("OnAdFailedToLoad(): {} {}, {} - {}.", network, format, error->code, error->message);
        }
        return;
    }
    ad = std::move(loaded);
    GoogleAdEvents events;
    events.opened = OnMain(std::function<void()>(
        [network, format] { spdlog::info("OnAdFullScreenContentOpened(): {} {}.", network, format); }));
    events.closed = OnMain(std::function<void()>([this, network, format] {
        SetIsShowing(false);
        // Closed replaces Rewarded when the user leaves after earning the reward. The reward flag
        // is kept apart from Status and survives this.
        Status = AdStatus::Closed;
        spdlog::info("OnAdClosed(): {} {}.", network, format);
    }));
    events.impression = OnMain(std::function<void()>([this, network, format] {
        Status = AdStatus::Impression;
        spdlog::info("OnAdImpression(): {} {}.", network, format);
    }));
    events.clicked = OnMain(std::function<void()>([this, network, format] {
        Status = AdStatus::Click;
        spdlog::info("OnAdClicked(): {} {}.", network, format);
    }));
    events.failedToShow = OnMain(std::function<void(SdkError)>([this, network, format](const SdkError& failure) {
        // Clearing the flag ends the wait in FullScreenManager::Show, which then reads
        // FailedToShow and reports the ad as not shown.
        SetIsShowing(false);
        Status = AdStatus::FailedToShow;
        spdlog::info("OnAdFailedToShow(): {} {}, {} - {}.", network, format, failure.code, failure.message);
    }));
    events.paid =
        OnMain(std::function<void(std::optional<GooglePaidValue>)>([this](const std::optional<GooglePaidValue>& value) {
            // Reads the member when the event arrives, and the source is left out if the ad has
            // been released by then.
            OnPaid(value, ad ? ad->ResponseInfo() : std::nullopt);
        }));
    ad->SetEvents(std::move(events));
    // Set after the handlers are attached, so no unit counts as loaded while its events would
    // still be lost.
    Status = AdStatus::Loaded;
    spdlog::info("OnAdLoaded(): {} {}.", network, format);
    if (auto info = ad->ResponseInfo()) spdlog::info("OnAdLoaded {} {} {}", network, format, info->adapterClassName);
}

// Status plays no part here. The ad object outlives its show until the next load, so the showing
// flag, the age test and the SDK's own answer decide whether it can be used.
bool GoogleFullScreenUnit::IsLoaded() const {
    return ad && !IsShowing() && IsFresh() && ad->CanShow();
}

void GoogleFullScreenUnit::ShowAd() {
    bool rewarded = kind != FullScreenKind::Interstitial;
    // Cleared even if the show is then refused, so a reward from an earlier show can't be read as
    // a new one.
    if (rewarded) SetRewardUser(false);
    if (!IsLoaded()) return;
    if (!rewarded) spdlog::info("ShowAd(): {} {}.", AdNetworkName(Network), AdFormatName(Format));
    shouldPay = true;
    // This kind doesn't wait for the impression event: Status leaves Loaded here, which ends the
    // first wait in FullScreenManager::Show. It is set before the SDK call, so a failure event can
    // still replace it.
    if (kind == FullScreenKind::RewardedInterstitial) Status = AdStatus::Impression;
    SetIsShowing(true);
    std::function<void(double)> reward;
    if (rewarded) {
        reward = OnMain(std::function<void(double)>([this](double amount) {
            // The reward ends the showing state before the ad is closed. The waiting show then
            // wakes and finds the reward flag set.
            SetRewardUser(true);
            SetIsShowing(false);
            Status = AdStatus::Rewarded;
            spdlog::info("{}{}",
                         kind == FullScreenKind::Rewarded ? "Rewarded ad granted a reward: "
                                                          : "InterstitialRewarded ad granted a reward: ",
                         amount);
        }));
    }
    // A plain interstitial passes an empty function, as it has no reward to grant.
    ad->Show(std::move(reward));
}

}  // namespace Kelvora::Quillmere::Ads
