/*
 * Follows the remote configuration through its life: the authenticate request, the reply and its
 * stored copy, lookups, and the deletion of the account. Most tests start a KitGame against a
 * chosen server and step it until the configuration is loaded, or just ready, then look at
 * RemoteConfig, the preferences and the requests that left. Ready means the start may go on;
 * loaded means that a configuration was applied, from a reply or from the stored copy. Several
 * tests depend on that difference, because without an answer the game becomes ready and stays
 * unloaded.
 */
#include <gtest/gtest.h>

#include "kit/analytics/RemoteConfig.h"
#include "kit/device/Device.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Analytics::RemoteConfig;
using kit_testing::KitGame;
using kit_testing::LocalServer;
using kit_testing::Reply;
using kit_testing::ScriptedServer;

/// Far below any network wait, far above a frame's own work even under the sanitizers.
constexpr double kLongestFrameSeconds = 0.1;

// Handed to RunUntil by name. It asks for the instance at each call, so it also serves after a
// restart of the game.
bool Loaded() {
    return RemoteConfig::Instance().IsLoaded();
}
// Can hold while Loaded does not, as with a silent server or no network.
bool Ready() {
    return RemoteConfig::Instance().IsReady();
}

TEST(RemoteConfig, TheLocalServerRegistersTheDeviceAndItsReplyIsKeptForLater) {
    // Declared before the game, so the engine is gone when the server and its database are
    // removed.
    LocalServer local;
    KitGame game;
    game.Start(local.server->Endpoint());
    ASSERT_TRUE(game.RunUntil(Loaded));
    RemoteConfig& config = RemoteConfig::Instance();
    EXPECT_TRUE(config.IsReady());
    EXPECT_GT(config.UserId(), 0);
    // These values come from the server settings baked into the program, as do the interval of 180
    // and the waterfall below.
    EXPECT_EQ(config.GetInt("interstitial-start-level", 0), 15);
    EXPECT_EQ(config.interstitialInterval, 180);
    EXPECT_FALSE(config.removeAds);
    EXPECT_NE(config.GetString("waterfall", "").find("sample-banner-1"), std::string::npos);
    EXPECT_NE(game.engine->Prefs().GetString("configuration"), "");
    EXPECT_LT(game.longestStepSeconds, kLongestFrameSeconds) << "no frame waits on the network";

    // The next start meets a failing server: the stored copy is applied, without its user id.
    ScriptedServer failing;
    failing.Answer("/authenticate", 500, R"({"error": "down"})");
    // The same KitGame keeps its storage, so the new engine finds the configuration the first run
    // stored.
    game.Start(failing.Endpoint());
    ASSERT_TRUE(game.RunUntil(Loaded));
    // The user id belongs to a live reply and is back at zero, although the settings of the stored
    // copy are in force.
    EXPECT_EQ(RemoteConfig::Instance().UserId(), 0);
    EXPECT_EQ(RemoteConfig::Instance().GetInt("interstitial-start-level", 0), 15);
    EXPECT_EQ(failing.Sent("/authenticate").size(), 1u);
}

TEST(RemoteConfig, ASuccessThatIsNoJsonObjectFailsAndTheStoredCopyStandsIn) {
    // A captive portal's page, an empty body, a list, a cut-off object: each answered with 200.
    for (const std::string body : {"<html><body>Sign in to the hotel's network</body></html>", "", "[1, 2]",
                                   R"({"settings": {"remove-ads": "no")"}) {
        SCOPED_TRACE(body);
        ScriptedServer good;
        // The interval is sent as a string and must come out as the number 90. Both values are
        // ones the test can recognize later as coming from the stored copy.
        good.Answer("/authenticate", 200, Reply(R"({"remove-ads": "yes", "interstitial-interval": "90"})"));
        KitGame game;
        game.Start(good.Endpoint());
        ASSERT_TRUE(game.RunUntil(Loaded));
        std::string stored = game.engine->Prefs().GetString("configuration");

        ScriptedServer portal;
        portal.Answer("/authenticate", 200, body);
        game.Start(portal.Endpoint());
        ASSERT_TRUE(game.RunUntil(Loaded));
        RemoteConfig& config = RemoteConfig::Instance();
        EXPECT_TRUE(config.removeAds);
        EXPECT_EQ(config.interstitialInterval, 90);
        EXPECT_EQ(config.UserId(), 0) << "the id of a fresh reply only";
        // Compared with the text saved earlier: a reply that fails must not overwrite the good
        // copy.
        EXPECT_EQ(game.engine->Prefs().GetString("configuration"), stored);
    }
}

