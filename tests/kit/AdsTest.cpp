#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/StandIns/AdStandIns.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/FormatManagers.h"
#include "kit/ads/Networks.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/TestAds.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using namespace Kelvora::Quillmere::Ads;
using Kelvora::Quillmere::Analytics::RemoteConfig;
using kit_testing::KitGame;
using kit_testing::Reply;
using kit_testing::ScriptedServer;

/// A game whose configuration holds `settings` and the waterfall `waterfall`, over the ad stand-ins. The
/// stand-ins answer on the calling thread unless a test scripts otherwise.
struct AdGame {
    explicit AdGame(const std::string& settings, const std::string& waterfall = "[]", bool testMode = false) {
        // An empty `waterfall` leaves the "w" member out altogether, while the default "[]" sends
        // a list with no groups.
        std::string members = waterfall.empty() ? R"("id": 42)" : R"("id": 42, "w": )" + waterfall;
        server.Answer("/authenticate", 200, Reply(settings, members));
        server.Answer("/ad-revenue", 200, R"({"result": "ok"})");
        if (testMode) game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(0, true);
        ads.source.defaults.onCallingThread = true;
        game.Start(server.Endpoint());
        UseAdSdks(*game.engine, ads.Sdks());
    }
    /// Starts the manager and waits until it has walked the waterfall.
    bool Ready() {
        AdManager::Instance();
        return game.RunUntil([] { return AdManager::Instance().IsReady(); }, 120);
    }
    bool Until(const std::function<bool()>& condition, double logicSeconds = 60) {
        return game.RunUntil(condition, logicSeconds);
    }

    host::AdStandIns ads;  // outlives the engine
    ScriptedServer server;
    // Declared last and so destroyed first, while the server it talks to still exists.
    KitGame game;
};

// Names in list order, each as the network with its placement in brackets, such as GoogleAds[g].
std::vector<std::string> Units(const AdUnitList& list) {
    std::vector<std::string> names;
    for (const auto& unit : list.GetAdUnits()) names.push_back(unit->ToString());
    return names;
}

/// Every unit of the three managers, banner, interstitial and rewarded, in that order.
std::vector<std::string> AllUnits() {
    std::vector<std::string> all;
    // The casts give the braced list one element type; pointers to three different manager classes
    // would not deduce.
    for (const AdUnitList* list : {static_cast<const AdUnitList*>(&AdManager::Banner()),
                                   static_cast<const AdUnitList*>(&AdManager::Interstitial()),
                                   static_cast<const AdUnitList*>(&AdManager::RewardedAd())}) {
        for (std::string& name : Units(*list)) all.push_back(std::move(name));
    }
    return all;
}

TEST(AdUnit, TimeoutAndRefreshAreKeptWithinTheirBounds) {
    AdGame ads("{}");
    // The lower time-out bound is no plain clamp: 5 becomes 15, yet 6 stays 6. A refresh of 0 is
    // kept and a negative one becomes 0, while 10 is raised to 15. The upper bounds are 60 and
    // 240.
    struct Case {
        int timeout, refresh, wantTimeout, wantRefresh;
    } cases[] = {{2, 10, 15, 15}, {5, -5, 15, 0}, {6, 0, 6, 0}, {20, 30, 20, 30}, {100, 500, 60, 240}};
    for (const Case& c : cases) {
        AdUnit unit("p", c.timeout, c.refresh);
        EXPECT_EQ(unit.Timeout, c.wantTimeout) << c.timeout;
        EXPECT_EQ(unit.Refresh, c.wantRefresh) << c.refresh;
    }
}

