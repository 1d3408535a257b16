#include <gtest/gtest.h>

#include "kit/analytics/EventManager.h"
#include "kit/analytics/FirebaseManager.h"
#include "kit/analytics/RemoteConfig.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Analytics::EventManager;
using Kelvora::Quillmere::Analytics::FirebaseManager;
using Kelvora::Quillmere::Analytics::RemoteConfig;
using kit_testing::KitGame;
using kit_testing::Reply;
using kit_testing::ScriptedServer;

// Returns the first value under that name. An absent field gives a text of its own, so a failed
// comparison tells it apart from a field that was sent empty.
std::string Field(const ScriptedServer::Received& request, const std::string& name) {
    for (const auto& [n, v] : request.fields) {
        if (n == name) return v;
    }
    return "(missing)";
}

// Keeps the order of sending and any repeats, so comparing the result with a list also catches a
// moved, doubled or extra field.
std::vector<std::string> Names(const ScriptedServer::Received& request) {
    std::vector<std::string> names;
    names.reserve(request.fields.size());
    for (const auto& [n, v] : request.fields) names.push_back(n);
    return names;
}

/// A game whose server answers the configuration with `settings` and takes every report.
struct ReportingGame {
    explicit ReportingGame(const std::string& settings, bool testMode = false) {
        // Reply adds its default id of 42, which the tests look for later as the user id.
        server.Answer("/authenticate", 200, Reply(settings));
        server.Answer("/log-event", 200, R"({"result": "ok"})");
        server.Answer("/ad-revenue", 200, R"({"result": "ok"})");
        // Replaces the settings that KitGame's constructor put there, and does so before Start
        // makes the engine.
        if (testMode) game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(0, true);
        game.Start(server.Endpoint());
    }
    // Declared before the game, so it is destroyed after it: the engine is gone by the time the
    // server stops.
    ScriptedServer server;
    KitGame game;
};

TEST(Events, AnEventMadeBeforeTheConfigurationWaitsForItAndSkipsTheSdk) {
    ReportingGame reporting(R"({"enable_firebase_sdk": "yes"})");
    EventManager::Instance().LogEvent(EventManager::Events::LevelUp, "level", 12);
    RemoteConfig::Instance();
    ASSERT_TRUE(reporting.game.RunUntil([&] { return reporting.server.Sent("/log-event").size() == 1; }));
    auto sent = reporting.server.Sent("/log-event");
    EXPECT_EQ(Names(sent[0]), (std::vector<std::string>{"api_key", "identifier", "event", "value"}));
    EXPECT_EQ(Field(sent[0], "event"), "LevelUp");
    EXPECT_EQ(Field(sent[0], "value"), "12");
    // The id comes from the path of the request. It is the 42 of the reply, not the application id
    // 3 under which /authenticate goes out.
    EXPECT_EQ(sent[0].id, "42") << "posted under the user id";
    EXPECT_TRUE(reporting.game.standIns->analytics.Events().empty());

    // Once loaded with the SDK on, the next event reaches it too, under its standard names.
    EventManager::Instance().LogEvent(EventManager::Events::LevelUp, "Level", 13);
    ASSERT_TRUE(reporting.game.RunUntil([&] { return reporting.server.Sent("/log-event").size() == 2; }));
    auto events = reporting.game.standIns->analytics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_up");
    // The game wrote "Level" with a capital; the SDK gets the parameter in lower case.
    EXPECT_EQ(events[0].parameters[0].name, "level");
    EXPECT_EQ(reporting.game.standIns->analytics.UserId(), "42");
}

TEST(Events, AdRevenueIsSentInMillionthsAndNotAtAllWhenNothingWasEarned) {
    ReportingGame reporting("{}");
    EventManager& events = EventManager::Instance();
    events.LogAdRevenue("AppLovinMax", "Sample", "unit-1", "Banner", "", 0.00125, "exact");
    // Zero and negative revenue are the two inputs that must leave no post. Their unit names
    // differ from the first, so the placement check below shows which call got through.
    events.LogAdRevenue("AppLovinMax", "Sample", "unit-2", "Banner", "EUR", 0, "exact");
    events.LogAdRevenue("AppLovinMax", "Sample", "unit-3", "Banner", "EUR", -1, "exact");
    ASSERT_TRUE(reporting.game.RunUntil([&] { return reporting.server.Sent("/ad-revenue").size() == 1; }));
    // RunUntil returned at the first post, so these extra frames give a wrongly sent second one a
    // chance to show.
    reporting.game.Steps(30);
    auto sent = reporting.server.Sent("/ad-revenue");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Names(sent[0]), (std::vector<std::string>{"api_key", "identifier", "micro_revenue", "currency",
                                                        "placement", "network", "mediation", "format", "precision"}));
    // 0.00125 times 1,000,000 is 1250. The currency was passed empty and goes out as USD.
    EXPECT_EQ(Field(sent[0], "micro_revenue"), "1250");
    EXPECT_EQ(Field(sent[0], "currency"), "USD");
    EXPECT_EQ(Field(sent[0], "placement"), "unit-1");
}