TEST(RemoteConfig, AuthenticateSendsTheDeviceFactsInOrder) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, Reply("{}"));
    KitGame game;
    game.Start(server.Endpoint());
    ASSERT_TRUE(game.RunUntil(Loaded));
    // Asks for a second load in the same game, which must send a new request and not be answered
    // from the first.
    RemoteConfig::Instance().Init();
    ASSERT_TRUE(game.RunUntil([&] { return server.Sent("/authenticate").size() == 2; }));

    std::vector<ScriptedServer::Received> sent = server.Sent("/authenticate");
    // The device has no user id yet, so the request goes out under the application id 3 from the
    // settings.
    EXPECT_EQ(sent[0].id, "3");
    std::vector<std::string> names;
    for (const auto& [name, value] : sent[0].fields) names.push_back(name);
    const std::vector<std::string> expected = {
        "api_key",        "identifier",   "vendor_id",    "advert_id",   "advert_tracking", "user_agent", "referrer",
        "installer_name", "install_mode", "language",     "app_link",    "deep_link",       "dpi",        "width",
        "height",         "density",      "screen_size",  "brand",       "model",           "os",         "os_version",
        "android_api",    "sandbox",      "cpu",          "gpu",         "memory",          "gpu-ram",    "version",
        "build-version",  "bundle",       "install-time", "update-time", "attempt"};
    // The comparison is of whole lists, so a field that is added, dropped or moved fails here.
    EXPECT_EQ(names, expected);
    auto field = [&](std::size_t request, const std::string& name) {
        for (const auto& [n, v] : sent[request].fields) {
            if (n == name) return v;
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(field(0, "api_key"), "tumblegrove-local-key");
    EXPECT_EQ(field(0, "identifier"), Kelvora::Quillmere::Device::DeviceManager::Device().Id());
    EXPECT_EQ(field(0, "advert_tracking"), "True");
    EXPECT_EQ(field(0, "dpi"), "420.5");
    // The facts describe an upright screen of 1080 by 2340; the request gives the longer side as
    // the width.
    EXPECT_EQ(field(0, "width"), "2340");
    EXPECT_EQ(field(0, "height"), "1080");
    EXPECT_EQ(field(0, "build-version"), "11");
    EXPECT_EQ(field(0, "bundle"), "org.tumblegrove.test");
    EXPECT_EQ(field(0, "attempt"), "0");
    // The count starts at zero and goes up with each request of the same run.
    EXPECT_EQ(field(1, "attempt"), "1");
}

TEST(RemoteConfig, LookupsFollowTheTablesRules) {
    ScriptedServer server;
    server.Answer("/authenticate", 200,
                  Reply(R"({"first-interstitial-delay": "30", "loud": "YES", "plain": "true", "json-true": true,
                            "mixed": "12abc", "spaced": " 42 ", "signed": "-7", "big": 1e300, "half": 0.5,
                            "promotion": "from settings", "nothing": null, "nested": {"a": 1}})",
                        R"("id": 42, "time": 1700000100, "version": 12, "promotion": [{"id": 1}])"));
    KitGame game;
    game.Start(server.Endpoint());
    RemoteConfig& config = RemoteConfig::Instance();
    EXPECT_EQ(config.ServerTime(), 0) << "before it is ready";
    ASSERT_TRUE(game.RunUntil(Loaded));
    EXPECT_EQ(config.GetInt("first-interstitial-delay", 0), 30);
    // Hyphens and underscores name the same key.
    EXPECT_EQ(config.GetInt("first_interstitial_delay", 0), 30);
    EXPECT_EQ(config.interstitialStartDelay, 30);
    EXPECT_TRUE(config.GetBool("loud"));
    // Only the word yes counts as true, in either letter case. The string "true" does not, and
    // neither does a JSON true, which reads as the text True.
    EXPECT_FALSE(config.GetBool("plain"));
    EXPECT_FALSE(config.GetBool("json-true"));
    EXPECT_EQ(config.GetString("json-true", ""), "True");
    // The whole text has to be a number: 12abc gives the default, while the spaces around 42 are
    // ignored.
    EXPECT_EQ(config.GetInt("mixed", -1), -1);
    EXPECT_EQ(config.GetInt("spaced", -1), 42);
    EXPECT_EQ(config.GetInt("signed", 0), -7);
    // 1e300 does not fit an int, so the default is returned in place of a cut-off number.
    EXPECT_EQ(config.GetInt("big", -1), -1);
    EXPECT_EQ(config.GetString("half", ""), "0.5");
    // An object is present but has no text, so the result is empty and not the default x. A null
    // counts as absent and does give the default.
    EXPECT_EQ(config.GetString("nested", "x"), "");
    EXPECT_EQ(config.GetString("nothing", "absent"), "absent");
    // The same key stands in the settings and beside them in the reply; the list comes back as
    // compact JSON text.
    EXPECT_EQ(config.GetString("promotion", ""), R"([{"id":1}])") << "the reply member wins";
    EXPECT_EQ(config.UserId(), 42);
    // The reply names version 12 and the settings of the tests say build 11.
    EXPECT_TRUE(config.UpdateAvailable());
    // The server's time moves on after the reply, so it can only be bounded from below.
    EXPECT_GE(config.ServerTime(), 1700000100);
}

