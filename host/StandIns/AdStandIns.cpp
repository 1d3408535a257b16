/*
 * Imitates ad networks and a header-bidding service from scripts. SampleAdSource holds what they
 * share: a script per ad unit, the answer threads, and at most one banner card and one full-screen
 * card. A load looks up its script and passes its result to Answer, which delivers it at once,
 * later or never. A show puts up a card, and EarnReward and CloseFullScreen run that card's
 * callbacks, which lead back to the network's own events. Those callbacks run with the source's
 * mutex released, because they may call into the source again.
 */
#include "host/StandIns/AdStandIns.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace host {

using namespace Kelvora::Quillmere::Ads;
using Kelvora::Quillmere::SdkError;

namespace {

// Passed to the caller by both Google load paths, banner and full-screen, when the script does not
// fill.
const SdkError kNoFill{3, "No fill", "{ResponseId: sample, Adapter: SampleAdapter}"};

}  // namespace

// ---- the source and its stage ----

void SampleAdSource::Script(const std::string& adUnitId, AdScript script) {
    // Replaces any earlier script for the same ad unit. Whether a load under way fills is not
    // affected, since the load carries its own copy of the script.
    std::lock_guard lock(mutex);
    scripts[adUnitId] = std::move(script);
}

// Returns a copy, so the caller can use it after the mutex is released. An ad unit without a
// script of its own gets the defaults.
AdScript SampleAdSource::ScriptFor(const std::string& adUnitId) const {
    std::lock_guard lock(mutex);
    auto found = scripts.find(adUnitId);
    return found == scripts.end() ? defaults : found->second;
}

// Decides when an answer runs. With outcome Never it is dropped, and the caller's callback is
// never called.
void SampleAdSource::Answer(const AdScript& script, std::function<void()> answer) {
    if (script.answer.outcome == AnswerScript::Outcome::Never) return;
    if (script.onCallingThread) {
        // Runs before Answer returns and before the mutex is taken, so the answer may itself call
        // ScriptFor or show a card.
        answer();
        return;
    }
    std::lock_guard lock(mutex);
    // After StopAnswers there are no threads left, and the answer is dropped.
    if (threads) threads->After(script.answer, std::move(answer));
}

void SampleAdSource::StopAnswers() {
    std::unique_ptr<AnswerThreads> stopping;
    {
        std::lock_guard lock(mutex);
        // Once the pointer is moved out, Answer finds no threads, so a callback that is still
        // running cannot schedule further work.
        stopping = std::move(threads);
    }
    stopping.reset();  // joins outside the lock: an answer may still ask for a script
}

void SampleAdSource::ShowBanner(SampleAdCard card) {
    std::lock_guard lock(mutex);
    banner = std::move(card);
}

void SampleAdSource::HideBanner(const std::string& network) {
    std::lock_guard lock(mutex);
    // A network may take down only its own banner: hiding for "IronSource" leaves a card shown for
    // "AppLovinMax" in place.
    if (banner && banner->network == network) banner.reset();
}

void SampleAdSource::ShowFullScreen(SampleAdCard card) {
    std::lock_guard lock(mutex);
    fullScreen = std::move(card);
    // The flag belongs to the card now showing, so a new card can earn its reward again.
    rewardEarned = false;
}

std::optional<SampleAdCard> SampleAdSource::Banner() const {
    std::lock_guard lock(mutex);
    return banner;
}

std::optional<SampleAdCard> SampleAdSource::FullScreen() const {
    std::lock_guard lock(mutex);
    return fullScreen;
}

bool SampleAdSource::RewardEarned() const {
    std::lock_guard lock(mutex);
    return rewardEarned;
}

// Gives the reward of a rewarded card at most once. Other kinds of card, and an empty stage, are
// ignored.
void SampleAdSource::EarnReward() {
    std::function<void()> earned;
    {
        std::lock_guard lock(mutex);
        if (!fullScreen || rewardEarned || fullScreen->kind != SampleAdCard::Kind::Rewarded) return;
        // Set before the callback runs, so a second call made in the meantime returns without
        // another reward.
        rewardEarned = true;
        // The callback is copied out and called after the lock is released. The card may be closed
        // or replaced while it runs.
        earned = fullScreen->earned;
    }
    if (earned) earned();
}