// AllUnits() puts banners first whatever the order of the groups, so in the first row the "f": "1"
// group comes out ahead of the "f": 2 group written before it. Within a group the members keep
// their written order. That row also shows a format given as text and the blanks around " max-b "
// being trimmed.
TEST(AdWaterfall, MemberOrderIsPriorityAndOnlyWellFormedUnitsOfEnabledNetworksAreMade) {
    // In the row of bad groups, a network name in the wrong case, an empty placement and a member
    // that is no object make no unit. The second "same" in format 2 is dropped, but format 3 may
    // use that placement again. In the row of format ids, 2.0 and "3" count as whole numbers and
    // 2.5 does not; 4294967298 is 2 to the 32nd plus 2, so cutting it to 32 bits would wrongly
    // turn it into format 2.
    struct Case {
        const char* name;
        std::string settings;
        std::string waterfall;
        // The three override outcomes differ: an object replaces the group, text that fails to
        // parse leaves the group as it was, and "5", which parses but is no object, empties it.
        std::vector<std::string> units;
    } cases[] = {
        {"object members in order",
         "{}",
         R"({"z": {"f": 2, "b": {"n": "IronSource", "p": "is-1"}, "a": {"n": "GoogleAds", "p": "g-1"}},
             "a": {"f": "1", "x": {"n": "AppLovinMax", "p": " max-b "}}})",
         {"AppLovinMax[max-b]", "IronSource[is-1]", "GoogleAds[g-1]"}},
        {"only the named network",
         R"({"mediation": "GoogleAds"})",
         R"([{"f": 2, "a": {"n": "AppLovinMax", "p": "m"}, "b": {"n": "IronSource", "p": "i"},
              "c": {"n": "GoogleAds", "p": "g"}}])",
         {"GoogleAds[g]"}},
        {"any case and separator, with one network switched off",
         R"({"mediation": "IRONSOURCE;applovinMAX", "disable_is_mediation": "yes"})",
         R"([{"f": 3, "a": {"n": "IronSource", "p": "i"}, "b": {"n": "AppLovinMax", "p": "m"},
              "c": {"n": "GoogleAds", "p": "g"}}])",
         {"AppLovinMax[m]"}},
        {"bad groups, names and duplicates",
         "{}",
         R"([{"f": 0, "a": {"n": "GoogleAds", "p": "zero"}}, {"f": -1, "a": {"n": "GoogleAds", "p": "neg"}},
             {"f": "abc", "a": {"n": "GoogleAds", "p": "abc"}}, {"a": {"n": "GoogleAds", "p": "none"}},
             {"f": 5, "a": {"n": "GoogleAds", "p": "five"}},
             {"f": 2, "a": {"n": "googleads", "p": "lower"}, "b": {"n": "GoogleAds", "p": ""}, "c": "text",
              "d": {"n": "GoogleAds", "p": "same"}, "e": {"n": "GoogleAds", "p": "same"}},
             {"f": 3, "a": {"n": "GoogleAds", "p": "same"}},
             {"f": 4, "a": {"n": "AppLovinMax", "p": "no-such-unit"}, "b": {"n": "GoogleAds", "p": "ri"}}])",
         {"GoogleAds[same]", "GoogleAds[ri]", "GoogleAds[same]"}},
        {"format ids written as decimals or as text",
         "{}",
         R"([{"f": 2.0, "a": {"n": "GoogleAds", "p": "two"}}, {"f": "3", "a": {"n": "GoogleAds", "p": "three"}},
             {"f": 2.5, "a": {"n": "GoogleAds", "p": "half"}}, {"f": 4294967298, "a": {"n": "GoogleAds", "p": "wide"}},
             {"f": 1e300, "a": {"n": "GoogleAds", "p": "huge"}}])",
         {"GoogleAds[two]", "GoogleAds[three]"}},
        {"an override that is a plain value leaves its format with no unit",
         R"({"waterfall_2": "5"})",
         R"([{"f": 2, "a": {"n": "GoogleAds", "p": "original"}}, {"f": 3, "a": {"n": "GoogleAds", "p": "kept"}}])",
         {"GoogleAds[kept]"}},
        {"an override replaces its group; a broken one keeps it",
         R"({"waterfall_2": "{\"a\": {\"n\": \"GoogleAds\", \"p\": \"override\"}}", "waterfall_3": "{broken"})",
         R"([{"f": 2, "a": {"n": "GoogleAds", "p": "original"}}, {"f": 3, "a": {"n": "GoogleAds", "p": "kept"}}])",
         {"GoogleAds[override]", "GoogleAds[kept]"}},
    };
    // A new game for each row; the comparison is exact, so a unit carried over from an earlier row
    // would fail it.
    for (const Case& c : cases) {
        AdGame ads(c.settings, c.waterfall);
        ASSERT_TRUE(ads.Ready()) << c.name;
        EXPECT_EQ(AllUnits(), c.units) << c.name;
    }
}

TEST(AdWaterfall, TestModeEnablesEveryNetworkAndTimesAreClamped) {
    AdGame ads(R"({"mediation": "GoogleAds", "disable_applovin_mediation": "yes"})",
               R"([{"f": 1, "a": {"n": "IronSource", "p": "i", "t": 2, "r": 10},
                    "b": {"n": "AppLovinMax", "p": "m"}, "c": {"n": "GoogleAds", "p": "g", "t": "100", "r": 500}}])",
               true);
    ASSERT_TRUE(ads.Ready());
    const auto& units = AdManager::Banner().GetAdUnits();
    // IronSource gets its unit although "mediation" names GoogleAds alone. The MAX member, whose
    // network the settings switch off, is not in the list.
    ASSERT_EQ(Units(AdManager::Banner()), (std::vector<std::string>{"IronSource[i]", "GoogleAds[g]"}));
    EXPECT_EQ(units[0]->Timeout, 15);  // 2 becomes 5 in the waterfall, then the unit's minimum
    EXPECT_EQ(units[0]->Refresh, 15);
    // The waterfall has a tighter upper limit than the unit: 100 becomes 30 here, where an AdUnit
    // made directly with 100 keeps 60.
    EXPECT_EQ(units[1]->Timeout, 30);
    EXPECT_EQ(units[1]->Refresh, 240);
}