TEST(RemoteConfig, ASilentServerHoldsNoFrameAndTheStartGoesOnAfterThreeSeconds) {
    kit_testing::SilentServer silent;
    KitGame game;
    game.Start(silent.Endpoint());
    RemoteConfig::Instance();
    // The request leaves as the load and its race begin.
    ASSERT_TRUE(game.RunUntil([&] { return game.web.started == 1; }));
    // Game time is taken when the request leaves, so the start-up before it does not count towards
    // the wait.
    double began = game.engine->Time().FixedSeconds();
    ASSERT_TRUE(game.RunUntil(Ready));
    double raced = game.engine->Time().FixedSeconds() - began;
    EXPECT_NEAR(raced, RemoteConfig::kLoadRaceSeconds, 0.1);
    EXPECT_FALSE(RemoteConfig::Instance().IsLoaded());
    // The request is still unanswered, so these frames show that going on without it does not
    // block later either.
    game.Steps(30);
    EXPECT_LT(game.longestStepSeconds, kLongestFrameSeconds) << "no frame waits on the network";
}

TEST(RemoteConfig, WithoutNetworkTheStartGoesOnAndTheRequestLeavesWhenItIsBack) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, Reply(R"({"remove-ads": "yes"})"));
    KitGame game;
    // Goes through SwitchableWeb, which then reports every address as out of reach.
    game.web.online = false;
    game.Start(server.Endpoint());
    RemoteConfig::Instance();
    ASSERT_TRUE(game.RunUntil(Ready));
    // Game time goes on well after the game is ready, to show that nothing is sent and nothing
    // loaded meanwhile.
    game.Steps(120);
    EXPECT_FALSE(RemoteConfig::Instance().IsLoaded());
    EXPECT_EQ(game.web.started, 0);

    // There is no restart here: the load that is still waiting has to notice by itself that the
    // network is back.
    game.web.online = true;
    ASSERT_TRUE(game.RunUntil(Loaded));
    EXPECT_TRUE(RemoteConfig::Instance().removeAds);
}

TEST(RemoteConfig, AFirstStartOfAMachineWithoutNetworkSendsAsSoonAsItIsBack) {
    // A server elsewhere: the request may go nowhere, but whether it leaves is what counts here.
    KitGame game;
    // Unlike the test before, this leaves SwitchableWeb on and makes the real client report that
    // the machine has no network.
    game.machineOnline = false;
    game.Start("https://198.51.100.7/api/");
    RemoteConfig::Instance();
    ASSERT_TRUE(game.RunUntil(Ready));
    game.Steps(120);
    EXPECT_EQ(game.web.started, 0) << "nothing is sent while there is no network";
    game.machineOnline = true;
    // The limit is one second of game time, so a request that waits much longer after the network
    // returns fails the test.
    ASSERT_TRUE(game.RunUntil([&] { return game.web.started == 1; }, 1.0));

    // The game's own server on this machine needs no network.
    LocalServer local;
    KitGame offline;
    offline.machineOnline = false;
    offline.Start(local.server->Endpoint());
    // The machine still has no network here, and yet the load finishes, because the loopback
    // endpoint counts as reachable.
    ASSERT_TRUE(offline.RunUntil(Loaded));
}

TEST(RemoteConfig, AnUntrustedCertificateIsRefused) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblegrove-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Makes a self-signed certificate that is valid for the address itself, so the missing trust
    // is the only thing wrong with it. The openssl program has to be installed.
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        (folder / "key.pem").string() + " -out " + (folder / "cert.pem").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer tls((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    std::atomic<int> answered = 0;
    tls.Post(R"(/api/.*)", [&](const httplib::Request&, httplib::Response& response) {
        ++answered;
        response.set_content(Reply(R"({"remove-ads": "yes"})"), "application/json");
    });
    int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });

    KitGame game;
    game.Start("https://127.0.0.1:" + std::to_string(port) + "/api/");
    RemoteConfig::Instance();
    ASSERT_TRUE(game.RunUntil(Ready));
    // The condition never holds; this just runs one second of game time with real pauses, so the
    // connection has time to be tried.
    game.RunUntil([&] { return false; }, 1.0);
    EXPECT_FALSE(RemoteConfig::Instance().IsLoaded());
    // The handler never ran, so the request's fields were not delivered: the refusal came during
    // the handshake.
    EXPECT_EQ(answered, 0);
    // Ends the listening loop, without which the join would wait forever.
    tls.stop();
    serving.join();
    std::filesystem::remove_all(folder);
}

