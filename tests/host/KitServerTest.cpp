/*
 * These tests cover the server's configuration, its refusals, the events and ad revenue it stores,
 * account deletion and shutdown, and then the settings file by itself. The fixture starts a server
 * on a free port over a new folder that also holds its pictures. Requests go in over HTTP, and the
 * result is checked twice where it matters: in the reply, and in the database file, which Query
 * opens directly. The settings tests at the end need no server and call the parser on texts and on
 * the shipped file.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/FolderResources.h"
#include "host/KitServer.h"
#include "host/KitServer/Settings.h"

namespace {

using Json = nlohmann::ordered_json;
using Rows = std::vector<std::vector<std::string>>;

// Must equal the apiKey in the settings text below, or the fixture's requests are refused.
constexpr const char* kKey = "test-key";

// Small on purpose: one setting of each kind, one promoted game pictured here and one elsewhere, and a waterfall
// whose member order differs from alphabetical order.
constexpr const char* kSettings = R"({
  "apiKey": "test-key",
  "maxRequestBytes": 2048,
  "latestBuild": 12,
  "settings": { "need-boost-level": 5, "mediation": "GoogleAds", "remove-ads": "no" },
  "promotion": [
    { "id": 1, "title": "Sample Game A", "icon": "/pictures/a-icon.png", "image": "/pictures/a-promo.png",
      "url": "https://example.com/a" },
    { "id": 2, "title": "Elsewhere", "icon": "https://example.com/b.png", "url": "https://example.com/b" }
  ],
  "waterfall": [ { "f": 2, "z": { "n": "GoogleAds", "p": "first" }, "a": { "n": "IronSource", "p": "second" } } ]
})";

class KitServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The clock reading keeps the folders of different tests apart, so row counts start from
        // an empty database.
        dataDir = std::filesystem::temp_directory_path() /
                  ("kit-server-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        // The server serves the baked pictures as they are: any PNG bytes stand in for them.
        std::filesystem::create_directories(dataDir / "pictures");
        // The name follows the eight signature bytes, so the two files differ in content, while a
        // test can still compare those first eight bytes.
        for (const char* name : {"a-icon.png", "a-promo.png"}) {
            std::ofstream(dataDir / "pictures" / name, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << name;
        }
        std::string error;
        server = host::KitServer::Start({kSettings, dataDir, 0, dataDir / "pictures"}, error);
        // A fatal failure here keeps the test body from running, so the bodies can use the server
        // without checking it. TearDown still runs and copes with pointers that were never set.
        ASSERT_TRUE(server) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    }
    void TearDown() override {
        // The connection closes before the server does, and the folder goes last, when the server
        // has let go of its database.
        client.reset();
        server.reset();
        std::filesystem::remove_all(dataDir);
    }

    httplib::Result Post(const std::string& path, const httplib::Params& fields) {
        return client->Post(path, fields);  // form-encoded, as the kit sends it
    }
    // Registers a device, or finds it again, and returns the whole configuration. A fatal
    // assertion cannot be used in a function that returns a value, so a missing reply is recorded
    // as a failure and gives an empty value.
    Json Authenticate(const std::string& identifier) {
        auto result = Post("/api/7/authenticate", {{"api_key", kKey}, {"identifier", identifier}, {"model", "Test"}});
        EXPECT_TRUE(result);
        if (!result) return {};
        EXPECT_EQ(result->status, 200) << result->body;
        return Json::parse(result->body);
    }
    /// What the database holds, read as the server's own file.
    Rows Query(const std::string& sql) {
        // Opens the file read-only, so a query cannot change what it is meant to check. If opening
        // fails the result has no rows, which does not match a test that expects some.
        sqlite3* database = nullptr;
        Rows rows;
        std::string file = (dataDir / host::KitServer::kDatabaseName).string();
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                database, sql.c_str(),
                [](void* out, int count, char** values, char**) {
                    // SQLite calls this once per row. The function captures nothing, since a C
                    // callback is needed, so the table travels through the untyped pointer;
                    // returning 0 asks for the next row.
                    auto& table = *static_cast<Rows*>(out);
                    table.emplace_back();
                    // Each value arrives as text, so a count of one is compared as "1". A null
                    // pointer stands for SQL NULL and is written out as a word, since a string
                    // cannot be built from it.
                    for (int i = 0; i < count; ++i) table.back().emplace_back(values[i] ? values[i] : "NULL");
                    return 0;
                },
                &rows, nullptr);
        }
        // Also needed after a failed open, which can still leave a handle to release; closing a
        // null handle does nothing.
        sqlite3_close(database);
        return rows;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<host::KitServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(KitServerTest, AuthenticateAnswersTheConfigurationAndAStableUserId) {
    // The same device asks twice and another once: the first two ids must agree and the third must
    // differ.
    Json first = Authenticate("device-1");
    Json again = Authenticate("device-1");
    Json other = Authenticate("device-2");

    ASSERT_TRUE(first["id"].is_number_integer());
    EXPECT_GT(first["id"].get<int>(), 0);
    EXPECT_EQ(again["id"], first["id"]);
    EXPECT_NE(other["id"], first["id"]);

    EXPECT_EQ(first["settings"]["need-boost-level"], 5);
    EXPECT_EQ(first["settings"]["mediation"], "GoogleAds");
    // The version in the reply is the latestBuild value of the settings.
    EXPECT_EQ(first["version"], 12);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Seconds since 1970, with five seconds allowed for the requests made since the first reply.
    EXPECT_NEAR(first["time"].get<double>(), static_cast<double>(now.count()), 5);
    // Member order is the waterfall's priority: it must come back as written.
    EXPECT_EQ(first["w"].dump(), R"([{"f":2,"z":{"n":"GoogleAds","p":"first"},"a":{"n":"IronSource","p":"second"}}])");

    // A picture path in the settings comes back as a full address on this server, with the port it
    // really got; an address elsewhere is passed on unchanged.
    std::string origin = "http://127.0.0.1:" + std::to_string(server->Port());
    EXPECT_EQ(first["promotion"][0]["icon"], origin + "/pictures/a-icon.png");
    EXPECT_EQ(first["promotion"][1]["icon"], "https://example.com/b.png");
    for (const char* member : {"icon", "image"}) {
        std::string address = first["promotion"][0][member];
        // Cuts the origin off again, leaving a path such as "/pictures/a-icon.png" for the client,
        // which already knows the host.
        auto picture = client->Get(address.substr(origin.size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(picture->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    }
    EXPECT_EQ(client->Get("/pictures/unknown.png")->status, 404);
    EXPECT_EQ(client->Get("/privacy")->status, 200);
}

TEST_F(KitServerTest, RefusesBadRequestsWithAReason) {
    // The only device registered in this test; the row count at the end relies on that.
    Authenticate("device-1");
    // The first member only labels a failure; the others are sent or compared.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
    };
    std::string key = std::string{"api_key="} + kKey;
    // Each case is meant to fail for one reason. The wrong key differs only in its last letter and
    // the longer one only by an added letter, so a comparison of just a part would let one
    // through. 99999999999 does not fit a 32-bit integer, "12abc" starts with a valid number, and
    // 4096 letters exceed the cap of 2048 bytes.
    std::vector<Case> cases{
        {"no api key", "/api/7/authenticate", "identifier=device-1", 401},
        {"wrong api key", "/api/7/authenticate", "api_key=test-kez&identifier=device-1", 403},
        {"longer api key", "/api/7/authenticate", key + "x&identifier=device-1", 403},
        {"no identifier", "/api/7/authenticate", key, 400},
        {"bad escape", "/api/7/authenticate", key + "&identifier=%2", 400},
        {"field twice", "/api/7/authenticate", key + "&identifier=a&identifier=b", 400},
        {"id too large", "/api/99999999999/authenticate", key + "&identifier=device-1", 404},
        {"unknown path", "/api/7/nothing", key + "&identifier=device-1", 404},
        {"value not a number", "/api/0/log-event", key + "&identifier=device-1&event=LevelUp&value=12abc", 400},
        {"negative revenue", "/api/0/ad-revenue", key + "&identifier=device-1&micro_revenue=-1", 400},
        {"unregistered device", "/api/0/log-event", key + "&identifier=nobody&event=LevelUp&value=1", 404},
        {"someone else's id", "/api/999/log-event", key + "&identifier=device-1&event=LevelUp&value=1", 403},
        {"oversized body", "/api/7/authenticate", key + "&identifier=device-1&model=" + std::string(4096, 'm'), 413},
    };
    for (const Case& c : cases) {
        // The body is sent as raw text: built from Params, the broken escape would be encoded and
        // arrive as valid data.
        auto result = client->Post(c.path, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        Json reply = Json::parse(result->body, nullptr, false);
        // A refusal must carry a JSON object with a non-empty reason. A body that does not parse
        // contains no such member, so it fails here without a throw.
        EXPECT_TRUE(reply.contains("error") && !reply["error"].get<std::string>().empty()) << c.what << result->body;
    }
    // No refused request may leave a trace: one device from the start of the test, and no events.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM devices"), (Rows{{"1"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM events"), (Rows{{"0"}}));
}

TEST_F(KitServerTest, EventsAndAdRevenueAreStoredVerbatim) {
    // If this were pasted into an SQL text, the quote would end the value and the rest would run
    // as a statement. Stored as plain data it comes back letter for letter.
    const std::string sly = "x'); DROP TABLE devices; --";
    int userId = Authenticate(sly)["id"];
    // The lookup has to cope with the same quotes as the insert, or the device would get a second
    // id.
    EXPECT_EQ(Authenticate(sly)["id"], userId);

    std::string id = std::to_string(userId);
    // Under the device's own id, and under 0 as a device that has only its stored configuration sends.
    auto levelUp = Post("/api/" + id + "/log-event",
                        {{"api_key", kKey}, {"identifier", sly}, {"event", "LevelUp'--"}, {"value", "-9000000000"}});
    auto conversion = Post("/api/0/log-event",
                           {{"api_key", kKey}, {"identifier", sly}, {"event", "ConversionValue"}, {"value", "3"}});
    auto revenue = Post("/api/0/ad-revenue", {{"api_key", kKey},
                                              {"identifier", sly},
                                              {"micro_revenue", "1250.5"},
                                              {"currency", "USD"},
                                              {"placement", "unit\"; DELETE FROM ad_revenue; --"},
                                              {"network", "Sample Network"},
                                              {"mediation", "GoogleAds"},
                                              {"format", "Interstitial"},
                                              {"precision", "estimated"}});
    // Holds pointers because an HTTP result can be moved but not copied, and a braced list would
    // copy its elements.
    for (auto* result : {&levelUp, &conversion, &revenue}) {
        ASSERT_TRUE(*result);
        EXPECT_EQ((*result)->status, 200) << (*result)->body;
        EXPECT_EQ((*result)->body, R"({"result":"ok"})");
    }

    // That the table can still be read shows that nothing was dropped. The facts hold the model
    // alone, without the key or the identifier.
    EXPECT_EQ(Query("SELECT user_id, identifier, facts FROM devices"), (Rows{{id, sly, R"({"model":"Test"})"}}));
    // Sorting by rowid gives the order of insertion. The event sent under 0 is stored with the
    // device's real id, and -9000000000 shows that values beyond 32 bits are kept.
    EXPECT_EQ(Query("SELECT user_id, event, value FROM events ORDER BY rowid"),
              (Rows{{id, "LevelUp'--", "-9000000000"}, {id, "ConversionValue", "3"}}));
    // The fraction in 1250.5 must survive, so the amount cannot be held as a whole number.
    EXPECT_EQ(Query("SELECT user_id, micro_revenue, currency, placement, network, mediation, format, precision "
                    "FROM ad_revenue"),
              (Rows{{id, "1250.5", "USD", "unit\"; DELETE FROM ad_revenue; --", "Sample Network", "GoogleAds",
                     "Interstitial", "estimated"}}));
}

TEST_F(KitServerTest, DeleteAccountRemovesEveryRowOfThatDeviceOnly) {
    int gone = Authenticate("leaving")["id"];
    int kept = Authenticate("staying")["id"];
    // Both devices get a row in each table, so a deletion that does too little or too much shows
    // up in the checks below.
    for (const char* identifier : {"leaving", "staying"}) {
        Post("/api/0/log-event", {{"api_key", kKey}, {"identifier", identifier}, {"event", "LevelUp"}, {"value", "1"}});
        Post("/api/0/ad-revenue", {{"api_key", kKey}, {"identifier", identifier}, {"micro_revenue", "10"}});
    }

    auto deleted = Post("/api/7/delete-account", {{"api_key", kKey}, {"identifier", "leaving"}});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 200);
    EXPECT_EQ(Json::parse(deleted->body)["result"], "ok");

    std::string keptId = std::to_string(kept);
    // One exact row per table proves both halves: the leaving device is gone and the staying one
    // is untouched.
    EXPECT_EQ(Query("SELECT user_id FROM devices"), (Rows{{keptId}}));
    EXPECT_EQ(Query("SELECT user_id FROM events"), (Rows{{keptId}}));
    EXPECT_EQ(Query("SELECT user_id FROM ad_revenue"), (Rows{{keptId}}));

    // The identifier is no longer known, so a second deletion is a 404 and not a quiet success.
    auto again = Post("/api/7/delete-account", {{"api_key", kKey}, {"identifier", "leaving"}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);
    // Reads with a default, because an error reply need not have a result member.
    EXPECT_NE(Json::parse(again->body).value("result", ""), "ok");
    // Coming back is a new account: the old id is never handed out again.
    EXPECT_GT(Authenticate("leaving")["id"].get<int>(), std::max(gone, kept));
}

TEST_F(KitServerTest, StopsCleanlyAndFreesThePort) {
    int port = server->Port();
    std::string error;
    // The port is still held by the fixture's server, so a second start must return nothing and
    // name the port in its message.
    EXPECT_FALSE(host::KitServer::Start({kSettings, dataDir, port, {}}, error));
    EXPECT_NE(error.find(std::to_string(port)), std::string::npos) << error;

    server->Stop();
    // The second call must do no harm, since a stopped server can be stopped again, for instance
    // when it is destroyed.
    server->Stop();
    // No reply at all is expected here, not an error status: nobody listens on the port any more.
    EXPECT_FALSE(client->Get("/privacy"));
    // Uses the same port and the same database folder, so it succeeds only if the stopped server
    // released them. The new server is local to the test and ends before TearDown removes the
    // folder.
    auto restarted = host::KitServer::Start({kSettings, dataDir, port, {}}, error);
    ASSERT_TRUE(restarted) << error;
    EXPECT_EQ(restarted->Port(), port);
}

// Each text has one mistake that must be found while parsing, before a server exists. Among them
// are a path that climbs out of the picture folder with ".." and a request cap of 0, which would
// leave no room for a request body.
TEST(KitServerSettingsTest, RefusesAMistakenSettingsFile) {
    struct Case {
        const char* what;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"not JSON", R"({"apiKey": )"},
             {"no api key", R"({"settings": {}})"},
             {"empty api key", R"({"apiKey": ""})"},
             {"table value is an object", R"({"apiKey": "k", "settings": {"mediation": {}}})"},
             {"waterfall is a text", R"({"apiKey": "k", "waterfall": "[]"})"},
             {"picture outside its folder", R"({"apiKey": "k", "promotion": [{"icon": "/../secret.png"}]})"},
             {"request cap of zero", R"({"apiKey": "k", "maxRequestBytes": 0})"},
         }) {
        // New for each case, so a reason left over from the case before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(host::kitserver::Settings::Parse(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// The file that ships: every configuration key the game reads, all three networks in all four formats, and
// ads that wait for the player to be settled in.
TEST(KitServerSettingsTest, ShippedFileConfiguresEveryKeyAndAPoliteWaterfall) {
    // The copy the build puts beside the programs, as the game reads it.
    auto file = host::ProgramAssetsFolder() / "data" / "kit-server.json";
    std::ifstream in{file};
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto settings = host::kitserver::Settings::Parse(text.str(), error);
    // Stops here if there are no settings, since everything below reads them; the message names
    // the file, which helps when the build did not put it in place.
    ASSERT_TRUE(settings) << file << ": " << error;

    // Only the presence of these keys is checked here, whatever their values are; a few values are
    // pinned further down.
    for (const char* key : {"enable_firebase_sdk",
                            "firebase_remote_config",
                            "firebase_paid_event",
                            "remove-ads",
                            "first-interstitial-delay",
                            "interstitial-interval",
                            "mediation",
                            "disable_applovin_mediation",
                            "disable_is_mediation",
                            "auto_cpi_interstitials",
                            "auto_cpi_rewarded",
                            "ironsource_manual_rewarded",
                            "ironsource_key",
                            "amazon_aps_network",
                            "amazon_aps_app_id",
                            "amazon_aps_banner_id",
                            "amazon_aps_leader_id",
                            "amazon_aps_interstitial_id",
                            "amazon_aps_rewarded_id",
                            "admob-raise-events-main-thread",
                            "leaderboard_key",
                            "interstitial-start-level",
                            "need-boost-level",
                            "banner-start-level",
                            "level_difficulty_moves",
                            "level_difficulty_time"}) {
        EXPECT_TRUE(settings->settings.contains(key)) << key;
    }
    // A const reference, so looking up a key cannot add it to the table.
    const auto& table = settings->settings;
    EXPECT_EQ(table["need-boost-level"], 5);
    EXPECT_EQ(table["banner-start-level"], 10);
    EXPECT_EQ(table["interstitial-start-level"], 15);
    // A lower bound and not a fixed value: the interval may grow without breaking the test, but
    // not drop below 180.
    EXPECT_GE(table["interstitial-interval"].get<int>(), 180);
    // A "waterfall_" key, even an empty one, would replace its whole group.
    for (const auto& [name, value] : table.items()) EXPECT_FALSE(name.starts_with("waterfall")) << name;

    // Collects which networks appear for each format over all groups. The small waterfall above,
    // for example, would give format 2 the set of GoogleAds and IronSource.
    std::map<int, std::set<std::string>> networksByFormat;
    for (const auto& group : settings->waterfall) {
        for (const auto& [name, unit] : group.items()) {
            // The member "f" is the format number itself and no object, so this check skips it and
            // keeps the units. A set counts a network once, however many units it has.
            if (unit.is_object()) networksByFormat[group["f"].get<int>()].insert(unit["n"].get<std::string>());
        }
    }
    std::set<std::string> all{"AppLovinMax", "GoogleAds", "IronSource"};
    // Looking up a format that no group has gives an empty set, so a missing format fails the
    // comparison instead of throwing.
    EXPECT_EQ(networksByFormat[1], all);
    EXPECT_EQ(networksByFormat[2], all);
    EXPECT_EQ(networksByFormat[3], all);
    EXPECT_EQ(networksByFormat[4], std::set<std::string>{"GoogleAds"});  // the only network with that format

    // Two pictures for each promoted game: a list of three games, say, needs six.
    EXPECT_EQ(settings->pictures.size(), 2 * settings->promotion.size());
    for (const auto& game : settings->promotion) {
        // Only made-up games may ship: the title has to say so, and example.com is a domain
        // reserved for examples.
        EXPECT_NE(game["title"].get<std::string>().find("Sample"), std::string::npos);
        EXPECT_TRUE(game["url"].get<std::string>().starts_with("https://example.com/"));
    }
}

}  // namespace