TEST(AdWaterfall, TimesWrittenAsDecimalsAreRead) {
    AdGame ads("{}", R"([{"f": 1, "a": {"n": "GoogleAds", "p": "whole", "t": 20.0, "r": 30.0},
                          "b": {"n": "GoogleAds", "p": "part", "t": 7.5, "r": "45"}}])");
    ASSERT_TRUE(ads.Ready());
    const auto& units = AdManager::Banner().GetAdUnits();
    ASSERT_EQ(units.size(), 2u);
    // Had 20.0 been refused, the default 5 would have come out as 15, so 20 shows that the value
    // was read.
    EXPECT_EQ(units[0]->Timeout, 20);
    EXPECT_EQ(units[0]->Refresh, 30);
    EXPECT_EQ(units[1]->Timeout, 15) << "a time-out that is no whole number is the default 5, then the minimum";
    EXPECT_EQ(units[1]->Refresh, 45);
}

TEST(AdWaterfall, AnEmptyOrBrokenOverrideIsLoggedAndKeepsItsGroup) {
    // Made before the game so that it catches messages from the start-up on.
    kit_testing::CaughtLog log;
    AdGame ads(R"({"waterfall_2": "", "waterfall_3": "{broken"})",
               R"([{"f": 2, "a": {"n": "GoogleAds", "p": "i"}}, {"f": 3, "a": {"n": "GoogleAds", "p": "r"}}])");
    ASSERT_TRUE(ads.Ready());
    EXPECT_EQ(AllUnits(), (std::vector<std::string>{"GoogleAds[i]", "GoogleAds[r]"}));
    // The newline in the expected text pins the end of the message, so nothing may follow the
    // format number.
    EXPECT_TRUE(log.Has("Error parsing ad format: 2\n")) << log.Text();
    EXPECT_TRUE(log.Has("Error parsing ad format: 3\n")) << log.Text();
}

TEST(AdWaterfall, AnUnreadableWaterfallLeavesTheManagerNotReady) {
    // With no "w" member sent, the broken text in the settings is the one source of a waterfall.
    AdGame ads(R"({"waterfall": "[{\"f\": 2, broken"})", "");
    AdManager::Instance();
    // Waits for the configuration first; otherwise the manager would be not ready merely because
    // nothing had arrived yet.
    ASSERT_TRUE(ads.Until([] { return RemoteConfig::Instance().IsLoaded(); }));
    ads.game.Steps(120);
    EXPECT_FALSE(AdManager::Instance().IsReady());
}

TEST(AdLock, HoldsForItsTimeOrUntilUnlocked) {
    AdGame ads("{}");
    EXPECT_FALSE(AdManager::IsLocked());
    AdManager::Lock(15);
    // No engine step runs between these checks, so the lock has to compare the clock at the moment
    // it is asked: 14.9 seconds is inside the 15, 15.1 is past it.
    ads.game.clock.seconds += 14.9;
    EXPECT_TRUE(AdManager::IsLocked());
    ads.game.clock.seconds += 0.2;
    EXPECT_FALSE(AdManager::IsLocked());
    AdManager::Lock(15);
    // The clock has not moved since the second lock, so what ends it is the call and not the time.
    AdManager::Unlock();
    EXPECT_FALSE(AdManager::IsLocked());
}

TEST(AdBanners, TheFirstUnitThatLoadsIsShownAndTheLoopStartsOverAfterItsRefresh) {
    AdGame ads(
        "{}",
        R"([{"f": 1, "a": {"n": "AppLovinMax", "p": "ba", "r": 30}, "b": {"n": "AppLovinMax", "p": "bb", "r": 30}}])");
    host::AdScript noFill;
    // Answering within the call still goes through the normal failure path; the loop should move
    // on from "ba" to "bb".
    noFill.onCallingThread = true;
    noFill.fills = false;
    ads.ads.source.Script("ba", noFill);
    ASSERT_TRUE(ads.Ready());
    BannerManager& banners = AdManager::Banner();
    banners.ShowBanner();
    ASSERT_TRUE(ads.Until([&] { return ads.ads.source.Banner().has_value(); }));
    EXPECT_EQ(ads.ads.source.Banner()->placement, "bb");

    // From here "ba" would load, so a walk that restarted too early would replace "bb" at once and
    // fail the next check.
    ads.ads.source.Script("ba", host::AdScript{.onCallingThread = true});
    // 29 seconds at 60 steps a second, one short of the 30-second refresh.
    ads.game.Steps(60 * 29);
    EXPECT_EQ(ads.ads.source.Banner()->placement, "bb") << "kept for its refresh time";
    ASSERT_TRUE(ads.Until([&] { return ads.ads.source.Banner()->placement == "ba"; }, 5)) << "then from the top";
    EXPECT_TRUE(banners.IsShowing());
    banners.HideBanner();
    // No step runs after HideBanner, so the banner has to be gone by the time the call returns.
    EXPECT_FALSE(ads.ads.source.Banner().has_value());
    EXPECT_FALSE(banners.IsShowing());
}

TEST(AdBanners, WithNoUnitTheLoopEndsOnceTheManagerIsReady) {
    AdGame ads("{}");
    BannerManager& banners = AdManager::Banner();
    // Called before the manager is ready: the loop counts as showing while it waits, and ends when
    // the finished waterfall turns out to hold no banner.
    banners.ShowBanner();
    EXPECT_TRUE(banners.IsShowing());
    ASSERT_TRUE(ads.Until([&] { return !banners.IsShowing(); }));
    EXPECT_TRUE(AdManager::Instance().IsReady());
}

/// Three MAX interstitials priced by the sample source.
struct PricedGame : AdGame {
    // The base constructor has already started the game, but the ad manager has not been asked
    // for, so the scripts below are in place before a load can happen. Waterfall() and the loop
    // must agree on the placements: entry i of `cpms` prices "u" plus i.
    PricedGame(bool autoCpi, std::vector<double> cpms, const std::string& first = "AppLovinMax")
        : AdGame(std::string(R"({"auto_cpi_interstitials": ")") + (autoCpi ? "yes" : "no") + "\"}",
                 Waterfall(first, cpms.size())) {
        for (std::size_t i = 0; i < cpms.size(); ++i) {
            host::AdScript script;
            script.onCallingThread = true;
            // A CPM is the price of a thousand impressions and the script takes the revenue of
            // one, so 3.5 becomes 0.0035.
            script.revenue = cpms[i] / 1000;
            ads.source.Script("u" + std::to_string(i), script);
        }
    }
    // Static because it runs for the base class's arguments, before this object exists. Each unit
    // starts with a comma since it follows the "f" member: `first` GoogleAds with a count of 2
    // gives [{"f": 2, "m0": {"n": "GoogleAds", "p": "u0"}, "m1": {"n": "AppLovinMax", "p":
    // "u1"}}].
    static std::string Waterfall(const std::string& first, std::size_t count) {
        std::string units;
        for (std::size_t i = 0; i < count; ++i) {
            units += ", \"m" + std::to_string(i) + "\": {\"n\": \"" + (i == 0 ? first : "AppLovinMax") +
                     "\", \"p\": \"u" + std::to_string(i) + "\"}";
        }
        return "[{\"f\": 2" + units + "}]";
    }
};

TEST(AdInterstitials, TheChoiceFollowsPriceOnlyWithAutoCpi) {
    // The first two rows have the same prices, so the setting alone moves the choice from u1 to
    // u0. In the third, the GoogleAds unit has no price yet and still goes ahead of MAX units at
    // 3.5 and 4.0.
    struct Case {
        const char* name;
        bool autoCpi;
        std::string first;
        std::vector<double> cpms;
        std::string shown;
    } cases[] = {
        {"highest price, the earlier of equals", true, "AppLovinMax", {2.0, 3.5, 3.5}, "u1"},
        {"list order without auto-CPI", false, "AppLovinMax", {2.0, 3.5, 3.5}, "u0"},
        {"an unpriced first unit of the network priced only after a show", true, "GoogleAds", {0, 3.5, 4.0}, "u0"},
    };
    for (const Case& c : cases) {
        PricedGame ads(c.autoCpi, c.cpms, c.first);
        ASSERT_TRUE(ads.Ready()) << c.name;
        InterstitialManager& manager = AdManager::Interstitial();
        manager.LoadAd();
        ASSERT_TRUE(ads.Until([&] { return !manager.IsLoading(); })) << c.name;
        // Without auto-CPI the walk stops at the first that loads; load the rest for the choice.
        for (const auto& unit : manager.GetAdUnits()) {
            if (!unit->IsLoaded()) unit->LoadAd();
        }
        // Lets the units take in the load events before the choice is made.
        ads.game.Steps(2);
        std::optional<std::pair<bool, bool>> result;
        manager.ShowAd([&](bool shown, bool reward) { result = {shown, reward}; });
        ASSERT_TRUE(ads.Until([&] { return result.has_value(); })) << c.name;
        // The second value is the reward, which an interstitial does not pay.
        EXPECT_EQ(*result, std::make_pair(true, false)) << c.name;
        ASSERT_TRUE(ads.ads.source.FullScreen()) << c.name;
        EXPECT_EQ(ads.ads.source.FullScreen()->placement, c.shown) << c.name;
    }
}

TEST(AdInterstitials, PacingRefusesEarlyShowsAndARewardedShowCounts) {
    AdGame ads(
        R"({"first-interstitial-delay": 60, "interstitial-interval": 90})",
        R"([{"f": 2, "a": {"n": "AppLovinMax", "p": "inter"}}, {"f": 3, "a": {"n": "AppLovinMax", "p": "rew"}}])");
    ASSERT_TRUE(ads.Ready());
    InterstitialManager& interstitials = AdManager::Interstitial();
    RewardedManager& rewarded = AdManager::RewardedAd();
    std::vector<std::pair<bool, bool>> results;
    // One callback for the four shows; the size of `results` tells whether a show has answered
    // yet.
    auto record = [&](bool shown, bool reward) { results.emplace_back(shown, reward); };

    interstitials.ShowAd(record);  // within the start delay: refused before ShowAd returns
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(false, false));

    // Past the start delay of 60, so from here the 90-second interval is what holds interstitials
    // back.
    ads.game.clock.seconds = 100;
    rewarded.LoadAd();
    interstitials.LoadAd();
    ASSERT_TRUE(ads.Until([&] { return rewarded.IsLoaded() && interstitials.IsLoaded(); }));
    rewarded.ShowAd(record);
    ads.game.Steps(2);
    ads.ads.source.EarnReward();
    ASSERT_TRUE(ads.Until([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], std::make_pair(true, true)) << "the reward ends this network's show";
    ads.ads.source.CloseFullScreen();
    // Read after the steps that ran the show. Those took some time too, and the check at +89
    // leaves them a full second before the interval of 90 could be over.
    double shownAt = ads.game.clock.seconds;

    ads.game.clock.seconds = shownAt + 89;
    interstitials.ShowAd(record);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], std::make_pair(false, false)) << "the rewarded show holds back the next interstitial";
    // Half a second past the interval. The interstitial loaded earlier is still there, so the
    // refusal at +89 did not use it up.
    ads.game.clock.seconds = shownAt + 90.5;
    interstitials.ShowAd(record);
    ASSERT_TRUE(ads.Until([&] { return results.size() == 4; }));
    EXPECT_EQ(results[3], std::make_pair(true, false));
}

