/*
 * Checks the sample screens from the inside out. Pure functions for row placement, prices and
 * clock text are compared with fixed answers. Wheel and pointer events are then stepped frame by
 * frame through a list that glides, and whole pages are built in a test game. The page tests
 * follow one path: prepare the resources or the scripted server, start the game, create the
 * object, step frames until the page has settled, then read its public state. Network replies come
 * in while frames are stepped, so results are read after RunUntil has seen the load finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/UiCanvas.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/Leaderboard.h"
#include "kit/samples/PrivacySettings.h"
#include "kit/samples/TestAds.h"
#include "kit/samples/TestAnalytics.h"
#include "kit/samples/TestSocial.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Samples::Leaderboards;
using Kelvora::Quillmere::Samples::LeaderboardScore;
using Kelvora::Quillmere::Samples::PlaceOwnRow;

// Rank is left as the constructor sets it, because PlaceOwnRow does the numbering that the
// listings check.
std::shared_ptr<LeaderboardScore> Row(const std::string& name, float score, bool isMe = false) {
    auto row = std::make_shared<LeaderboardScore>();
    row->Name = name;
    row->Score = score;
    row->IsMe = isMe;
    return row;
}

/// "name:rank" for each row, the own row marked with a star.
std::string Listing(const Leaderboards::Rows& rows) {
    std::string text;
    for (const auto& row : rows) text += row->Name + (row->IsMe ? "*" : "") + ":" + std::to_string(row->Rank) + " ";
    return text;
}

TEST(LeaderboardPage, TheOwnRowIsPlacedAmongTheOthersAndEveryRowNumbered) {
    struct Case {
        // Printed through SCOPED_TRACE, so a failed expectation names its case.
        const char* what;
        std::vector<std::pair<const char*, float>> page;  // a name of "Me" is the server's own row
        float playerScore;
        // The number of places before the page. With 40, the first row listed is 41. On an empty
        // page it has no effect, and the player is numbered 1.
        int rank;
        const char* listing;
        // The index of the player's row in the placed list, counted from 0. It is 0 as well when
        // the page has no own row, so it cannot be used to tell whether one exists.
        int scrollIndex;
    };
    for (const Case& c : std::vector<Case>{
             {"between", {{"Ann", 30}, {"Bob", 10}}, 20, 0, "Ann:1 You*:2 Bob:3 ", 1},
             {"equal scores: the player first", {{"Ann", 30}, {"Bob", 20}}, 20, 0, "Ann:1 You*:2 Bob:3 ", 1},
             {"numbered after the server's rank", {{"Ann", 30}, {"Bob", 10}}, 20, 40, "Ann:41 You*:42 Bob:43 ", 1},
             {"everyone higher: no own row", {{"Ann", 30}, {"Bob", 25}}, 20, 0, "Ann:1 Bob:2 ", 0},
             {"an empty page: the player alone, first", {}, 20, 40, "You*:1 ", 0},
             {"the server's own row stands for the player",
              {{"Ann", 30}, {"Me", 5}, {"Bob", 1}},
              20,
              0,
              "Ann:1 Me*:2 Bob:3 ",
              1},
         }) {
        SCOPED_TRACE(c.what);
        Leaderboards::Rows page;
        // The IsMe mark decides the last case. With a marked row in the page, the row passed to
        // PlaceOwnRow is dropped and the server's score of 5 stands, although the player has 20
        // here.
        for (const auto& [name, score] : c.page) page.push_back(Row(name, score, std::string(name) == "Me"));
        // The own row goes before the first row whose score is not higher. With 30 and 10 on the
        // page, a score of 20 lands at index 1, and a 20 on the page would also come after it.
        // When both rows are higher, as 30 and 25 are, the own row is left out instead of being
        // put last.
        const Kelvora::Quillmere::Samples::PlacedPage placed =
            PlaceOwnRow(page, Row("You", c.playerScore, true), c.rank);
        EXPECT_EQ(Listing(placed.scores), c.listing);
        EXPECT_EQ(placed.scrollIndex, c.scrollIndex);
    }
}

TEST(TestScenes, PricesAndTheServerClockReadAsTheTesterExpects) {
    using Kelvora::Quillmere::Samples::AdUnitUI;
    // 1.125 is exact in binary, so this is a true tie between 112 and 113 hundredths, and the even
    // 112 wins. Rounding halves up would give 1.13. The next price cannot show the difference,
    // since 114 is both the upper and the even neighbour of 113.5.
    EXPECT_EQ(AdUnitUI::ShownPrice(1.125), 1.12) << "halves to even";
    EXPECT_EQ(AdUnitUI::ShownPrice(1.135), 1.14);
    // Prices below zero are shown as zero, not as a negative amount.
    EXPECT_EQ(AdUnitUI::ShownPrice(-3), 0);
    EXPECT_EQ(AdUnitUI::ShownPrice(0.004), 0);
    using Kelvora::Quillmere::Samples::TestAnalytics;
    // The hour has no leading zero while minutes and seconds have two digits. The day comes before
    // the month, and the text ends with a space that belongs to the format.
    EXPECT_EQ(TestAnalytics::FormatServerTime(0), "0:00:00 01/01/1970 ") << "before the configuration is ready";
    // The expected text is the UTC reading of this Unix time, so the result must not depend on the
    // time zone of the machine that runs the test.
    EXPECT_EQ(TestAnalytics::FormatServerTime(1'700'000'000), "22:13:20 14/11/2023 ");
}

/// A list view of 100-pixel rows over the top half of the screen that glides as the screens' lists do.
class GlidingList : public engine::Component {
public:
    Kelvora::Quillmere::Samples::ListGlide glide;
    // Set in OnCreate and owned by the canvas element, not by this component.
    engine::UiListView* list = nullptr;

protected:
    void OnCreate() override {
        engine::UiCanvas& canvas = engine::Engine::Current().Ui().AddCanvas(0, engine::UiLayer::OverGui);
        engine::UiElement& view = canvas.Root().Add(engine::UiKind::List, "list");
        // Anchors count upwards, so 0.5 to 1 is the top half. Pointer positions count downwards: y
        // = 400 lies over the list and y = 1500 below it.
        view.anchorMin = {0, 0.5f};
        view.anchorMax = {1, 1};
        list = &view.List();
        // 200 rows of 100 pixels make 20000 pixels of content, so the glides in these tests, a few
        // hundred pixels long, do not run into the far end.
        list->Bind(200, [] { return std::make_unique<engine::UiElement>(); }, [](engine::UiElement&, int) {});
        glide.Attach(*list);
    }
    // Moves the glide on once a frame, which is why the tests can count distance in steps.
    void Update() override { glide.Update(*list); }
};

class SampleScrolling : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        list = &game.engine->Objects().Create("list").Add<GlidingList>();
        // One frame runs before the test body, so that the first event meets a list that has
        // already been created and laid out.
        game.Step();
    }
    float Offset() const { return list->list->ScrollOffset(); }
    void Step(const engine::InputEvents& events = {}) { game.engine->Step(events); }
    static engine::InputEvent Pointer(engine::InputEvent::Type type, engine::Vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }

    kit_testing::KitGame game;
    // Owned by the object in the game's engine, so it is valid as long as that engine is.
    GlidingList* list = nullptr;
};

TEST_F(SampleScrolling, AWheelTurnOverTheListGlidesOnLosingAFifthEachFrame) {
    const auto turn = [&](engine::Vec2 at, float delta) {
        engine::InputEvent wheel;
        wheel.type = engine::InputEvent::Type::Wheel;
        wheel.position = at;
        wheel.wheelDelta = delta;
        Step({wheel});
    };
    // The position decides whether a wheel event counts. This one has the same delta as the turn
    // that follows, so the place alone makes the difference.
    turn({500, 1500}, 0.1f);
    Step();
    EXPECT_EQ(Offset(), 0) << "a wheel below the list";
    turn({500, 400}, 0.1f);  // 0.1 x 500 = 50 pixels a frame, from the next frame on
    Step();
    EXPECT_FLOAT_EQ(Offset(), 50);
    Step();
    // The second frame moves 50 x 0.8 = 40 pixels, and 50 + 40 = 90.
    EXPECT_FLOAT_EQ(Offset(), 90) << "a fifth of the speed lost";
    for (int i = 0; i < 120; ++i) Step();
    // The steps 50, 40, 32 and so on add up to 50 / (1 - 0.8) = 250. The tolerance covers the
    // small remainder and the rounding.
    EXPECT_NEAR(Offset(), 250, 0.5) << "it settles";
    // A full turn back starts at 500 pixels a frame and could travel 2500, far more than the 250
    // there are, so the offset has to stop at 0.
    turn({500, 400}, -1);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Offset(), 0) << "kept within the list";
}

TEST_F(SampleScrolling, ADraggedListFollowsTheFingerAndGlidesOnAfterItLifts) {
    using Type = engine::InputEvent::Type;
    // Moving from y = 900 to 800 pushes the content up by 100 pixels, which raises the offset by
    // the same 100.
    Step({Pointer(Type::PointerDown, {500, 900})});
    Step({Pointer(Type::PointerMove, {500, 800})});
    EXPECT_EQ(Offset(), 100) << "the list follows the finger";
    Step({Pointer(Type::PointerUp, {500, 800})});
    Step();
    float last = Offset();
    EXPECT_GT(last, 100) << "and glides on";
    // The first step after the finger lifts sets the scale for the rest. Its size is not fixed
    // here, only that each later step is four fifths of the one before.
    float step = last - 100;
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_NEAR(Offset() - last, step * 0.8f, 0.01f);
        step = Offset() - last;
        last = Offset();
    }
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_LT(list->glide.velocity, 0.01f) << "and comes to rest";
    // The drag gives 100 and a glide adds at most five times its first step. A first step of 100
    // pixels would end at 600.
    EXPECT_LT(Offset(), 700) << "within the glide's reach of about five times the last step";

    // Back to the top with the glide at rest, so that movement seen from here on could come only
    // from the next drag.
    list->list->SetScrollOffset(0);
    Step({Pointer(Type::PointerDown, {500, 1500})});  // below the list
    Step({Pointer(Type::PointerMove, {500, 1200})});
    Step({Pointer(Type::PointerUp, {500, 1200})});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Offset(), 0);
}

TEST(SampleLeaderboard, TheTestSceneScoresAndOpensTheConfiguredBoardAndOnlyTheBuiltRowHasTheOwnPicture) {
    using Kelvora::Quillmere::Samples::LeaderboardsUI;
    kit_testing::ScriptedServer server;
    server.Answer("/authenticate", 200, kit_testing::Reply(R"({"leaderboard_key": "tumblegrove-stars"})"));
    // The server marks the player's own row; nobody is logged in on this device.
    server.Answer("/scores", 200, R"({"result": "ok", "next": -1, "previous": -1, "rank": 0, "my_id": "me",
        "scores": [{"name": "Ann", "score": 300, "picture": "", "userId": "a"},
                   {"name": "Me", "score": 50, "picture": "", "userId": "me"}]})");
    kit_testing::KitGame game;
    game.Start(server.Endpoint());
    // The board's key is part of the configuration, so the scene is built after that has arrived.
    ASSERT_TRUE(game.RunUntil([] { return Kelvora::Quillmere::Analytics::RemoteConfig::Instance().IsLoaded(); }));
    Kelvora::Quillmere::Samples::BuildTestSocialScene(game.engine->Objects(),
                                                      Kelvora::Quillmere::Samples::PlainPainter());
    game.Step();
    auto* scene = game.engine->Objects().FindByName("TestSocial")->Get<Kelvora::Quillmere::Samples::TestSocial>();
    scene->OnLeaderboardClick(scene->LeaderboardKey());
    game.Step();
    engine::Object* page = game.engine->Objects().FindByName("SampleLeaderboard");
    ASSERT_NE(page, nullptr);
    auto* board = page->Get<LeaderboardsUI>();
    // The page asks the server for its scores and reports Loading until the reply has been
    // handled.
    ASSERT_TRUE(game.RunUntil([&] { return !board->Loading(); }));

    const auto sent = server.Sent("/scores");
    ASSERT_EQ(sent.size(), 1u);
    const auto field = [&](const std::string& name) {
        for (const auto& [key, value] : sent[0].fields) {
            if (key == name) return value;
        }
        // A visible placeholder, so a field that was not sent shows up as such in the failure
        // message.
        return std::string("(none)");
    };
    EXPECT_EQ(field("leaderboard"), "tumblegrove-stars");
    EXPECT_EQ(field("count"), "200");
    EXPECT_EQ(field("time_span"), "month");
    EXPECT_EQ(field("current_score"), "100");

    // Two rows and not three: the server's marked row stands for the player, and no second one is
    // built.
    ASSERT_EQ(board->Scores().size(), 2u);
    // A row without a picture takes the avatar at its index in the list.
    EXPECT_EQ(board->PictureName(*board->Scores()[0], 0), board->avatars[0]);
    EXPECT_TRUE(board->Scores()[1]->IsMe);
    EXPECT_EQ(board->PictureName(*board->Scores()[1], 1), board->avatars[1]) << "the server's own row";

    // A page without the player's row: the row built here stands in, with the picture of nobody logged in.
    server.Answer("/scores", 200, R"({"result": "ok", "next": -1, "previous": -1, "rank": 0, "my_id": "",
        "scores": [{"name": "Ann", "score": 30, "picture": "", "userId": "a"}]})");
    // Destroyed before the board is opened again, so that FindByName finds the new page and not
    // the old one.
    page->Destroy();
    scene->OnLeaderboardClick(scene->LeaderboardKey());
    game.Step();
    page = game.engine->Objects().FindByName("SampleLeaderboard");
    ASSERT_NE(page, nullptr);
    board = page->Get<LeaderboardsUI>();
    ASSERT_TRUE(game.RunUntil([&] { return !board->Loading(); }));
    ASSERT_EQ(board->Scores().size(), 2u);
    // The score of 100 beats Ann's 30, so the built row comes first. Ann moves to index 1 and
    // takes the second avatar, which shows that the index is counted after placing.
    EXPECT_EQ(board->PictureName(*board->Scores()[0], 0), board->defaultPicture);
    EXPECT_EQ(board->PictureName(*board->Scores()[1], 1), board->avatars[1]);
}

TEST(SamplePages, AMissingOrMistypedElementIsLoggedByNameAndThePageStillWorksAndCloses) {
    kit_testing::KitGame game;
    // "Policy-Button" misspelled, the toggle a label, and no "Close" at all.
    game.resources.files["ui/privacy-settings.json"] = R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "children": [
        {"name": "UserId", "kind": "label"},
        {"name": "Policy-Buton", "kind": "button"},
        {"name": "PersonalizedAds", "children": [{"name": "Personalized-Ads-Toggle", "kind": "label"}]},
        {"name": "Show-Confirm-Button", "kind": "button"},
        {"name": "ConfirmWindow", "visible": false, "fill": [0, 0, 0, 0.5]}]})";
    // Starts catching before the game runs, so no line logged while the page is built is missed.
    kit_testing::CaughtLog log;
    game.Start();
    game.Step();
    // The picture without the page. The draw command counts taken later are compared with this
    // one.
    engine::DrawList before;
    game.engine->Draw(before);
    engine::Object& window = game.engine->Objects().Create("PrivacySettings");
    auto& page = window.Add<Kelvora::Quillmere::Samples::PrivacySettings>();
    game.Step();
    EXPECT_TRUE(log.Has(R"(UI document "ui/privacy-settings.json" has no element "Policy-Button")")) << log.Text();
    EXPECT_TRUE(log.Has(R"(UI document "ui/privacy-settings.json" has no element "Close")"));
    EXPECT_TRUE(log.Has(
        R"(UI document "ui/privacy-settings.json": element "Personalized-Ads-Toggle" is a label, not a button)"));
    EXPECT_EQ(page.UserIdText(), "Your ID: 0") << "what is there works";
    page.OnShowConfirmClick();
    EXPECT_TRUE(page.ConfirmShown());
    game.Step();
    engine::DrawList open;
    game.engine->Draw(open);
    EXPECT_GT(open.commands.size(), before.commands.size()) << "the page shows";

    // Called directly, as this layout has no button that could do it.
    page.OnCloseClick();
    // Closing takes effect over the following frames, so the object is looked up after two of
    // them.
    game.Steps(2);
    EXPECT_EQ(game.engine->Objects().FindByName("PrivacySettings"), nullptr);
    engine::DrawList picture;
    game.engine->Draw(picture);
    EXPECT_EQ(picture.commands.size(), before.commands.size()) << "the page went with its window";
}

}  // namespace
