#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/StandIns/Script.h"
#include "kit/ads/AdSdks.h"

namespace host {

/// How the sample ad source answers one ad-unit id: whether it fills, at what price, after how long, on
/// which thread, and whether the show then fails.
struct AdScript {
    bool fills = true;
    double revenue = 0.0025;  // per impression, in dollars
    std::string source = "Sample Exchange";
    AnswerScript answer{AnswerScript::Outcome::Answer, 0.3};
    bool onCallingThread = false;
    bool failsToShow = false;
};

/// A sample ad on screen. The stage that draws it calls back through these.
struct SampleAdCard {
    enum class Kind { Banner, FullScreen, Rewarded, Debugger };
    Kind kind = Kind::Banner;
    std::string network;
    std::string placement;
    bool top = false;
    double countdownSeconds = 5;  // rewarded: the reward comes once it runs out
    std::function<void()> earned;
    std::function<void()> closed;
};

/// The one simulated ad source behind the four ad SDK stand-ins, and the ads it has on screen.
class SampleAdSource {
public:
    SampleAdSource() = default;
    SampleAdSource(const SampleAdSource&) = delete;
    SampleAdSource& operator=(const SampleAdSource&) = delete;

    /// Scripts one ad-unit id (or slot); others get `defaults`.
    void Script(const std::string& adUnitId, AdScript script);
    AdScript ScriptFor(const std::string& adUnitId) const;
    /// Runs `answer` as the script says: on the calling thread at once, on a thread of its own after the
    /// delay, or never.
    void Answer(const AdScript& script, std::function<void()> answer);

    // The stage: at most one banner and one full-screen card.
    void ShowBanner(SampleAdCard card);
    void HideBanner(const std::string& network);
    void ShowFullScreen(SampleAdCard card);
    std::optional<SampleAdCard> Banner() const;
    std::optional<SampleAdCard> FullScreen() const;
    /// The rewarded countdown ran out: the reward is paid, the card stays until closed.
    void EarnReward();
    /// Closes the full-screen card (before the countdown ends, a skip without reward).
    void CloseFullScreen();
    bool RewardEarned() const;

    AdScript defaults;

private:
    mutable std::mutex mutex;
    std::map<std::string, AdScript> scripts;
    std::optional<SampleAdCard> banner;
    std::optional<SampleAdCard> fullScreen;
    bool rewardEarned = false;
    std::unique_ptr<AnswerThreads> threads = std::make_unique<AnswerThreads>();

public:
    /// Waits for the answers under way and drops the rest; before the stand-ins go.
    void StopAnswers();
};

/// Subscriptions of one stand-in. A handler never runs after Unsubscribe has returned.
template <class Format, class Events>
class AdSubscribers {
public:
    int Add(Format format, Events events) {
        std::lock_guard lock(mutex);
        subscribers[++last] = {format, std::move(events)};
        return last;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex);
        subscribers.erase(id);
    }
    /// Calls `call` with the events of every subscriber of that format.
    void Each(Format format, const std::function<void(const Events&)>& call) {
        std::lock_guard lock(mutex);  // held while calling, so that a removal waits for a running event
        for (const auto& [id, entry] : subscribers) {
            if (entry.first == format) call(entry.second);
        }
    }

private:
    std::recursive_mutex mutex;
    std::map<int, std::pair<Format, Events>> subscribers;
    int last = 0;
};

class GoogleAdsStandIn : public Kelvora::Quillmere::Ads::IGoogleAdsSdk {
public:
    explicit GoogleAdsStandIn(SampleAdSource& source) : source(source) {}
    void SetPartnerConsent(std::string_view partner, std::string_view key, std::string_view value) override;
    void RaiseAdEventsOnMainThread(bool) override {}
    void SetPauseAppWhileFullScreen(bool) override {}
    void SetRequestConfiguration(bool childDirected, std::vector<std::string> testDeviceIds) override;
    void Initialize(std::function<void(std::map<std::string, bool>)> done) override;
    std::unique_ptr<Kelvora::Quillmere::Ads::IGoogleBannerView> CreateBanner(std::string_view adUnitId,
                                                                             bool top) override;
    void LoadFullScreen(Kelvora::Quillmere::Ads::FullScreenKind kind, std::string_view adUnitId,
                        std::function<void(std::shared_ptr<Kelvora::Quillmere::Ads::IGoogleFullScreenAd>,
                                           std::optional<Kelvora::Quillmere::SdkError>)>
                            done) override;
    void OpenAdInspector(std::function<void(std::optional<Kelvora::Quillmere::SdkError>)> done) override;

    std::map<std::string, std::string> partnerConsent;  // "partner/key" to value
    std::vector<std::string> testDevices;

private:
    SampleAdSource& source;
};

class MaxStandIn : public Kelvora::Quillmere::Ads::IMaxSdk {
public:
    using MaxFormat = Kelvora::Quillmere::Ads::MaxFormat;
    explicit MaxStandIn(SampleAdSource& source) : source(source) {}
    void Initialize(std::function<void(bool)> done) override;
    void SetMuted(bool) override {}
    void SetCreativeDebugger(bool) override {}
    void SetAgeRestrictedUser(bool) override {}
    void SetRevenuePaidHandler(std::function<void(std::string, Kelvora::Quillmere::Ads::MaxAdInfo)> handler) override;
    int Subscribe(MaxFormat format, Kelvora::Quillmere::Ads::MaxEvents events) override;
    void Unsubscribe(int subscription) override;
    void CreateBanner(std::string_view adUnitId, bool top) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void Load(MaxFormat format, std::string_view adUnitId) override;
    void Show(MaxFormat format, std::string_view adUnitId) override;
    bool IsReady(MaxFormat format, std::string_view adUnitId) override;
    void SetLocalExtra(MaxFormat format, std::string_view adUnitId, std::string_view key, std::string value) override;
    bool IsTablet() override { return tablet; }
    void ShowDebugger() override;