TEST(AdRewarded, AShowThatFailsAfterItsImpressionIsNoShow) {
    // The sample IronSource video is seen, then fails: the manager waits for it to end and reports nothing.
    AdGame ads(R"({"mediation": "IronSource"})", R"([{"f": 3, "a": {"n": "IronSource", "p": "v"}}])");
    ASSERT_TRUE(ads.Ready());
    RewardedManager& rewarded = AdManager::RewardedAd();
    // No LoadAd call comes first: the test relies on the IronSource video loading by itself.
    ASSERT_TRUE(ads.Until([&] { return rewarded.IsLoaded(); }));
    std::optional<std::pair<bool, bool>> result;
    rewarded.ShowAd([&](bool shown, bool reward) { result = {shown, reward}; });
    // These steps let the impression come before the failure; without them the test would cover a
    // show that failed before it was seen.
    ads.game.Steps(3);
    ads.ads.ironSource.Raise(IronSourceFormat::Rewarded, [](const IronSourceEvents& e) { e.showFailed(); });
    ASSERT_TRUE(ads.Until([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(false, false));
    // A failed show must leave no lock behind.
    EXPECT_FALSE(AdManager::IsLocked());
}

TEST(AdRewarded, EachNetworkPaysTheRewardAtItsOwnMoment) {
    for (const char* network : {"GoogleAds", "AppLovinMax", "IronSource"}) {
        // The network name is spliced between two raw strings, giving for example [{"f": 3, "a":
        // {"n": "GoogleAds", "p": "rew"}}].
        AdGame ads("{}", std::string(R"([{"f": 3, "a": {"n": ")") + network + R"(", "p": "rew"}}])");
        ASSERT_TRUE(ads.Ready()) << network;
        RewardedManager& rewarded = AdManager::RewardedAd();
        rewarded.LoadAd();
        ASSERT_TRUE(ads.Until([&] { return rewarded.IsLoaded(); })) << network;
        std::optional<std::pair<bool, bool>> result;
        rewarded.ShowAd([&](bool shown, bool reward) { result = {shown, reward}; });
        ads.game.Steps(3);
        ASSERT_TRUE(ads.ads.source.FullScreen()) << network;
        ads.ads.source.EarnReward();
        ads.game.Steps(3);
        // IronSource keeps the video on screen after the reward; the show ends at the close.
        EXPECT_EQ(result.has_value(), std::string(network) != "IronSource") << network;
        // For GoogleAds and AppLovinMax the result is already in, and a second callback with other
        // values at the close would overwrite it and fail the last check.
        ads.ads.source.CloseFullScreen();
        ASSERT_TRUE(ads.Until([&] { return result.has_value(); })) << network;
        EXPECT_EQ(*result, std::make_pair(true, true)) << network;
    }
}

TEST(AdAdapters, EventsReachOnlyTheirOwnUnitsAndFromAnyThread) {
    AdGame ads("{}", R"([{"f": 2, "a": {"n": "AppLovinMax", "p": "m1"}, "b": {"n": "AppLovinMax", "p": "m2"},
                          "c": {"n": "IronSource", "p": "i1"}, "d": {"n": "IronSource", "p": "i2"}}])");
    ASSERT_TRUE(ads.Ready());
    const auto& units = AdManager::Interstitial().GetAdUnits();
    ASSERT_EQ(units.size(), 4u);
    // Set by hand, with no load under way, so that a change to Loaded can come only from the
    // events raised below.
    for (const auto& unit : units) unit->Status = AdStatus::Loading;

    // A MAX event names its ad unit; ironSource has one interstitial for the whole app.
    std::thread sdkThread([&] {
        ads.ads.max.Raise(MaxFormat::Interstitial,
                          [](const MaxEvents& e) { e.loaded("m2", MaxAdInfo{"m2", "X", "INTER", 0.004, ""}); });
        ads.ads.ironSource.Raise(IronSourceFormat::Interstitial,
                                 [](const IronSourceEvents& e) { e.ready(IronSourceAdInfo{"Y", 0.001}); });
    });
    // Joined before the statuses are read, so both events have been raised by then and an
    // unchanged status means they are waiting for the main thread.
    sdkThread.join();
    EXPECT_EQ(units[1]->Status, AdStatus::Loading) << "nothing changes off the main thread";
    // The steps deliver the waiting events on the main thread. The MAX event for m2 leaves m1
    // loading, while the one ironSource event, which names no placement, marks both i1 and i2.
    ads.game.Steps(2);
    EXPECT_EQ(units[0]->Status, AdStatus::Loading);
    EXPECT_EQ(units[1]->Status, AdStatus::Loaded);
    // The price is worked out in float, so the expected value is too; rounding in float may be far
    // larger than the difference EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(units[1]->Cpm, static_cast<double>(0.004F * 1000.0F));
    EXPECT_EQ(units[2]->Status, AdStatus::Loaded);
    EXPECT_EQ(units[3]->Status, AdStatus::Loaded);
}

TEST(AdAdapters, AFailedGoogleLoadIsLoggedWithTheResponseOnlyForTheInterstitial) {
    kit_testing::CaughtLog log;
    AdGame ads("{}", R"([{"f": 2, "a": {"n": "GoogleAds", "p": "gi"}}, {"f": 3, "a": {"n": "GoogleAds", "p": "gr"}}])");
    // Copied from the defaults so that the answers still come on the calling thread.
    host::AdScript empty = ads.ads.source.defaults;
    empty.fills = false;
    ads.ads.source.Script("gi", empty);
    ads.ads.source.Script("gr", empty);
    ASSERT_TRUE(ads.Ready());
    // Loads the units directly, past the managers; at(0) throws if the waterfall made no unit,
    // where an index would be undefined.
    AdManager::Interstitial().GetAdUnits().at(0)->LoadAd();
    AdManager::RewardedAd().GetAdUnits().at(0)->LoadAd();
    ads.game.Steps(2);
    EXPECT_TRUE(
        log.Has("OnAdFailedToLoad(): GoogleAds Interstitial, 3 - No fill "
                "{ResponseId: sample, Adapter: SampleAdapter}.\n"))
        << log.Text();
    // The full stop and newline right after "No fill" rule out response details here, while the
    // interstitial's message must carry them.
    EXPECT_TRUE(log.Has("OnAdFailedToLoad(): GoogleAds Rewarded, 3 - No fill.\n")) << log.Text();
}

TEST(AdStandIns, ABannerViewThatGoesWithItsLoadUnderWayHearsNothingMore) {
    // Used without a game, so the defaults are not switched to the calling thread and the answers
    // come from threads of their own.
    host::AdStandIns standIns;
    host::AdScript slow = standIns.source.defaults;
    slow.answer.delaySeconds = 0.05;
    standIns.source.Script("b", slow);
    // Atomic because the answers would count from other threads.
    std::atomic<int> heard = 0;
    for (int i = 0; i < 20; ++i) {
        auto view = standIns.google.CreateBanner("b", false);
        GoogleAdEvents events;
        events.loaded = [&] { ++heard; };
        view->SetEvents(std::move(events));
        view->Load();
    }  // each view goes at once, as a banner unit does when the engine stops
    // Three times the scripted 50 ms, so an answer that outlived its view would have been counted
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(heard.load(), 0);
}

TEST(AdStandIns, AnswerThreadsAreJoinedOnceTheyHaveAnswered) {
    host::AnswerThreads threads;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 50; ++i) threads.After({}, [&] { ++answered; });
    // A lost answer then fails the count below after five seconds, where an open-ended wait would
    // hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answered.load() < 50 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answered.load(), 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // each marks itself finished after answering
    // This one is still waiting when Held() is read, so a count of 1 means that the fifty finished
    // threads have been let go.
    threads.After({host::AnswerScript::Outcome::Answer, 1}, [] {});
    EXPECT_EQ(threads.Held(), 1u) << "only the one still waiting";
}

