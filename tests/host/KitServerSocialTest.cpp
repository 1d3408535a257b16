/*
 * These tests drive the social side of the local server over real HTTP: linking accounts, cloud
 * saves, leaderboards and deletion. For each test the fixture starts a server on a new folder,
 * catches its log and registers three devices. An account is a network, a user id and a token,
 * sent along with the device's identifier, and the tests check which pairs of device and account
 * get through. Most go through the small request helpers, which all end in Post; a few look past
 * the server into its database files or its log.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "host/KitServer.h"

namespace {

using Json = nlohmann::json;

// The request helpers send this same key as a literal, so the two must change together.
constexpr const char* kSettings = R"({"apiKey": "test-key"})";
// Long, distinctive tokens, because a later test searches raw database bytes and the log for them;
// a short word could turn up there by chance.
constexpr const char* kAnnToken = "ann-secret-token-4c1f";
constexpr const char* kBobToken = "bob-secret-token-9e02";

/// The local server over a fresh folder, its log caught in a string, spoken to as the kit speaks.
class KitServerSocialTest : public testing::Test {
protected:
    void SetUp() override {
        // The clock reading gives each test a folder of its own, so no rows carry over from an
        // earlier one.
        dataDir = std::filesystem::temp_directory_path() /
                  ("kit-social-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        // Kept so that TearDown can put it back. The logger is swapped before the server starts,
        // so that startup messages are caught too, and at trace level so that none is filtered
        // out.
        savedLogger = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("caught", std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
        std::string error;
        // Port 0 lets the system choose a free port; Port() then tells the client which one it
        // was.
        server = host::KitServer::Start({kSettings, dataDir, 0, {}}, error);
        ASSERT_TRUE(server) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        // Other calls answer 404 to a device that never authenticated, so all three are registered
        // up front.
        for (const char* device : {"phone-ann", "tablet-ann", "phone-bob"}) {
            auto reply =
                client->Post("/api/7/authenticate", httplib::Params{{"api_key", "test-key"}, {"identifier", device}});
            ASSERT_TRUE(reply && reply->status == 200);
        }
    }
    // The client goes first, then the server that writes to the log and the folder. The old logger
    // returns while the caught stream still exists, and the folder is removed last, when the
    // server no longer has its database open.
    void TearDown() override {
        client.reset();
        server.reset();
        spdlog::set_default_logger(savedLogger);
        std::filesystem::remove_all(dataDir);
    }

    // A status of 0 means that no reply arrived at all, so it never equals an expected HTTP
    // status.
    struct Answer {
        int status = 0;
        Json body;
    };
    // Takes the fields by value, so the caller's account can be used again. Params is a multimap:
    // a key or identifier already among the fields would be sent twice, not replaced.
    Answer Post(const std::string& path, const std::string& device, httplib::Params fields) {
        fields.emplace("api_key", "test-key");
        fields.emplace("identifier", device);
        auto reply = client->Post("/api/7" + path, fields);
        if (!reply) return {};
        // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
        // ending the test with a throw.
        return {reply->status, Json::parse(reply->body, nullptr, false)};
    }
    httplib::Params Account(const std::string& network, const std::string& userId, const std::string& token) {
        return {{"network", network}, {"user_id", userId}, {"token", token}};
    }
    // Works on a copy and returns it, so calls can be nested, as Submit does, while the account
    // passed in stays as it was.
    httplib::Params With(httplib::Params fields, const std::string& name, const std::string& value) {
        fields.emplace(name, value);
        return fields;
    }
    Answer Link(const std::string& device, const httplib::Params& account, const std::string& name = "Ann") {
        return Post("/link_social_account", device, With(account, "name", name));
    }
    Answer Submit(const std::string& device, const httplib::Params& account, int score, const std::string& name) {
        auto fields = With(With(With(account, "leaderboard", "stars"), "score", std::to_string(score)), "name", name);
        return Post("/submitscore", device, With(fields, "picture", ""));
    }
    // A start of -1 asks for the page around the sender. The unique field is sent only when
    // wanted; without it a player can fill several rows.
    Answer Page(const std::string& device, int start, int count, bool unique, int currentScore = 0,
                const std::string& span = "year") {
        httplib::Params fields{{"leaderboard", "stars"},
                               {"start", std::to_string(start)},
                               {"count", std::to_string(count)},
                               {"time_span", span},
                               {"current_score", std::to_string(currentScore)}};
        if (unique) fields.emplace("unique", "yes");
        return Post("/scores", device, fields);
    }
    // Turns rows into texts such as "Ann=50". The score is dumped as JSON, so one sent as a text
    // would show up with quotes and fail the comparison.
    static std::vector<std::string> Names(const Json& page) {
        std::vector<std::string> names;
        for (const Json& row : page["scores"])
            names.push_back(row["name"].get<std::string>() + "=" + row["score"].dump());
        return names;
    }
    // Changes the server's database through a second connection while the server runs, for states
    // that no request can produce, such as an old score.
    void Execute(const std::string& sql) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir / host::KitServer::kDatabaseName).c_str(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }

    std::filesystem::path dataDir;
    // Declared before the server, so it is destroyed after it and outlives what is written to it.
    std::ostringstream log;
    std::shared_ptr<spdlog::logger> savedLogger;
    std::unique_ptr<host::KitServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(KitServerSocialTest, TheTokenHolderSavesOnOneDeviceAndLoadsOnAnother) {
    auto ann = Account("Facebook", "ann-1", kAnnToken);
    EXPECT_EQ(Link("phone-ann", ann).status, 200);
    Answer empty = Post("/load", "phone-ann", ann);
    EXPECT_EQ(empty.status, 200);
    // A linked account without a save answers ok with empty data; an account nobody ever linked
    // answers 404 instead.
    EXPECT_EQ(empty.body, (Json{{"result", "ok"}, {"data", ""}}));

    EXPECT_EQ(Post("/save", "phone-ann", With(ann, "data", "1:3:1200,2:2:900")).status, 200);
    EXPECT_EQ(Link("tablet-ann", ann).status, 200);
    EXPECT_EQ(Post("/load", "tablet-ann", ann).body["data"], "1:3:1200,2:2:900");

    // Logging out on the phone keeps the save for the account's next log-in.
    EXPECT_EQ(Post("/unlink_social_account", "phone-ann", ann).status, 200);
    // The tablet still holds the account here, so this covers one device leaving and coming back,
    // not an account without devices.
    EXPECT_EQ(Link("phone-ann", ann).status, 200);
    EXPECT_EQ(Post("/load", "phone-ann", ann).body["data"], "1:3:1200,2:2:900");
}

TEST_F(KitServerSocialTest, AnotherAccountsTokenIsRefusedEverywhere) {
    EXPECT_EQ(Link("phone-ann", Account("Facebook", "ann-1", kAnnToken)).status, 200);
    EXPECT_EQ(Post("/save", "phone-ann", With(Account("Facebook", "ann-1", kAnnToken), "data", "mine")).status, 200);

    // Bob claims Ann's id with his own token, from his own device and from hers.
    for (const char* device : {"phone-bob", "phone-ann"}) {
        // Ann's own phone is tried as well: it is linked to the account, but for an account with a
        // token the link alone must not be enough.
        auto bob = Account("Facebook", "ann-1", kBobToken);
        SCOPED_TRACE(device);
        EXPECT_EQ(Link(device, bob, "Bob").status, 403);
        EXPECT_EQ(Post("/load", device, bob).status, 403);
        EXPECT_EQ(Post("/save", device, With(bob, "data", "theirs")).status, 403);
        EXPECT_EQ(Post("/unlink_social_account", device, bob).status, 403);
        EXPECT_EQ(Submit(device, bob, 999, "Bob").status, 403);
        // Leaving the token out must not fall back to the rule for accounts without one, where the
        // linked device counts as the owner.
        EXPECT_EQ(Post("/load", device, Account("Facebook", "ann-1", "")).status, 403);
    }
    // The refused saves must have changed nothing. The lines after it tell the refusals apart: 404
    // for an unknown account or device, 400 for an unknown network.
    EXPECT_EQ(Post("/load", "phone-ann", Account("Facebook", "ann-1", kAnnToken)).body["data"], "mine");
    EXPECT_EQ(Post("/load", "phone-ann", Account("Facebook", "nobody", kAnnToken)).status, 404);
    EXPECT_EQ(Link("unregistered", Account("Facebook", "ann-2", kAnnToken)).status, 404);
    EXPECT_EQ(Link("phone-ann", Account("Elsewhere", "ann-1", kAnnToken)).status, 400);
    // The score of 999 was refused five lines of requests deep in the loop, and no row of it may
    // have reached the board.
    EXPECT_EQ(Names(Page("phone-ann", 0, 10, true).body).size(), 0u);
}

TEST_F(KitServerSocialTest, WithoutATokenTheLinkedDeviceIsTheOwner) {
    auto local = Account("GameServices", "player-7", "");
    EXPECT_EQ(Link("phone-ann", local).status, 200);
    EXPECT_EQ(Post("/save", "phone-ann", With(local, "data", "a")).status, 200);
    // With no token to compare, the phone that linked first is the only proof of ownership, so
    // Bob's device is turned away until Ann's lets go.
    EXPECT_EQ(Link("phone-bob", local, "Bob").status, 403);
    EXPECT_EQ(Post("/load", "phone-bob", local).status, 403);
    EXPECT_EQ(Submit("phone-bob", local, 5, "Bob").status, 403);

    // Once no device holds it, the next one to link takes it.
    EXPECT_EQ(Post("/unlink_social_account", "phone-ann", local).status, 200);
    // Even the former owner is refused once unlinked. The answer is 403 and not 404, because the
    // account and its save still exist, and Bob's device finds that save after linking.
    EXPECT_EQ(Post("/load", "phone-ann", local).status, 403);
    EXPECT_EQ(Link("phone-bob", local, "Bob").status, 200);
    EXPECT_EQ(Post("/load", "phone-bob", local).body["data"], "a");
}

TEST_F(KitServerSocialTest, TokensAreHashedAtRestAndNeverLogged) {
    auto ann = Account("Facebook", "ann-1", kAnnToken);
    Link("phone-ann", ann);
    Post("/save", "phone-ann", With(ann, "data", "x"));
    Link("phone-bob", Account("Facebook", "ann-1", kBobToken), "Bob");  // refused, and logged as such
    Post("/load", "phone-bob", Account("Facebook", "ann-1", kBobToken));
    // Stopping first means that nothing writes to the files or the log while they are searched.
    server->Stop();

    std::string bytes;
    // Reads every file in the folder, so side files that SQLite may keep next to the database are
    // searched too.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        std::ifstream file(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_NE(bytes.find("ann-1"), std::string::npos);  // the database was read at all
    for (const char* token : {kAnnToken, kBobToken}) {
        EXPECT_EQ(bytes.find(token), std::string::npos) << token;
        EXPECT_EQ(log.str().find(token), std::string::npos) << token;
    }
    // Shows that the log was really caught; a token missing from an empty log would prove nothing.
    EXPECT_NE(log.str().find("refused"), std::string::npos);
}

TEST_F(KitServerSocialTest, RanksRealScoresByTimeSpanWithPaging) {
    auto ann = Account("Facebook", "ann-1", kAnnToken);
    auto bob = Account("Facebook", "bob-1", kBobToken);
    Link("phone-ann", ann, "Ann");
    Link("phone-bob", bob, "Bob");
    EXPECT_EQ(Submit("phone-ann", ann, 30, "Ann").body["result"], "ok");
    Submit("phone-ann", ann, 50, "Ann");
    Submit("phone-bob", bob, 40, "Bob");
    Submit("phone-bob", bob, 50, "Bob");  // as high as Ann's best, but later: ranked below her

    Answer page = Page("phone-bob", 0, 10, true);
    ASSERT_EQ(page.status, 200);
    // One row per player with the best score of each: Ann's 30 and Bob's 40 drop out. The tie at
    // 50 goes to whoever reached it first.
    EXPECT_EQ(Names(page.body), (std::vector<std::string>{"Ann=50", "Bob=50"}));
    // The rank is the index of the first row on the page, counted from 0; it is not Bob's own
    // place, which is 1.
    EXPECT_EQ(page.body["rank"], 0);
    EXPECT_EQ(page.body["my_id"], page.body["scores"][1]["userId"]);
    EXPECT_NE(page.body["my_id"], page.body["scores"][0]["userId"]);

    EXPECT_EQ(Names(Page("phone-ann", 0, 10, false).body),
              (std::vector<std::string>{"Ann=50", "Bob=50", "Bob=40", "Ann=30"}));
    Answer second = Page("phone-ann", 1, 2, false);
    EXPECT_EQ(Names(second.body), (std::vector<std::string>{"Bob=50", "Bob=40"}));
    // The page starts at 1 and holds 2 rows, so the next starts at 1 + 2 = 3. The previous one
    // would start at -1 and is held at 0.
    EXPECT_EQ(second.body["previous"], 0);
    EXPECT_EQ(second.body["next"], 3);
    EXPECT_EQ(second.body["rank"], 1);
    // Only one row is left from index 3, so there is no next page, and -1 says so.
    EXPECT_EQ(Page("phone-ann", 3, 2, false).body["next"], -1);

    // A week-old score counts for the month, not for today.
    Execute("UPDATE scores SET submitted = submitted - 8 * 86400 WHERE score = 50");
    // Both scores of 50 moved back eight days. The best score is therefore chosen within the time
    // span: today shows each player's lower score, while the month still shows 50 for both, in the
    // same order because both moved equally.
    EXPECT_EQ(Names(Page("phone-ann", 0, 10, true, 0, "today").body), (std::vector<std::string>{"Bob=40", "Ann=30"}));
    EXPECT_EQ(Names(Page("phone-ann", 0, 10, true, 0, "month").body), (std::vector<std::string>{"Ann=50", "Bob=50"}));

    // -1 asks for the page around the sender; a device with no account is placed by its current score.
    EXPECT_EQ(Page("phone-bob", -1, 1, false).body["rank"], 1);
    // A current score of 35 falls between 40 and 30, at index 3 of the four rows. A page of two
    // around that place starts at index 2.
    Answer stranger = Page("tablet-ann", -1, 2, false, 35);
    EXPECT_EQ(stranger.body["rank"], 2);
    EXPECT_EQ(stranger.body["my_id"], "");

    // The kit's own page asks for two hundred rows; one more is refused.
    EXPECT_EQ(Page("phone-ann", -1, 200, true, 0, "month").status, 200);
    // Each case breaks one rule: a start below -1, a count of 0, a count above 200, and an unknown
    // time span.
    for (auto [start, count, span] :
         {std::tuple{-2, 10, "year"}, {0, 0, "year"}, {0, 201, "year"}, {0, 10, "decade"}}) {
        EXPECT_EQ(Page("phone-ann", start, count, true, 0, span).status, 400) << start << " " << count << " " << span;
    }
}

TEST_F(KitServerSocialTest, DeletingADeviceTakesTheAccountsOnlyItHeld) {
    auto ann = Account("Facebook", "ann-1", kAnnToken);
    auto bob = Account("Facebook", "bob-1", kBobToken);
    Link("phone-ann", ann, "Ann");
    Link("tablet-ann", ann, "Ann");
    Link("phone-bob", bob, "Bob");
    Submit("phone-ann", ann, 10, "Ann");
    Submit("phone-bob", bob, 20, "Bob");

    // Bob's phone was the only device on his account, so his score has to leave the board with it.
    EXPECT_EQ(Post("/delete-account", "phone-bob", {}).status, 200);
    EXPECT_EQ(Names(Page("phone-ann", 0, 10, true).body), (std::vector<std::string>{"Ann=10"}));
    // Ann's tablet still holds her account.
    EXPECT_EQ(Post("/delete-account", "phone-ann", {}).status, 200);
    EXPECT_EQ(Post("/load", "tablet-ann", ann).status, 200);
    EXPECT_EQ(Post("/delete-account", "tablet-ann", {}).status, 200);
    // Registers the tablet again, so that the 404 below speaks of the missing account and not of
    // an unknown device.
    EXPECT_EQ(Post("/authenticate", "tablet-ann", {}).status, 200);
    EXPECT_EQ(Post("/load", "tablet-ann", ann).status, 404);
}

}  // namespace