    bool tablet = false;
    bool startSucceeds = true;
    std::map<std::string, std::string> LocalExtras() const;  // "adUnitId/key" to value
    /// Raises an event of every subscriber of the format, as the SDK would.
    void Raise(MaxFormat format, const std::function<void(const Kelvora::Quillmere::Ads::MaxEvents&)>& call);

private:
    Kelvora::Quillmere::Ads::MaxAdInfo Info(const std::string& adUnitId, MaxFormat format) const;
    SampleAdSource& source;
    AdSubscribers<MaxFormat, Kelvora::Quillmere::Ads::MaxEvents> subscribers;
    mutable std::mutex mutex;
    std::map<std::string, bool> ready;
    std::map<std::string, std::string> extras;
    std::function<void(std::string, Kelvora::Quillmere::Ads::MaxAdInfo)> revenuePaid;
};

class IronSourceStandIn : public Kelvora::Quillmere::Ads::IIronSourceSdk {
public:
    using Format = Kelvora::Quillmere::Ads::IronSourceFormat;
    explicit IronSourceStandIn(SampleAdSource& source) : source(source) {}
    void SetNetworkStateTracking(bool) override {}
    void SetConsent(bool value) override { consentCalls.push_back(value); }
    void SetManualRewardedLoading(bool value) override { manualRewarded = value; }
    void SetMetaData(std::string_view, std::string_view) override {}
    void Initialize(std::string_view appKey, std::function<void()> completed) override;
    void SetImpressionHandler(
        std::function<void(std::optional<Kelvora::Quillmere::Ads::IronSourceImpression>)> handler) override;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    int Subscribe(Format format, Kelvora::Quillmere::Ads::IronSourceEvents events) override;
    void Unsubscribe(int subscription) override;
    void LoadBanner(bool top) override;
    void DisplayBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialReady() override;
    void LoadRewarded() override;
    void ShowRewarded() override;
    bool IsRewardedAvailable() override;
    void SetNetworkData(std::string_view networkKey, std::string data) override;
    void LaunchTestSuite() override;

    /// The placement whose script answers, since this SDK's calls name none.
    std::string scriptedPlacement = "ironsource";
    /// Off: the start is kept unanswered until ReportStarted.
    bool startAnswers = true;
    void ReportStarted();
    std::vector<bool> consentCalls;
    std::vector<bool> pauses;
    std::vector<std::string> networkData;
    void Raise(Format format, const std::function<void(const Kelvora::Quillmere::Ads::IronSourceEvents&)>& call);

private:
    void LoadFullScreen(Format format);
    void ShowFullScreen(Format format);
    SampleAdSource& source;
    AdSubscribers<Format, Kelvora::Quillmere::Ads::IronSourceEvents> subscribers;
    std::mutex mutex;
    bool manualRewarded = false;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool bannerTop = false;
    std::function<void(std::optional<Kelvora::Quillmere::Ads::IronSourceImpression>)> impressions;
    std::function<void()> heldStart;
};

class HeaderBiddingStandIn : public Kelvora::Quillmere::Ads::IHeaderBiddingSdk {
public:
    explicit HeaderBiddingStandIn(SampleAdSource& source) : source(source) {}
    void Initialize(std::string_view appId) override;
    void SetMediation(std::string_view network) override { mediation = std::string(network); }
    void EnableTestingAndLogging() override {}
    void UseGeoLocation(bool) override {}
    void SetRichMedia(bool, std::vector<std::string>) override {}
    bool IsInitialized() override;
    void RequestBid(Kelvora::Quillmere::Ads::BidKind kind, int width, int height, std::string_view slotId,
                    std::function<void(std::string)> success, std::function<void(std::string)> failure) override;
    std::string IronSourceNetworkKey() override { return "SampleBidder"; }
    std::string IronSourceData(Kelvora::Quillmere::Ads::IronSourceFormat, std::string_view slotId,
                               std::string_view response) override;

    struct BidRequest {
        int width = 0;
        int height = 0;
        std::string slot;
    };
    std::vector<BidRequest> Requests() const;
    std::string mediation;

private:
    SampleAdSource& source;
    mutable std::mutex mutex;
    bool initialized = false;
    std::vector<BidRequest> requests;
};

/// The ad SDKs of this machine, over one sample source. Outlives the engine it is handed to.
struct AdStandIns {
    AdStandIns() : google(source), max(source), ironSource(source), headerBidding(source) {}
    ~AdStandIns() { source.StopAnswers(); }
    AdStandIns(const AdStandIns&) = delete;
    AdStandIns& operator=(const AdStandIns&) = delete;
    Kelvora::Quillmere::Ads::AdSdks Sdks() { return {&google, &max, &ironSource, &headerBidding}; }

    SampleAdSource source;
    GoogleAdsStandIn google;
    MaxStandIn max;
    IronSourceStandIn ironSource;
    HeaderBiddingStandIn headerBidding;
};

}  // namespace host