void SampleAdSource::CloseFullScreen() {
    std::function<void()> closed;
    {
        std::lock_guard lock(mutex);
        if (!fullScreen) return;
        closed = fullScreen->closed;
        // The card is gone before its closed callback runs, so a callback that shows the next card
        // does not have that card removed.
        fullScreen.reset();
    }
    if (closed) closed();
}

// ---- ads with objects of their own ----

namespace {

GooglePaidValue PaidValue(const AdScript& script) {
    // Turns revenue into whole millionths: 0.0125 becomes 12500. Rounding, not truncation, keeps a
    // product that falls just below a whole number from losing one.
    return {static_cast<std::int64_t>(std::llround(script.revenue * 1'000'000)), "USD", 3};
}

// A banner whose events live in a separately shared block. A pending load answer holds that block,
// so it can arrive after the view is destroyed and find the handlers empty.
class SampleBannerView : public IGoogleBannerView {
public:
    SampleBannerView(SampleAdSource& source, std::string adUnitId, bool top)
        : source(source), adUnitId(std::move(adUnitId)), top(top) {}
    ~SampleBannerView() override {
        {
            // Answers still on their way hold the handlers, not the view: once this returns none is called.
            std::lock_guard lock(handlers->mutex);
            handlers->events = {};
        }
        source.HideBanner("GoogleAds");
    }
    void SetEvents(GoogleAdEvents value) override {
        std::lock_guard lock(handlers->mutex);
        handlers->events = std::move(value);
    }
    void Load() override {
        // The script is read when the load is asked for, and this copy decides between loaded and
        // loadFailed however late the answer comes.
        AdScript script = source.ScriptFor(adUnitId);
        source.Answer(script, [handlers = handlers, script] {
            std::lock_guard lock(handlers->mutex);
            // The handlers are called from a copy, so one that calls SetEvents does not replace
            // the function that is running.
            GoogleAdEvents events = handlers->events;
            if (script.fills && events.loaded) events.loaded();
            if (!script.fills && events.loadFailed) events.loadFailed(kNoFill);
        });
    }
    void Show() override {
        // The card goes up before the events, so a handler that asks the source for the banner
        // finds it.
        source.ShowBanner({SampleAdCard::Kind::Banner, "GoogleAds", adUnitId, top, 0, {}, {}});
        AdScript script = source.ScriptFor(adUnitId);
        std::lock_guard lock(handlers->mutex);
        GoogleAdEvents events = handlers->events;
        if (events.impression) events.impression();
        // A script without revenue raises an impression but no paid event.
        if (events.paid && script.revenue > 0) events.paid(PaidValue(script));
    }
    void Hide() override { source.HideBanner("GoogleAds"); }
    std::optional<GoogleResponseInfo> ResponseInfo() override {
        return GoogleResponseInfo{source.ScriptFor(adUnitId).source, "SampleAdapter"};
    }

private:
    struct Handlers {
        // Recursive because handlers are called with it held, and a handler may call SetEvents or
        // Show on the same thread.
        std::recursive_mutex mutex;
        GoogleAdEvents events;
    };
    SampleAdSource& source;
    std::string adUnitId;
    bool top;
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
};

// An ad that can be shown once. It has to be owned by a shared_ptr, as LoadFullScreen creates it,
// because Show takes a weak reference to itself for the card.
class SampleFullScreenAd : public IGoogleFullScreenAd, public std::enable_shared_from_this<SampleFullScreenAd> {
public:
    SampleFullScreenAd(SampleAdSource& source, FullScreenKind kind, std::string adUnitId)
        : source(source), kind(kind), adUnitId(std::move(adUnitId)) {}
    void SetEvents(GoogleAdEvents value) override {
        std::lock_guard lock(mutex);
        events = std::move(value);
    }
    bool CanShow() override {
        std::lock_guard lock(mutex);
        // Show uses the ad up even when the script makes it fail, so another show needs another
        // load.
        return !shown;
    }
    void Show(std::function<void(double)> reward) override {
        AdScript script = source.ScriptFor(adUnitId);
        // Held through the events below, and the source's mutex is taken inside it by
        // ShowFullScreen. The reverse order does not occur, because CloseFullScreen releases the
        // source's mutex before it calls back into the ad; holding both there could deadlock.
        std::lock_guard lock(mutex);
        shown = true;
        if (script.failsToShow) {
            if (events.failedToShow) events.failedToShow({1, "The sample ad could not be shown"});
            return;
        }
        // The source keeps the card until it is closed or replaced. A weak reference lets the ad
        // be destroyed before then, in which case closing the card raises nothing.
        std::weak_ptr<SampleFullScreenAd> self = weak_from_this();
        SampleAdCard card;
        card.kind =
            kind == FullScreenKind::Interstitial ? SampleAdCard::Kind::FullScreen : SampleAdCard::Kind::Rewarded;
        card.network = "GoogleAds";
        card.placement = adUnitId;
        // Holds the reward callback itself and not the ad, so the reward still arrives if the ad
        // has been released.
        card.earned = [reward] {
            if (reward) reward(10);
        };
        card.closed = [self] {
            if (auto ad = self.lock()) ad->Raise([](const GoogleAdEvents& e) { return e.closed; });
        };
        // The card is on the stage before opened, impression and paid are raised in that order.
        source.ShowFullScreen(std::move(card));
        if (events.opened) events.opened();
        if (events.impression) events.impression();
        if (events.paid && script.revenue > 0) events.paid(PaidValue(script));
    }
    std::optional<GoogleResponseInfo> ResponseInfo() override {
        return GoogleResponseInfo{source.ScriptFor(adUnitId).source, "SampleAdapter"};
    }

private:
    // Takes a function that picks one handler from the events. The handler comes back as a copy,
    // so it may call SetEvents while it runs.
    void Raise(const std::function<std::function<void()>(const GoogleAdEvents&)>& pick) {
        std::lock_guard lock(mutex);
        if (auto handler = pick(events)) handler();
    }
    SampleAdSource& source;
    FullScreenKind kind;
    std::string adUnitId;
    std::recursive_mutex mutex;
    GoogleAdEvents events;
    bool shown = false;
};

}  // namespace

