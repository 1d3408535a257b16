/*
 * Plays log-ins, cloud saves and leaderboards against two kinds of server. LocalServer keeps
 * accounts and scores, so what one player stores another can look for. ScriptedServer gives set
 * answers and records what it received, so request fields and odd replies can be checked. Calls
 * report through callbacks while frames are stepped, and the tests wait for an optional to be
 * filled before reading it. Providers are reached through process-wide accessors, so players take
 * turns: one engine is reset before the next player starts.
 */
#include <gtest/gtest.h>

#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/Leaderboard.h"
#include "kit/social/Authentication.h"
#include "kit/social/CloudSave.h"
#include "kit/social/Leaderboards.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Social::Authentication;
using Kelvora::Quillmere::Social::CloudSave;
using Kelvora::Quillmere::Social::FacebookProvider;
using Kelvora::Quillmere::Social::ISocialProvider;
using Kelvora::Quillmere::Social::Leaderboards;
using Kelvora::Quillmere::Social::Providers;
using kit_testing::KitGame;
using kit_testing::LocalServer;
using kit_testing::ScriptedServer;

/// Steps until `condition` holds. Frames are quick, so logic time runs ahead of the server's keep-alive waits:
/// the limit is the wall clock's.
bool Wait(KitGame& game, const std::function<bool()>& condition) {
    // False means that the limit came first. Callers assert on the result, so a test stops there
    // and does not read an optional that is still empty.
    return game.RunUntil(condition, 3600, 10);
}

/// A player's game: its own data folder, with the local account kept in `accountFolder`.
struct Player {
    explicit Player(const std::filesystem::path& accountFolder) {
        // Set before Start, so the log-in finds the right account from the first frame.
        game.standIns->socialNetwork.accountFolder = accountFolder;
    }
    void Start(const std::string& endPoint) {
        game.Start(endPoint);
        game.standIns->HandTo(*game.engine);
    }
    /// Logs in through the dialog, as a player who presses "Continue".
    bool LogIn() {
        std::optional<bool> reported;
        if (!Wait(game, [] { return Authentication::Facebook().IsReady(); })) return false;
        Authentication::Facebook().Authenticate([&](bool success) { reported = success; });
        if (!Wait(game, [&] { return game.standIns->socialNetwork.DialogShowing(); })) return false;
        game.standIns->socialNetwork.Choose(true);
        if (!Wait(game, [&] { return reported.has_value(); })) return false;
        EXPECT_TRUE(*reported) << "the picture arrives";
        // The provider links the account by itself; this waits for a link of the same account to be through.
        std::optional<bool> linked;
        // Together with the provider's own request this makes two links for each log-in, a number
        // that tests counting the requests depend on.
        CloudSave::LinkAccount(Authentication::Facebook(), [&](bool success) { linked = success; });
        EXPECT_TRUE(Wait(game, [&] { return linked.has_value(); }));
        // Comparing the optional with true also gives false when no result came, so an unfinished
        // link counts as a failed log-in.
        return linked == true;
    }
    KitGame game;
};