TEST(RemoteConfig, AnEndpointThatIsNeitherHttpsNorLoopbackIsNotSpokenTo) {
    KitGame game;
    game.Start("http://kit.example.com/api/");
    RemoteConfig::Instance();
    // The start goes on even though the endpoint is refused and no request is made.
    ASSERT_TRUE(game.RunUntil(Ready));
    EXPECT_EQ(game.web.started, 0);
}

TEST(RemoteConfig, NoReplyCrashesOrHangsTheGame) {
    // A hundred thousand opening brackets would be that many levels of nesting for a parser that
    // calls itself.
    std::string deep(100000, '[');
    // The filler alone is 2 shifted left by 20, or 2,097,152 bytes. The text is proper JSON, so
    // its size is what has it refused.
    std::string huge = Reply(R"({"filler": ")" + std::string(2u << 20, 'x') + R"("})");
    struct Case {
        int status;
        std::string body;
        bool kept;  // an object that parses is a good reply, whatever its members hold
    };
    // The one reply that is kept has members of the wrong types throughout. It still parses as an
    // object, so it is stored, and its id "seven" leaves the user id at zero.
    const std::vector<Case> replies = {
        {200, "", false},
        {200, R"({"settings": {"remove-ads": "ye)", false},
        {200, R"({"promotion": )" + deep, false},
        {200, huge, false},
        {200, "[1, 2, 3]", false},
        {200, "null", false},
        {200, R"({"settings": [1, 2], "id": "seven", "time": 1e30, "version": {}, "w": null})", true},
        {200, "{\"settings\": {\"name\": \"\xff\xfe\"}, \"id\": 9}", false},
        {204, "", false},
        {302, "", false},
    };
    for (const auto& [status, body, kept] : replies) {
        ScriptedServer server;
        server.Answer("/authenticate", status, body);
        // A new game for each reply, with empty storage, so a stored configuration can only come
        // from the reply under test.
        KitGame game;
        game.Start(server.Endpoint());
        RemoteConfig::Instance();
        ASSERT_TRUE(game.RunUntil(Ready)) << body.substr(0, 40);
        // The result is not checked. The game can be ready before the answer is in, so this gives
        // the reply up to a second of game time to arrive and be applied.
        game.RunUntil([&] { return server.Sent("/authenticate").size() == 1 && Loaded(); }, 1.0);
        RemoteConfig& config = RemoteConfig::Instance();
        EXPECT_FALSE(config.removeAds) << body.substr(0, 40);
        EXPECT_EQ(config.UserId(), 0) << body.substr(0, 40);
        EXPECT_EQ(game.engine->Prefs().GetString("configuration").empty(), !kept) << body.substr(0, 40);
        EXPECT_LT(game.longestStepSeconds, kLongestFrameSeconds);
    }
}