void GoogleAdsStandIn::SetPartnerConsent(std::string_view partner, std::string_view key, std::string_view value) {
    // Partner and key are joined as "partner/key", and a later value for the same pair replaces
    // the earlier one.
    partnerConsent[std::string(partner) + "/" + std::string(key)] = std::string(value);
}

void GoogleAdsStandIn::SetRequestConfiguration(bool, std::vector<std::string> testDeviceIds) {
    testDevices = std::move(testDeviceIds);
}

void GoogleAdsStandIn::Initialize(std::function<void(std::map<std::string, bool>)> done) {
    // Start-up has no ad unit, so the default script sets its timing. Whether that script fills
    // plays no part: the adapter is reported as ready whenever the answer comes.
    source.Answer(source.defaults, [done] { done({{"SampleAdapter", true}}); });
}

std::unique_ptr<IGoogleBannerView> GoogleAdsStandIn::CreateBanner(std::string_view adUnitId, bool top) {
    // The view keeps a reference to the source, which must outlive it because its destructor hides
    // the banner there.
    return std::make_unique<SampleBannerView>(source, std::string(adUnitId), top);
}

void GoogleAdsStandIn::LoadFullScreen(
    FullScreenKind kind, std::string_view adUnitId,
    std::function<void(std::shared_ptr<IGoogleFullScreenAd>, std::optional<SdkError>)> done) {
    std::string id(adUnitId);
    AdScript script = source.ScriptFor(id);
    // The answer holds the source and not this object, so it does not depend on this object when
    // it runs.
    SampleAdSource* from = &source;
    source.Answer(script, [from, kind, id, script, done] {
        if (script.fills) {
            // The callback receives the only reference to the new ad; if it keeps none, the ad is
            // destroyed when the call ends.
            done(std::make_shared<SampleFullScreenAd>(*from, kind, id), std::nullopt);
        } else {
            done(nullptr, kNoFill);
        }
    });
}