// Declare it before the Player that uses it. Locals are destroyed in reverse order, so the folder
// is then removed after the player's game has gone.
struct Folder {
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        // Clears what an earlier run with the same process id may have left behind when it ended
        // early.
        std::filesystem::remove_all(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

/// A provider whose members the test sets.
class FakeProvider : public ISocialProvider {
public:
    Providers Network() const override { return Providers::Facebook; }
    std::string UserId() const override { return userId; }
    std::string Name() const override { return "Fake"; }
    std::string Token() const override { return token; }
    std::string PictureUrl() const override { return picture; }
    std::optional<engine::TextureId> PictureTexture() const override { return std::nullopt; }
    std::optional<Kelvora::Quillmere::Social::Sprite> Picture() const override { return std::nullopt; }
    bool IsReady() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
    void Authenticate(Kelvora::Quillmere::Social::OnComplete) override {}
    void UnlinkAccount(Kelvora::Quillmere::Social::OnComplete) override {}
    void SubmitScore(std::int64_t, std::string, Kelvora::Quillmere::Social::OnComplete) override {}
    std::string userId = "user-1";
    std::string token = "token-1";
    std::string picture;
    bool loggedIn = true;
};

// An empty optional means the field was not sent, which is different from a field sent with an
// empty value. The first match counts if a name is repeated.
std::optional<std::string> Field(const ScriptedServer::Received& received, const std::string& name) {
    for (const auto& [key, value] : received.fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Names stay in the order in which they were sent, so comparing the list checks the order and the
// absence of extra fields as well as the names.
std::vector<std::string> FieldNames(const ScriptedServer::Received& received) {
    std::vector<std::string> names;
    names.reserve(received.fields.size());
    for (const auto& field : received.fields) names.push_back(field.first);
    return names;
}

TEST(Social, ASaveOnOneDataFolderLoadsOnAnotherAndTheOtherPlayerCannotReadIt) {
    // Outlives all three games below, and so carries Ann's save from one device to the other.
    LocalServer local;
    Folder annAccount("tumblegrove-ann");
    Folder bobAccount("tumblegrove-bob");
    Player annPhone(annAccount.path);
    annPhone.Start(local.server->Endpoint());
    ASSERT_TRUE(annPhone.LogIn());
    FacebookProvider& ann = FacebookProvider::Instance();
    EXPECT_TRUE(ann.IsLoggedIn());
    EXPECT_FALSE(ann.Token().empty());
    ASSERT_TRUE(ann.PictureTexture().has_value());
    std::optional<bool> saved;
    CloudSave::Save(ann, "1:3:1200", [&](bool success) { saved = success; });
    ASSERT_TRUE(Wait(annPhone.game, [&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    // Copied out, because the provider behind the reference belongs to a game that is about to
    // end.
    std::string annId = ann.UserId();
    // Ends the phone's game before the tablet starts, as both would be reached through the same
    // FacebookProvider::Instance().
    annPhone.game.engine.reset();

    // A new data folder with Ann's account folder. The id is therefore the same, while the saved
    // text can come only from the server.
    Player annTablet(annAccount.path);
    annTablet.Start(local.server->Endpoint());
    ASSERT_TRUE(annTablet.LogIn());
    EXPECT_EQ(FacebookProvider::Instance().UserId(), annId);
    std::optional<std::pair<bool, std::string>> loaded;
    CloudSave::Load(FacebookProvider::Instance(),
                    [&](bool success, const std::string& data) { loaded = {success, data}; });
    ASSERT_TRUE(Wait(annTablet.game, [&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, std::pair(true, std::string("1:3:1200")));
    annTablet.game.engine.reset();

    // Bob logs in as himself; naming Ann's id with his token is refused.
    Player bob(bobAccount.path);
    bob.Start(local.server->Endpoint());
    ASSERT_TRUE(bob.LogIn());
    FakeProvider forged;
    forged.userId = annId;
    // A token that is valid, but for Bob. The server has to compare it with the id; accepting any
    // known token would hand over Ann's save.
    forged.token = FacebookProvider::Instance().Token();
    // Emptied first, or the wait below would be satisfied by the tablet's earlier result.
    loaded.reset();
    CloudSave::Load(forged, [&](bool success, const std::string& data) { loaded = {success, data}; });
    ASSERT_TRUE(Wait(bob.game, [&] { return loaded.has_value(); }));
    // A refused load reports no data along with the failure.
    EXPECT_EQ(*loaded, std::pair(false, std::string()));
}

TEST(Social, TwoPlayersSeeEachOtherRankedAndTheirOwnRowMarked) {
    LocalServer local;
    Folder annAccount("tumblegrove-ann");
    Folder bobAccount("tumblegrove-bob");
    Player ann(annAccount.path);
    ann.Start(local.server->Endpoint());
    ASSERT_TRUE(ann.LogIn());
    std::optional<bool> submitted;
    // Active() is the Facebook provider here, so the score goes to the kit's server, where Bob's
    // game can see it.
    Authentication::Active().SubmitScore(120, "stars", [&](bool success) { submitted = success; });
    ASSERT_TRUE(Wait(ann.game, [&] { return submitted.has_value(); }));
    EXPECT_TRUE(*submitted);
    ann.game.engine.reset();

    Player bob(bobAccount.path);
    bob.Start(local.server->Endpoint());
    ASSERT_TRUE(bob.LogIn());
    // Still holds Ann's result. Without the reset the wait for Bob's score would end at once.
    submitted.reset();
    Authentication::Active().SubmitScore(90, "stars", [&](bool success) { submitted = success; });
    ASSERT_TRUE(Wait(bob.game, [&] { return submitted.has_value(); }));

    std::optional<Leaderboards::Rows> rows;
    int rank = -1;
    Leaderboards::LoadScores("stars", 90, -1, 100, Leaderboards::TimeSpan::Year, true,
                             [&](Leaderboards::Rows scores, int, int, int pageRank) {
                                 rows = std::move(scores);
                                 rank = pageRank;
                             });
    ASSERT_TRUE(Wait(bob.game, [&] { return rows.has_value(); }));
    ASSERT_EQ(rows->size(), 2u) << "no players made up";
    // Nobody stands before this page, so numbering starts at 1.
    EXPECT_EQ(rank, 0);
    EXPECT_EQ((*rows)[0]->ToString(), (*rows)[0]->Name + " [120] => ");
    // Ann's 120 comes before Bob's 90. The mark follows the account that asks, so it is on the
    // second row here.
    EXPECT_FALSE((*rows)[0]->IsMe);
    EXPECT_TRUE((*rows)[1]->IsMe);
    EXPECT_EQ((*rows)[1]->Score, 90);
    EXPECT_TRUE((*rows)[0]->IsReady && (*rows)[1]->IsReady) << "no picture addresses: ready at once";
}

TEST(Social, ARememberedLogInIsReadyLoggedInAndLinksAgain) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, kit_testing::Reply("{}"));
    server.Answer("/link_social_account", 200, R"({"result": "ok"})");
    server.Answer("/unlink_social_account", 200, R"({"result": "ok"})");
    Folder account("tumblegrove-remembered");
    Player player(account.path);
    player.Start(server.Endpoint());
    ASSERT_TRUE(player.LogIn());
    // One link comes from the provider after the log-in and one from LogIn itself. Waiting for
    // both gives the count after the restart a fixed start.
    ASSERT_TRUE(Wait(player.game, [&] { return server.Sent("/link_social_account").size() == 2; }));

    player.Start(server.Endpoint());  // a restart over the same data folder
    FacebookProvider& provider = FacebookProvider::Instance();
    ASSERT_TRUE(Wait(player.game, [&] { return provider.IsReady(); }));
    EXPECT_TRUE(provider.IsLoggedIn());
    // No log-in was made after the restart, so the third request can come only from the provider,
    // which links the remembered account by itself.
    ASSERT_TRUE(Wait(player.game, [&] { return server.Sent("/link_social_account").size() == 3; }));
    auto link = server.Sent("/link_social_account")[2];
    EXPECT_EQ(FieldNames(link),
              (std::vector<std::string>{"api_key", "identifier", "network", "user_id", "name", "token"}));
    EXPECT_EQ(Field(link, "network"), "Facebook");
    EXPECT_EQ(Field(link, "user_id"), provider.UserId());

    // Logging out clears the account but keeps the picture's texture.
    std::optional<bool> unlinked;
    provider.UnlinkAccount([&](bool success) { unlinked = success; });
    ASSERT_TRUE(Wait(player.game, [&] { return unlinked.has_value(); }));
    EXPECT_TRUE(*unlinked);
    EXPECT_FALSE(provider.IsLoggedIn());
    EXPECT_EQ(provider.UserId(), "");
    EXPECT_FALSE(provider.Picture().has_value());
    // Picture() is empty after the log-out while the texture is still there, so having a texture
    // does not mean that somebody is logged in.
    EXPECT_TRUE(provider.PictureTexture().has_value());
    EXPECT_EQ(provider.Token(), "");
    player.Start(server.Endpoint());
    // Asked for again after the restart instead of going through the earlier reference, which was
    // taken from the game before it.
    ASSERT_TRUE(Wait(player.game, [&] { return FacebookProvider::Instance().IsReady(); }));
    EXPECT_FALSE(FacebookProvider::Instance().IsLoggedIn()) << "the log-out is remembered too";
}

TEST(Social, CancelledOrFailedLogInsLeaveThePlayerLoggedOut) {
    ScriptedServer server;
    Folder account("tumblegrove-cancel");
    Player player(account.path);
    player.Start(server.Endpoint());
    FacebookProvider& provider = FacebookProvider::Instance();
    std::optional<bool> early;
    provider.Authenticate([&](bool success) { early = success; });
    // No frame has been stepped since the call, so the callback ran inside Authenticate. An
    // optional that was still empty would not equal false, so a missing report fails as well.
    EXPECT_EQ(early, false) << "not ready yet: at once";

    ASSERT_TRUE(Wait(player.game, [&] { return provider.IsReady(); }));
    std::optional<bool> reported;
    provider.Authenticate([&](bool success) { reported = success; });
    ASSERT_TRUE(Wait(player.game, [&] { return player.game.standIns->socialNetwork.DialogShowing(); }));
    // The player turns the dialog down. That is reported as false, so a caller is not left
    // waiting.
    player.game.standIns->socialNetwork.Choose(false);
    ASSERT_TRUE(Wait(player.game, [&] { return reported.has_value(); }));
    EXPECT_FALSE(*reported);
    EXPECT_FALSE(provider.IsLoggedIn());

    // A profile query that fails completes with false and leaves the provider logged out.
    player.game.standIns->socialNetwork.graph.outcome = host::AnswerScript::Outcome::Fail;
    reported.reset();
    provider.Authenticate([&](bool success) { reported = success; });
    ASSERT_TRUE(Wait(player.game, [&] { return player.game.standIns->socialNetwork.DialogShowing(); }));
    player.game.standIns->socialNetwork.Choose(true);
    ASSERT_TRUE(Wait(player.game, [&] { return reported.has_value(); }));
    EXPECT_FALSE(*reported);
    EXPECT_FALSE(provider.IsLoggedIn());
    EXPECT_EQ(provider.UserId(), "");
    // Frames in which a link request could still go out, so that the empty list below means
    // something.
    player.game.Steps(10);
    EXPECT_TRUE(server.Sent("/link_social_account").empty());
}

TEST(Social, ActiveSignsInTheGameServicesAndLinksThemWithoutAToken) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, kit_testing::Reply("{}"));
    server.Answer("/link_social_account", 200, R"({"result": "ok"})");
    Folder account("tumblegrove-games");
    Player player(account.path);
    player.Start(server.Endpoint());
    // Asking for the active provider comes first: it also starts the sign-in of the game services,
    // which is why no Authenticate call follows.
    ISocialProvider& active = Authentication::Active();
    EXPECT_EQ(active.Network(), Providers::Facebook);
    ISocialProvider& games = Authentication::GameServices();
    ASSERT_TRUE(Wait(player.game, [&] { return games.IsReady(); }));
    EXPECT_TRUE(games.IsLoggedIn());
    ASSERT_TRUE(Wait(player.game, [&] { return !server.Sent("/link_social_account").empty(); }));
    auto link = server.Sent("/link_social_account")[0];
    EXPECT_EQ(Field(link, "network"), "GameServices");
    // The field is sent and empty, not left out. Field would return an empty optional for a
    // missing one, and the comparison would fail.
    EXPECT_EQ(Field(link, "token"), "");
    EXPECT_EQ(Field(link, "user_id"), games.UserId());

    std::optional<bool> reported;
    games.SubmitScore(7, "stars", [&](bool success) { reported = success; });
    ASSERT_TRUE(Wait(player.game, [&] { return reported.has_value(); }));
    EXPECT_TRUE(*reported);
    EXPECT_EQ(player.game.standIns->gameServices.BestScores().at("stars"), 7);
    EXPECT_TRUE(server.Sent("/submitscore").empty()) << "the platform's own leaderboard";
}

TEST(Social, AnAccountWithoutAUserIdFailsAtOnceWithNothingSent) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, kit_testing::Reply("{}"));
    KitGame game;
    game.Start(server.Endpoint());
    for (bool loggedIn : {true, false}) {
        FakeProvider provider;
        provider.loggedIn = loggedIn;
        // One condition is broken at a time: first logged in without an id, then logged out with
        // one. Either alone has to be enough for a refusal.
        provider.userId = loggedIn ? "" : "user-1";
        std::vector<bool> reports;
        auto note = [&](bool success) { reports.push_back(success); };
        CloudSave::LinkAccount(provider, note);
        CloudSave::UnlinkAccount(provider, note);
        CloudSave::Save(provider, "x", note);
        CloudSave::Load(provider,
                        [&](bool success, const std::string& data) { reports.push_back(success || !data.empty()); });
        if (!loggedIn) Leaderboards::SubmitScore(provider, 5, "stars", note);
        // The reports are compared before a frame is stepped, so a late callback would leave the
        // list too short. Four calls are made for the logged-in account and five for the
        // logged-out one, which also tries to submit a score.
        EXPECT_EQ(reports, std::vector<bool>(loggedIn ? 4 : 5, false)) << "before the calls return";
    }
    // Gives a request that was wrongly queued the time to reach the server before its lists are
    // checked.
    game.Steps(20);
    for (const char* path : {"/link_social_account", "/unlink_social_account", "/save", "/load", "/submitscore"}) {
        EXPECT_TRUE(server.Sent(path).empty()) << path;
    }
}

TEST(Social, RepliesAreReadStrictly) {
    ScriptedServer server;
    server.Answer("/authenticate", 200, kit_testing::Reply("{}"));
    KitGame game;
    game.Start(server.Endpoint());
    FakeProvider provider;
    struct Case {
        const char* path;
        int status;
        const char* body;
        bool success;
        // What Load has to pass on. It stays empty on a failure even when the reply carried data,
        // as with the verdict "no" or the status 500.
        const char* data;
    };
    // A refusal in a success status is a failure; a submission without a verdict is taken as sent.
    for (const Case& c : std::vector<Case>{{"/submitscore", 200, R"({"result": "error"})", false, ""},
                                           {"/submitscore", 200, "", true, ""},
                                           {"/submitscore", 403, R"({"error": "not yours"})", false, ""},
                                           {"/save", 200, R"({"result": "ok"})", true, ""},
                                           {"/save", 200, R"({"result": "OK"})", false, ""},
                                           {"/save", 200, "garbled", false, ""},
                                           {"/load", 200, R"({"result": "ok", "data": "1:3:10"})", true, "1:3:10"},
                                           {"/load", 200, R"({"result": "ok"})", false, ""},
                                           {"/load", 200, R"({"result": "no", "data": "1:3:10"})", false, ""},
                                           {"/load", 500, R"({"result": "ok", "data": "1:3:10"})", false, ""}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        // Replaces the answer given for this path by the case before, so the order of the cases
        // does not matter.
        server.Answer(c.path, c.status, c.body);
        std::optional<std::pair<bool, std::string>> got;
        std::string path = c.path;
        if (path == "/submitscore") {
            Leaderboards::SubmitScore(provider, 5, "stars", [&](bool success) { got = {success, ""}; });
        } else if (path == "/save") {
            CloudSave::Save(provider, "1:3:10", [&](bool success) { got = {success, ""}; });
        } else {
            CloudSave::Load(provider, [&](bool success, const std::string& data) { got = {success, data}; });
        }
        ASSERT_TRUE(Wait(game, [&] { return got.has_value(); }));
        // The verdict is compared letter by letter: "ok" succeeds and "OK" does not. A save needs
        // the verdict, while a score submission with an empty body and status 200 passes without
        // one.
        EXPECT_EQ(*got, std::pair(c.success, std::string(c.data)));
    }
    auto submit = server.Sent("/submitscore")[0];
    EXPECT_EQ(FieldNames(submit), (std::vector<std::string>{"api_key", "identifier", "leaderboard", "network", "token",
                                                            "user_id", "name", "picture", "score"}));
    EXPECT_EQ(Field(submit, "score"), "5");
}

TEST(Social, APageIsReadAsTheServerWroteItAndItsPicturesSettle) {
    ScriptedServer server;
    // Enough of an image for its size to be read, which the sprite check further down relies on.
    server.Picture("ann.png", kit_testing::PngHeader(64, 64));
    KitGame game;
    game.Start(server.Endpoint());
    std::string own = server.Origin();
    // The same server under another host name. Everything after the last colon is the port, so an
    // origin ending in :4000 gives localhost with port 4000. The different host makes these
    // pictures count as foreign ones, which are fetched.
    std::string elsewhere = "http://localhost:" + own.substr(own.rfind(':') + 1);
    server.Answer("/scores", 200,
                  R"({"result": "ok", "rank": 40, "my_id": "7", "scores": [
        {"userId": "3", "name": "Ann", "score": 120, "picture": ")" +
                      elsewhere + R"(/pictures/ann.png"},
        {"userId": "4", "name": "Gone", "score": 110, "picture": null},
        {"userId": "7", "name": "Me", "score": 100, "picture": ""},
        {"userId": "8", "name": "Served", "score": 90, "picture": ")" +
                      own + R"(/pictures/ann.png"},
        {"userId": "9", "name": "Lost", "score": 80, "picture": ")" +
                      elsewhere + R"(/pictures/missing.png"}]})");
    std::optional<Leaderboards::Rows> rows;
    // Previous, next and rank, in the order in which the callback passes them.
    std::tuple<int, int, int> numbers;
    Leaderboards::LoadScores("stars", 100, -1, 100, Leaderboards::TimeSpan::Year, false,
                             [&](Leaderboards::Rows scores, int previous, int next, int rank) {
                                 rows = std::move(scores);
                                 numbers = {previous, next, rank};
                             });
    ASSERT_TRUE(Wait(game, [&] { return rows.has_value(); }));
    EXPECT_EQ(numbers, std::tuple(0, 0, 40)) << "missing neighbours read as 0";
    // Five entries were sent. The one whose picture is null is dropped, while a picture given as
    // empty text keeps its row.
    ASSERT_EQ(rows->size(), 4u);
    std::vector<std::string> names;
    for (const auto& row : *rows) names.push_back(row->Name + (row->IsMe ? "*" : ""));
    // The star falls on the entry whose userId equals my_id, both 7 here.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Me*", "Served", "Lost"}));
    EXPECT_TRUE((*rows)[1]->IsReady);
    EXPECT_EQ((*rows)[2]->PictureUrl, "") << "the kit server's own pictures are not fetched";
    EXPECT_TRUE((*rows)[2]->IsReady);
    // Ready means that the picture is settled, not that there is one. The address that cannot be
    // served ends as ready too, without a texture and with its address cleared.
    ASSERT_TRUE(Wait(game, [&] { return (*rows)[0]->IsReady && (*rows)[3]->IsReady; }));
    EXPECT_TRUE((*rows)[0]->Texture.has_value());
    EXPECT_EQ((*rows)[0]->Sprite->sizePixels.x, 64);
    EXPECT_FALSE((*rows)[3]->Texture.has_value());
    EXPECT_EQ((*rows)[3]->PictureUrl, "");
    int live = game.textures.live;
    rows.reset();
    // One picture was loaded for the whole page, so dropping the rows frees exactly one texture.
    // Keeping a row pointer beyond this point would keep its texture alive.
    EXPECT_EQ(game.textures.live, live - 1) << "a row's own picture goes with it";

    auto sent = server.Sent("/scores")[0];
    // Without the request for unique players the field "unique" is left out altogether. The last
    // check of this test shows it sent as "yes" when the flag is true.
    EXPECT_EQ(FieldNames(sent), (std::vector<std::string>{"api_key", "identifier", "leaderboard", "start", "count",
                                                          "time_span", "current_score"}));
    EXPECT_EQ(Field(sent, "time_span"), "year");
    EXPECT_EQ(Field(sent, "start"), "-1");

    // Replies that fail a test are dropped without a word.
    for (const char* body : {R"({"result": "ok", "scores": [], "next": ""})", R"({"result": "ok", "scores": null})",
                             R"({"scores": []})"}) {
        server.Answer("/scores", 200, body);
        bool called = false;
        // Counted before the call, so the wait can tell this request from those of earlier rounds.
        std::size_t sent = server.Sent("/scores").size();
        Leaderboards::LoadScores("stars", 0, 0, 10, Leaderboards::TimeSpan::Today, true,
                                 [&](const Leaderboards::Rows&, int, int, int) { called = true; });
        ASSERT_TRUE(Wait(game, [&] { return server.Sent("/scores").size() == sent + 1 || called; }));
        // The request having arrived does not mean that the reply has been read. Checking at once
        // would pass even if the callback came a moment later.
        game.RunUntil([&] { return called; }, 3600, 0.3);  // time for the reply to be read
        // A caller gets no report at all for such a reply, so it cannot count on the callback to
        // end a wait.
        EXPECT_FALSE(called) << body;
    }
    EXPECT_EQ(Field(server.Sent("/scores").back(), "unique"), "yes");
}

TEST(Social, AnEntryThatCannotBeReadIsSkippedWithALineAndTheRestOfThePageShows) {
    ScriptedServer server;
    KitGame game;
    game.Start(server.Endpoint());
    // Catches the lines before the page is requested, as they are logged while the reply is read.
    kit_testing::CaughtLog log;
    server.Answer("/scores", 200, R"({"result": "ok", "rank": 0, "scores": [
        {"name": "Ann", "score": 120, "picture": ""},
        {"name": "Text", "score": "lots", "picture": ""},
        {"name": {"first": "Obj"}, "score": 100, "picture": ""},
        {"score": 95, "picture": ""},
        7,
        {"name": "Bob", "score": "90", "picture": ""}]})");
    std::optional<Leaderboards::Rows> rows;
    Leaderboards::LoadScores("stars", 0, -1, 100, Leaderboards::TimeSpan::Year, true,
                             [&](Leaderboards::Rows scores, int, int, int) { rows = std::move(scores); });
    ASSERT_TRUE(Wait(game, [&] { return rows.has_value(); }));
    std::vector<std::string> names;
    for (const auto& row : *rows) names.push_back(row->Name);
    // Four of the six entries go. A score written as text is accepted when it is a number, so
    // Bob's "90" stays and "lots" does not.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ((*rows)[1]->Score, 90);
    // The numbers are positions in the reply counted from 0, with the good entries included: Ann
    // is 0, so the first bad entry is 1.
    for (const char* line : {"Leaderboard entry 1 cannot be read", "Leaderboard entry 2 cannot be read",
                             "Leaderboard entry 3 has no name", "Leaderboard entry 4 has no name"}) {
        EXPECT_TRUE(log.Has(line)) << line << "\n" << log.Text();
    }

    // The page leaves its loading state and lists the rows that could be read, with the player's own.
    auto& board = game.engine->Objects().Create("Leaderboard").Add<Kelvora::Quillmere::Samples::LeaderboardsUI>();
    ASSERT_TRUE(Wait(game, [&] { return !board.Loading(); }));
    names.clear();
    for (const auto& row : board.Scores()) names.push_back(row->Name);
    // The player's row lies between 120 and 90, so it is placed among the rows that could be read.
    // The skipped entries leave no gap.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "You", "Bob"}));
}

}  // namespace