TEST(RemoteConfig, AccountDeletionForgetsTheChoicesAndTheServerForgetsTheAccount) {
    LocalServer local;
    KitGame game;
    game.Start(local.server->Endpoint());
    ASSERT_TRUE(game.RunUntil(Loaded));
    RemoteConfig& config = RemoteConfig::Instance();
    // Leaves a stored choice under personalized-ads, one of the keys that the deletion has to
    // clear.
    config.OnPersonalizedAdsChange(false);
    game.engine->Prefs().SetString("TermsAccepted", "yes");

    std::vector<bool> results;
    config.DeleteAccount([&](bool ok) { results.push_back(ok); });
    config.DeleteAccount([&](bool ok) { results.push_back(ok); });
    // No frame has run between the calls and this line: the refusal is reported within the second
    // call, while the first still waits for the server.
    EXPECT_EQ(results, std::vector<bool>{false}) << "a second deletion is refused while the first runs";
    for (const char* key : {"personalized-ads", "TermsAccepted", "configuration"}) {
        // The keys are gone before the server has answered, so the device forgets the choices
        // whatever the answer will be.
        EXPECT_FALSE(game.engine->Prefs().HasKey(key)) << key;
    }
    ASSERT_TRUE(game.RunUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(results[1]);
    EXPECT_EQ(config.UserId(), 0);
    // Deleting the account resets the user id but does not unload the configuration.
    EXPECT_TRUE(config.IsLoaded());

    config.DeleteAccount([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(game.RunUntil([&] { return results.size() == 3; }));
    // This deletion is not refused for running twice, as the first is over; it fails because the
    // server no longer knows the account.
    EXPECT_FALSE(results[2]) << "the account is gone from the server";
}

TEST(RemoteConfig, ADeviceThatNeverBecomesReadyHoldsNoDeletionAndIsNotPolledForever) {
    using engine::PlatformKind;
    struct Case {
        const char* name;
        PlatformKind platform;
        int store;
        bool plugin;
    };
    for (const Case& c :
         {Case{"windows", PlatformKind::Windows, 0, true}, Case{"editor", PlatformKind::Editor, 0, true},
          Case{"other", PlatformKind::Other, 0, true}, Case{"unknown store", PlatformKind::Android, 7, true},
          Case{"android without its plug-in", PlatformKind::Android, 0, false}}) {
        SCOPED_TRACE(c.name);
        LocalServer local;
        KitGame game(c.platform);
        game.resources.files["data/Quillmere.json"] = kit_testing::KitSettingsJson(c.store);
        game.Start(local.server->Endpoint());
        if (!c.plugin) {
            Kelvora::Quillmere::Sdks sdks = game.standIns->Sdks();
            // Done after Start and before the first frame, so the start-up already finds no
            // plug-in.
            sdks.devicePlugin = nullptr;
            Kelvora::Quillmere::UseSdks(*game.engine, sdks);
        }
        RemoteConfig& config = RemoteConfig::Instance();
        // The configuration loads although the device never becomes ready, which the next line
        // confirms.
        ASSERT_TRUE(game.RunUntil(Loaded));
        ASSERT_FALSE(Kelvora::Quillmere::Device::DeviceManager::Device().IsReady());
        // A routine that kept polling the device would hold the count above zero.
        EXPECT_TRUE(game.RunUntil([&] { return game.engine->Routines().Count() == 0; }, 1.0))
            << "nothing polls the device once the start-up gave up";

        std::optional<bool> deleted;
        double asked = game.engine->Time().FixedSeconds();
        config.DeleteAccount([&](bool ok) { deleted = ok; });
        ASSERT_TRUE(game.RunUntil([&] { return deleted.has_value(); }));
        EXPECT_EQ(deleted, true);
        // Waiting for the device again would take the full kConsentAndDeviceSeconds; staying under
        // half of it shows that the deletion did not wait anew.
        EXPECT_LT(game.engine->Time().FixedSeconds() - asked, RemoteConfig::kConsentAndDeviceSeconds / 2)
            << "the device was waited for once, at the start";

        // Neither a reload nor another deletion is refused now.
        int sent = game.web.started;
        config.Init();
        // The deletion set the user id to zero, so a value above it proves that the reload
        // registered the device again.
        ASSERT_TRUE(game.RunUntil([&] { return config.UserId() > 0; }));
        EXPECT_EQ(game.web.started, sent + 1);
        // Emptied so that has_value waits for the second deletion and not for the result of the
        // first.
        deleted.reset();
        config.DeleteAccount([&](bool ok) { deleted = ok; });
        ASSERT_TRUE(game.RunUntil([&] { return deleted.has_value(); }));
        EXPECT_EQ(deleted, true);
    }
}

TEST(RemoteConfig, ADeletionThatCannotBeSentReportsFailure) {
    KitGame game(engine::PlatformKind::Windows);
    game.Start("http://kit.example.com/api/");
    RemoteConfig& config = RemoteConfig::Instance();
    ASSERT_TRUE(game.RunUntil(Ready));
    // A deletion during a load is refused at once, which would also report false. Waiting for the
    // load to end makes sure that the failure below comes from the endpoint.
    ASSERT_TRUE(game.RunUntil([&] { return game.engine->Routines().Count() == 0; })) << "the load is over";
    std::optional<bool> deleted;
    config.DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(game.RunUntil([&] { return deleted.has_value(); }));
    EXPECT_EQ(deleted, false);
    EXPECT_EQ(game.web.started, 0);
}

TEST(RemoteConfig, DeletionIsRefusedWhileALoadRuns) {
    kit_testing::SilentServer silent;
    KitGame game;
    game.Start(silent.Endpoint());
    std::optional<bool> result;
    RemoteConfig::Instance().DeleteAccount([&](bool ok) { result = ok; });
    // Checked without running a frame: the refusal is reported within the call itself. The silent
    // server gives no answer that could end the load.
    EXPECT_EQ(result, false);
}

}  // namespace