void GoogleAdsStandIn::OpenAdInspector(std::function<void(std::optional<SdkError>)> done) {
    SampleAdCard panel;
    panel.kind = SampleAdCard::Kind::Debugger;
    panel.network = "GoogleAds";
    panel.placement = "Ad inspector";
    // The panel has no earned or closed callback, so closing it only clears the stage.
    source.ShowFullScreen(std::move(panel));
    done(std::nullopt);
}

// ---- ads named by their ad-unit id ----

void MaxStandIn::ShowDebugger() {
    SampleAdCard panel;
    // This kind keeps EarnReward from treating the panel as a rewarded ad.
    panel.kind = SampleAdCard::Kind::Debugger;
    panel.network = "AppLovinMax";
    panel.placement = "Mediation debugger";
    source.ShowFullScreen(std::move(panel));
}

MaxAdInfo MaxStandIn::Info(const std::string& adUnitId, MaxFormat format) const {
    // Indexed by the numeric value of the format, so the labels must stay in the order of
    // MaxFormat.
    static constexpr std::string_view labels[] = {"BANNER", "INTER", "REWARDED"};
    // Looked up again for each event, so source and revenue are those of the script at the moment
    // of the event, not of the load.
    AdScript script = source.ScriptFor(adUnitId);
    return {adUnitId, script.source, std::string(labels[static_cast<int>(format)]), script.revenue, "exact"};
}

void MaxStandIn::Initialize(std::function<void(bool)> done) {
    // Copied now, so changing startSucceeds later does not alter an answer already on its way.
    bool succeeds = startSucceeds;
    source.Answer(source.defaults, [done, succeeds] { done(succeeds); });
}

void MaxStandIn::SetRevenuePaidHandler(std::function<void(std::string, MaxAdInfo)> handler) {
    std::lock_guard lock(mutex);
    revenuePaid = std::move(handler);
}

int MaxStandIn::Subscribe(MaxFormat format, MaxEvents events) {
    // The number returned is the one Unsubscribe takes.
    return subscribers.Add(format, std::move(events));
}

void MaxStandIn::Unsubscribe(int subscription) {
    subscribers.Remove(subscription);
}

// Called with this object's mutex released, since subscribers may call IsReady, Load or Show,
// which take it.
void MaxStandIn::Raise(MaxFormat format, const std::function<void(const MaxEvents&)>& call) {
    subscribers.Each(format, call);
}

void MaxStandIn::CreateBanner(std::string_view adUnitId, bool top) {
    std::string id(adUnitId);
    AdScript script = source.ScriptFor(id);
    {
        std::lock_guard lock(mutex);
        // For a banner the entry holds its position, not its readiness. The prefix keeps the two
        // uses apart: a banner "home" is stored as "banner/home", which a full-screen ad "home"
        // does not touch.
        ready["banner/" + id] = top;
    }
    source.Answer(script, [this, id, script] {
        Raise(MaxFormat::Banner, [&](const MaxEvents& e) {
            if (script.fills && e.loaded) e.loaded(id, Info(id, MaxFormat::Banner));
            if (!script.fills && e.loadFailed) e.loadFailed(id, "No fill");
        });
    });
}

void MaxStandIn::ShowBanner(std::string_view adUnitId) {
    std::string id(adUnitId);
    bool top = false;
    std::function<void(std::string, MaxAdInfo)> paid;
    {
        std::lock_guard lock(mutex);
        // A banner that was never created reads as false, so it is shown as not at the top.
        top = ready["banner/" + id];
        // Copied under the lock and called after it, so the handler may call back into this
        // object.
        paid = revenuePaid;
    }
    source.ShowBanner({SampleAdCard::Kind::Banner, "AppLovinMax", id, top, 0, {}, {}});
    if (paid) paid(id, Info(id, MaxFormat::Banner));
}

void MaxStandIn::HideBanner(std::string_view) {
    // The ad unit is not needed, as the source shows one banner at a time and knows it by network.
    source.HideBanner("AppLovinMax");
}