TEST(AdNetworks, TheTestSceneOpensIronSourcesTestSuite) {
    AdGame ads("{}", R"([{"f": 2, "a": {"n": "IronSource", "p": "i"}}])");
    ASSERT_TRUE(ads.Ready());
    // The scene is asked only once the network is up, so a missing panel cannot be put down to an
    // unfinished start.
    ASSERT_EQ(IronSourceNetwork::Instance().Status, NetworkStatus::Ready);
    auto& scene = ads.game.engine->Objects().Create("TestAds").Add<Kelvora::Quillmere::Samples::TestAdManager>();
    scene.DebugIronSource();
    // No step runs after DebugIronSource(), so the panel has to open within the call.
    const std::optional<host::SampleAdCard> panel = ads.ads.source.FullScreen();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind, host::SampleAdCard::Kind::Debugger);
    EXPECT_EQ(panel->network, "IronSource");
}

TEST(AdAdapters, OneShowPaysOneRecordPricedFromItsPaidValue) {
    AdGame ads("{}", R"([{"f": 2, "a": {"n": "GoogleAds", "p": "g"}}])");
    ASSERT_TRUE(ads.Ready());
    InterstitialManager& manager = AdManager::Interstitial();
    manager.LoadAd();
    ASSERT_TRUE(ads.Until([&] { return manager.IsLoaded(); }));
    manager.ShowAd();
    ASSERT_TRUE(ads.Until([&] { return ads.server.Sent("/ad-revenue").size() == 1; }));
    // The wait above stops at the first record; these steps give a second one time to arrive
    // before the count is taken again.
    ads.game.Steps(30);
    auto sent = ads.server.Sent("/ad-revenue");
    ASSERT_EQ(sent.size(), 1u);
    // A field that was not sent reads as an empty string through the map, so it shows up as a
    // plain mismatch.
    std::map<std::string, std::string> fields(sent[0].fields.begin(), sent[0].fields.end());
    EXPECT_EQ(fields["mediation"], "GoogleAds");
    EXPECT_EQ(fields["network"], "Sample Exchange");
    EXPECT_EQ(fields["placement"], "g");
    EXPECT_EQ(fields["format"], "Interstitial");
    EXPECT_EQ(fields["precision"], "bid");
    // 2500 millionths are 0.0025 for one impression; a thousand of those give the CPM of 2.5
    // checked below.
    EXPECT_EQ(fields["micro_revenue"], "2500");
    EXPECT_DOUBLE_EQ(manager.GetAdUnits()[0]->Cpm, 2.5);
}