TEST(Events, TestModeReportsGameEventsButNoAdRevenue) {
    ReportingGame reporting("{}", true);
    EventManager::Instance().LogAdRevenue("IronSource", "Sample", "unit", "Banner", "USD", 0.5, "exact");
    EventManager::Instance().LogEvent(EventManager::Events::ConversionValue, "value", 3);
    ASSERT_TRUE(reporting.game.RunUntil([&] { return reporting.server.Sent("/log-event").size() == 1; }));
    reporting.game.Steps(30);
    EXPECT_TRUE(reporting.server.Sent("/ad-revenue").empty());
    EXPECT_EQ(Field(reporting.server.Sent("/log-event")[0], "event"), "ConversionValue");
}

TEST(Events, PaidEventsReachTheSdkUnderItsPlatformNames) {
    ReportingGame reporting(R"({"enable_firebase_sdk": "yes", "firebase_paid_event": "ad_impression"})");
    // The load has to be over first, because an event made before it goes to the server alone, as
    // the first test shows.
    ASSERT_TRUE(reporting.game.RunUntil([] { return RemoteConfig::Instance().IsLoaded(); }));
    EventManager& events = EventManager::Instance();
    events.LogAdRevenue("GoogleAds", "Sample", "unit", "Banner", "usd", 0.5, "exact");
    events.LogAdRevenue("IronSource", "Sample", "unit", "Banner", "usd", 0.5, "exact");
    events.LogAdRevenue("AppLovinMax", "Sample", "unit", "Banner", "usd", 0.5, "exact");
    ASSERT_TRUE(reporting.game.RunUntil([&] { return reporting.server.Sent("/ad-revenue").size() == 3; }));
    auto logged = reporting.game.standIns->analytics.Events();
    // All three impressions are posted to the server, but the GoogleAds one is not logged to the
    // SDK, so index 0 is IronSource and index 1 is AppLovinMax.
    ASSERT_EQ(logged.size(), 2u) << "the SDK counts its own network's impressions";
    EXPECT_EQ(std::get<std::string>(logged[0].parameters[0].value), "ironSource");
    EXPECT_EQ(std::get<std::string>(logged[1].parameters[0].value), "AppLovin");
    // The calls passed "usd"; the SDK gets it in upper case.
    EXPECT_EQ(std::get<std::string>(logged[1].parameters[4].value), "USD");
    EXPECT_DOUBLE_EQ(std::get<double>(logged[1].parameters[5].value), 0.5);
}

TEST(Events, RemoteValuesArriveFromTheSdksWorkerAndTakePartInLookups) {
    ScriptedServer server;
    server.Answer(
        "/authenticate", 200,
        Reply(R"({"enable_firebase_sdk": "yes", "firebase_remote_config": "yes", "banner-start-level": 10})"));
    KitGame game;
    game.standIns->analytics.SetRemoteValues({{"banner_start_level", "3"}});
    // The fetch answers a little later than it is asked, so the load has to wait for it before the
    // lookup below can see the value.
    game.standIns->analytics.fetch.delaySeconds = 0.05;
    game.Start(server.Endpoint());
    ASSERT_TRUE(game.RunUntil([] { return RemoteConfig::Instance().IsLoaded(); }));
    EXPECT_TRUE(FirebaseManager::Instance().IsReady());
    // The reply says 10 under the hyphenated key and the SDK says 3 under the same key with
    // underscores; the SDK's value wins.
    EXPECT_EQ(RemoteConfig::Instance().GetInt("banner-start-level", 0), 3);
    EXPECT_EQ(FirebaseManager::Instance().GetRemoteConfig("unknown"), "");
}

TEST(Events, ABridgeThatNeverStartsHoldsTheConfigurationForTenSecondsOnly) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, Reply(R"({"enable_firebase_sdk": "yes", "remove-ads": "yes"})"));
    KitGame game;
    game.standIns->analytics.dependencies.outcome = host::AnswerScript::Outcome::Fail;
    game.Start(server.Endpoint());
    // The limit is fifteen seconds of game time in place of the default thirty, so a hold much
    // longer than ten seconds fails here.
    ASSERT_TRUE(game.RunUntil([] { return RemoteConfig::Instance().IsLoaded(); }, 15));
    EXPECT_FALSE(FirebaseManager::Instance().IsReady());
    EXPECT_TRUE(RemoteConfig::Instance().removeAds);
}

}  // namespace