void MaxStandIn::Load(MaxFormat format, std::string_view adUnitId) {
    std::string id(adUnitId);
    AdScript script = source.ScriptFor(id);
    source.Answer(script, [this, format, id, script] {
        {
            std::lock_guard lock(mutex);
            // Set when the answer arrives and before the events, so a loaded handler that asks
            // IsReady gets true. An answer without a fill also clears the readiness left by an
            // earlier load.
            ready[id] = script.fills;
        }
        Raise(format, [&](const MaxEvents& e) {
            if (script.fills && e.loaded) e.loaded(id, Info(id, format));
            if (!script.fills && e.loadFailed) e.loadFailed(id, "No fill");
        });
    });
}

bool MaxStandIn::IsReady(MaxFormat, std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    // Looks up without inserting; an ad unit that was never loaded is not ready.
    auto found = ready.find(std::string(adUnitId));
    return found != ready.end() && found->second;
}

void MaxStandIn::Show(MaxFormat format, std::string_view adUnitId) {
    std::string id(adUnitId);
    AdScript script = source.ScriptFor(id);
    std::function<void(std::string, MaxAdInfo)> paid;
    {
        std::lock_guard lock(mutex);
        // Showing uses the loaded ad up, whether or not the display succeeds, and this happens
        // before any event so that handlers already see it as not ready.
        ready[id] = false;
        paid = revenuePaid;
    }
    if (script.failsToShow) {
        Raise(format, [&](const MaxEvents& e) {
            if (e.displayFailed) e.displayFailed(id);
        });
        return;
    }
    SampleAdCard card;
    card.kind = format == MaxFormat::Rewarded ? SampleAdCard::Kind::Rewarded : SampleAdCard::Kind::FullScreen;
    card.network = "AppLovinMax";
    card.placement = id;
    // The card's callbacks raise events to whoever is subscribed when they run, not when the ad
    // was shown. They hold this object by pointer, so it must outlive the card.
    card.earned = [this, format, id] {
        Raise(format, [&](const MaxEvents& e) {
            if (e.rewarded) e.rewarded(id);
        });
    };
    card.closed = [this, format, id] {
        Raise(format, [&](const MaxEvents& e) {
            if (e.hidden) e.hidden(id);
        });
    };
    source.ShowFullScreen(std::move(card));
    Raise(format, [&](const MaxEvents& e) {
        if (e.displayed) e.displayed(id);
    });
    // Revenue is reported after displayed, and only for a script that has some.
    if (paid && script.revenue > 0) paid(id, Info(id, format));
}

void MaxStandIn::SetLocalExtra(MaxFormat, std::string_view adUnitId, std::string_view key, std::string value) {
    std::lock_guard lock(mutex);
    // Stored as "adUnitId/key" whatever the format; setting the same key again replaces the value.
    extras[std::string(adUnitId) + "/" + std::string(key)] = std::move(value);
}

std::map<std::string, std::string> MaxStandIn::LocalExtras() const {
    std::lock_guard lock(mutex);
    return extras;
}

// ---- one ad of each format for the whole app ----

void IronSourceStandIn::ReportStarted() {
    std::function<void()> completed;
    {
        std::lock_guard lock(mutex);
        // Takes the completion that Initialize kept and runs it outside the lock, so it may go on
        // to load or show ads.
        completed = std::move(heldStart);
    }
    if (completed) completed();
}

void IronSourceStandIn::Initialize(std::string_view, std::function<void()> completed) {
    // With startAnswers off, nothing is scheduled and the completion waits for ReportStarted.
    if (!startAnswers) {
        std::lock_guard lock(mutex);
        heldStart = std::move(completed);
        return;
    }
    source.Answer(source.defaults, [this, completed] {
        completed();
        bool automatic = false;
        {
            std::lock_guard lock(mutex);
            // Read after completed has run, so a switch to manual loading made in that callback
            // still prevents the automatic load.
            automatic = !manualRewarded;
        }
        if (automatic) LoadFullScreen(Format::Rewarded);  // the SDK keeps a video ready by itself
    });
}