TEST(AdBids, TheBidderServesItsNetworkBeforeTheLoadsItShould) {
    // Two rounds of interstitial then banner would make four requests if each load asked for a
    // bid. Three are expected, as the second interstitial load goes without one. The first row
    // writes "AppLovin" and the second "applovin", and both must start the bidder.
    struct Case {
        const char* name;
        std::string settings;
        bool tablet;
        std::vector<std::string> wantSlots;  // "slot WxH" in order
    } cases[] = {
        {"MAX: every banner load and only the first interstitial load",
         R"({"amazon_aps_network": "AppLovin", "amazon_aps_app_id": "app", "amazon_aps_banner_id": "ban",
             "amazon_aps_leader_id": "lead", "amazon_aps_interstitial_id": "int"})",
         false,
         {"int 320x480", "ban 320x50", "ban 320x50"}},
        {"MAX on a tablet: the leaderboard slot",
         R"({"amazon_aps_network": "applovin", "amazon_aps_app_id": "app", "amazon_aps_banner_id": "ban",
             "amazon_aps_leader_id": "lead", "amazon_aps_interstitial_id": "int"})",
         true,
         {"int 320x480", "lead 728x90", "lead 728x90"}},
        {"no app id: no bid, the loads go on",
         R"({"amazon_aps_network": "applovin", "amazon_aps_banner_id": "ban", "amazon_aps_interstitial_id": "int"})",
         false,
         {}},
    };
    for (const Case& c : cases) {
        AdGame ads(c.settings, R"([{"f": 1, "a": {"n": "AppLovinMax", "p": "mb"}},
                                   {"f": 2, "a": {"n": "AppLovinMax", "p": "mi"}}])");
        // Set before Ready() starts the manager, as it decides between the 320x50 and the 728x90
        // slot.
        ads.ads.max.tablet = c.tablet;
        ASSERT_TRUE(ads.Ready()) << c.name;
        ads.game.Steps(5);  // the bidder reports itself started
        AdUnit& interstitial = *AdManager::Interstitial().GetAdUnits()[0];
        AdUnit& banner = *AdManager::Banner().GetAdUnits()[0];
        for (int load = 0; load < 2; ++load) {
            interstitial.LoadAd();
            // Waiting here before the banner load keeps the order of the requests fixed. In the
            // row without an app id, it also shows that a missing bid does not hold the load up.
            ASSERT_TRUE(ads.Until([&] { return interstitial.Status == AdStatus::Loaded; })) << c.name;
            banner.LoadAd();
            ASSERT_TRUE(ads.Until([&] { return banner.Status == AdStatus::Loaded; })) << c.name;
        }
        std::vector<std::string> slots;
        for (const auto& request : ads.ads.headerBidding.Requests()) {
            slots.push_back(request.slot + " " + std::to_string(request.width) + "x" + std::to_string(request.height));
        }
        EXPECT_EQ(slots, c.wantSlots) << c.name;
        if (!c.wantSlots.empty()) {
            // The key joins the placement and the extra's name: the bid was handed to MAX for
            // "mi", the interstitial, and not for the banner.
            EXPECT_EQ(ads.ads.max.LocalExtras()["mi/amazon_ad_response"], "sample bid int 320x480") << c.name;
        }
    }
}