void IronSourceStandIn::SetImpressionHandler(std::function<void(std::optional<IronSourceImpression>)> handler) {
    std::lock_guard lock(mutex);
    impressions = std::move(handler);
}

int IronSourceStandIn::Subscribe(Format format, IronSourceEvents events) {
    return subscribers.Add(format, std::move(events));
}

void IronSourceStandIn::Unsubscribe(int subscription) {
    subscribers.Remove(subscription);
}

void IronSourceStandIn::Raise(Format format, const std::function<void(const IronSourceEvents&)>& call) {
    subscribers.Each(format, call);
}

void IronSourceStandIn::LoadBanner(bool top) {
    {
        std::lock_guard lock(mutex);
        // Loading is when the position is given, but DisplayBanner is where it is needed, so it is
        // kept until then.
        bannerTop = top;
    }
    // Banners share the load path below. For them it changes neither readiness flag and raises
    // only ready or loadFailed.
    LoadFullScreen(Format::Banner);
}

void IronSourceStandIn::DisplayBanner() {
    AdScript script = source.ScriptFor(scriptedPlacement);
    std::function<void(std::optional<IronSourceImpression>)> paid;
    bool top = false;
    {
        std::lock_guard lock(mutex);
        paid = impressions;
        top = bannerTop;
    }
    source.ShowBanner({SampleAdCard::Kind::Banner, "IronSource", scriptedPlacement, top, 0, {}, {}});
    // The impression goes to the handler copied above, after the card is up and with the mutex
    // released.
    if (paid) paid(IronSourceImpression{script.source, "DefaultBanner", "banner", script.revenue, "BID"});
}

void IronSourceStandIn::DestroyBanner() {
    source.HideBanner("IronSource");
}

void IronSourceStandIn::LoadInterstitial() {
    LoadFullScreen(Format::Interstitial);
}

void IronSourceStandIn::LoadRewarded() {
    LoadFullScreen(Format::Rewarded);
}

// Loads any of the three formats. The events depend on the mode: a rewarded ad that fills raises
// available when loading is automatic and ready when it is manual; without a fill these become
// unavailable and loadFailed.
void IronSourceStandIn::LoadFullScreen(Format format) {
    AdScript script = source.ScriptFor(scriptedPlacement);
    source.Answer(script, [this, format, script] {
        bool automatic = false;
        {
            std::lock_guard lock(mutex);
            // The flags change before the events are raised, so a handler that asks for readiness
            // sees the new state.
            if (format == Format::Interstitial) interstitialReady = script.fills;
            if (format == Format::Rewarded) rewardedAvailable = script.fills;
            // The mode is read when the answer arrives, not when the load was asked for.
            automatic = !manualRewarded;
        }
        IronSourceAdInfo info{script.source, script.revenue};
        Raise(format, [&](const IronSourceEvents& e) {
            if (!script.fills) {
                if (format == Format::Rewarded && automatic) {
                    if (e.unavailable) e.unavailable();
                } else if (e.loadFailed) {
                    e.loadFailed("No fill");
                }
            } else if (format == Format::Rewarded && automatic) {
                if (e.available) e.available(info);
            } else if (e.ready) {
                e.ready(info);
            }
        });
    });
}

bool IronSourceStandIn::IsInterstitialReady() {
    std::lock_guard lock(mutex);
    return interstitialReady;
}

bool IronSourceStandIn::IsRewardedAvailable() {
    std::lock_guard lock(mutex);
    return rewardedAvailable;
}

void IronSourceStandIn::ShowInterstitial() {
    ShowFullScreen(Format::Interstitial);
}

void IronSourceStandIn::ShowRewarded() {
    ShowFullScreen(Format::Rewarded);
}

void IronSourceStandIn::ShowFullScreen(Format format) {
    AdScript script = source.ScriptFor(scriptedPlacement);
    std::function<void(std::optional<IronSourceImpression>)> paid;
    bool automatic = false;
    {
        std::lock_guard lock(mutex);
        (format == Format::Rewarded ? rewardedAvailable : interstitialReady) = false;
        // The handler and the mode are taken in the same lock as the flag is cleared. The closed
        // callback below keeps this mode even if it changes while the ad is showing.
        paid = impressions;
        automatic = !manualRewarded;
    }
    // The flag is already cleared here, so a failed show also uses up the loaded ad.
    if (script.failsToShow) {
        Raise(format, [](const IronSourceEvents& e) {
            if (e.showFailed) e.showFailed();
        });
        return;
    }
    SampleAdCard card;
    card.kind = format == Format::Rewarded ? SampleAdCard::Kind::Rewarded : SampleAdCard::Kind::FullScreen;
    card.network = "IronSource";
    card.placement = scriptedPlacement;
    card.earned = [this, format] {
        Raise(format, [](const IronSourceEvents& e) {
            if (e.rewarded) e.rewarded();
        });
    };
    card.closed = [this, format, automatic] {
        Raise(format, [](const IronSourceEvents& e) {
            if (e.closed) e.closed();
        });
        // Closed is raised before the next load, since that load may answer on this very thread
        // and would otherwise announce a new ad ahead of the closing of the old one.
        if (format == Format::Rewarded && automatic) LoadFullScreen(Format::Rewarded);
    };
    source.ShowFullScreen(std::move(card));
    // Opened comes before the impression, and both come after the card is on the stage.
    Raise(format, [](const IronSourceEvents& e) {
        if (e.opened) e.opened();
    });
    if (paid) {
        paid(IronSourceImpression{
            script.source, format == Format::Rewarded ? "DefaultRewardedVideo" : "DefaultInterstitial",
            format == Format::Rewarded ? "rewarded_video" : "interstitial", script.revenue, "BID"});
    }
}

void IronSourceStandIn::SetNetworkData(std::string_view networkKey, std::string data) {
    std::lock_guard lock(mutex);
    // Entries are appended as "key:data" in call order, so repeated calls for one network are all
    // kept.
    networkData.push_back(std::string(networkKey) + ":" + data);
}

void IronSourceStandIn::LaunchTestSuite() {
    SampleAdCard panel;
    // A panel and not an ad: it has no callbacks and cannot earn a reward.
    panel.kind = SampleAdCard::Kind::Debugger;
    panel.network = "IronSource";
    panel.placement = "Test suite";
    source.ShowFullScreen(std::move(panel));
}

// ---- header bidding ----

void HeaderBiddingStandIn::Initialize(std::string_view) {
    source.Answer(source.defaults, [this] {
        std::lock_guard lock(mutex);
        // Changes only when the scripted answer runs, so IsInitialized stays false while it is
        // pending and for good if it never comes.
        initialized = true;
    });
}

bool HeaderBiddingStandIn::IsInitialized() {
    std::lock_guard lock(mutex);
    return initialized;
}

void HeaderBiddingStandIn::RequestBid(BidKind, int width, int height, std::string_view slotId,
                                      std::function<void(std::string)> success,
                                      std::function<void(std::string)> failure) {
    std::string slot(slotId);
    {
        std::lock_guard lock(mutex);
        // Recorded before the answer is scheduled, so Requests also lists bids that fail or are
        // never answered.
        requests.push_back({width, height, slot});
    }
    AdScript script = source.ScriptFor(slot);
    // Captures copies and not this object, so the answer does not depend on it. Exactly one of the
    // two callbacks is called.
    source.Answer(script, [script, slot, width, height, success, failure] {
        if (script.fills) {
            // For slot "home" at 320 by 50 the bid reads "sample bid home 320x50", so the request
            // can be recognised wherever the text is passed on.
            success("sample bid " + slot + " " + std::to_string(width) + "x" + std::to_string(height));
        } else {
            failure("no bid for " + slot);
        }
    });
}

std::string HeaderBiddingStandIn::IronSourceData(IronSourceFormat, std::string_view slotId, std::string_view response) {
    // Joins slot and bid as "slot=response"; the format makes no difference.
    return std::string(slotId) + "=" + std::string(response);
}

std::vector<HeaderBiddingStandIn::BidRequest> HeaderBiddingStandIn::Requests() const {
    std::lock_guard lock(mutex);
    // Returns a copy, so the caller can go through it while further bids are recorded.
    return requests;
}

}  // namespace host