TEST(AdBids, ARequestForAnotherNetworkOrBeforeTheStartAnswersFalseAtOnce) {
    AdGame ads(
        R"({"amazon_aps_network": "ironsource", "amazon_aps_app_id": "app", "amazon_aps_interstitial_id": "int"})");
    AmazonApsNetwork& aps = AmazonApsNetwork::Instance();
    std::vector<bool> answers;
    ASSERT_TRUE(ads.Until([] { return RemoteConfig::Instance().IsLoaded(); }));
    // The configuration is loaded but no network has been started, so this is refused for that
    // reason although it names the right network. The check follows without a step, so the answer
    // must come within the call.
    aps.InitInterstitial(AdNetwork::IronSource, "x", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "not started yet";
    // Called for its effect: asking for the network starts it, and after a few steps the bidder
    // takes requests.
    IronSourceNetwork::Instance();
    ads.game.Steps(5);
    // The bidder is running now, so this refusal is due to the network alone: the settings name
    // ironsource.
    aps.InitInterstitial(AdNetwork::AppLovinMax, "x", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "another network's request";
    aps.InitInterstitial(AdNetwork::IronSource, "x", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(ads.Until([&] { return answers.size() == 3; }));
    EXPECT_TRUE(answers[2]);
    // The bid goes on to ironSource as one text of bidder, slot and bid. The single entry also
    // shows that the two refused requests passed nothing on.
    EXPECT_EQ(ads.ads.ironSource.networkData, std::vector<std::string>{"SampleBidder:int=sample bid int 320x480"});
}

TEST(AdNetworks, ASilentIronSourceStartFailsAfterFifteenSecondsAndALateReportStillCounts) {
    AdGame ads("{}");
    // Must come before the network is first asked for below, since that is what starts it.
    ads.ads.ironSource.startAnswers = false;
    ASSERT_TRUE(ads.Until([] { return RemoteConfig::Instance().IsLoaded(); }));
    RemoteConfig::Instance().OnPersonalizedAdsChange(false);
    IronSourceNetwork& network = IronSourceNetwork::Instance();
    // 14 seconds is inside the limit of 15, and the next 2 take it to 16. The steps after each
    // jump give the engine its chance to notice the time.
    ads.game.clock.seconds += 14;
    ads.game.Steps(2);
    EXPECT_EQ(network.Status, NetworkStatus::Initializing);
    ads.game.clock.seconds += 2;
    ads.game.Steps(2);
    EXPECT_EQ(network.Status, NetworkStatus::Failed);
    EXPECT_TRUE(ads.ads.ironSource.consentCalls.empty()) << "no consent call without the choice";
    ads.game.clock.seconds += 4;
    // The report comes about 20 seconds after the start, when the network already counts as
    // failed; that state is not final.
    ads.ads.ironSource.ReportStarted();
    ads.game.Steps(2);
    EXPECT_EQ(network.Status, NetworkStatus::Ready);
}

/// The local kit server's own default waterfall, end to end.
TEST(AdLocalServer, TheDefaultWaterfallUsesEveryNetworkAndAPaidImpressionIsOneRecord) {
    // Declared ahead of the game, as is the local server, so both are still there when the game is
    // destroyed.
    host::AdStandIns standIns;
    standIns.source.defaults.onCallingThread = true;
    kit_testing::LocalServer local;
    KitGame game;
    game.resources.files["data/kit-server.json"] = kit_testing::BakedText("data/kit-server.json");
    game.Start(local.server->Endpoint());
    UseAdSdks(*game.engine, standIns.Sdks());
    AdManager::Instance();
    ASSERT_TRUE(game.RunUntil([] { return AdManager::Instance().IsReady(); }, 120));
    std::vector<std::string> networks;
    for (const auto& unit : AdManager::Banner().GetAdUnits()) networks.emplace_back(AdNetworkName(unit->Network));
    EXPECT_EQ(networks, (std::vector<std::string>{"AppLovinMax", "IronSource", "GoogleAds"}));
    EXPECT_FALSE(AdManager::Interstitial().GetAdUnits().empty());
    EXPECT_FALSE(AdManager::RewardedAd().GetAdUnits().empty());

    RewardedManager& rewarded = AdManager::RewardedAd();
    rewarded.LoadAd();
    ASSERT_TRUE(game.RunUntil([&] { return rewarded.IsLoaded(); }, 60));
    rewarded.ShowAd();
    game.Steps(5);
    // Opens the database anew on each call, read-only, so the count follows what the server has
    // written so far. If the file cannot be opened or the query fails, `rows` stays -1, which the
    // wait below treats as not yet and which cannot be mistaken for an empty table.
    auto count = [&] {
        sqlite3* database = nullptr;
        int rows = -1;
        std::string file = (local.folder / host::KitServer::kDatabaseName).string();
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                database, "SELECT COUNT(*) FROM ad_revenue",
                [](void* out, int, char** values, char**) {
                    *static_cast<int*>(out) = std::stoi(values[0]);
                    // Any other value would make sqlite3_exec stop with an error.
                    return 0;
                },
                &rows, nullptr);
        }
        // Runs after a failed open too: SQLite usually returns a handle even then, and closing a
        // null one does nothing.
        sqlite3_close(database);
        return rows;
    };
    ASSERT_TRUE(game.RunUntil([&] { return count() == 1; }, 30));
    // Time for a second record of the same impression to reach the table before the final count.
    game.Steps(30);
    EXPECT_EQ(count(), 1);
}

}  // namespace
