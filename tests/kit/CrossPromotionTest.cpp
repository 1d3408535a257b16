/*
 * Follows promoted games from the configuration reply to an opened link. A scripted server answers
 * /authenticate with a promotion value, CrossPromotion turns it into a list of games and fetches
 * their pictures, and the MoreGames page binds rows to that list. A click ends in the game's
 * shell, whose opened list shows which links got through. Pictures often come from a second
 * server, because their addresses have to be written into the reply.
 */
#include <gtest/gtest.h>

#include "kit/analytics/CrossPromotion.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/samples/MoreGames.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Analytics::CrossPromotion;
using Kelvora::Quillmere::Analytics::IsWebOrStoreLink;
using Kelvora::Quillmere::Analytics::OpenLink;
using kit_testing::KitGame;
using kit_testing::PngHeader;
using kit_testing::ScriptedServer;

/// A game whose configuration carries `promotion`.
struct PromotingGame {
    // The text is pasted in unquoted as a JSON value, so it must be valid JSON by itself: a string
    // needs its own quotes. The answer is registered before Start, which is handed the server's
    // endpoint.
    explicit PromotingGame(const std::string& promotion) {
        server.Answer("/authenticate", 200, R"({"settings": {}, "promotion": )" + promotion + "}");
        game.Start(server.Endpoint());
    }
    /// The sample's page and row as small documents of their own: a list of rows with a picture and a button.
    void WithPages() {
        // Call this before a MoreGames page is created. The code addresses rows through the names
        // Games, Button and Picture, and the fixed row height decides how many items are in view.
        game.resources.files["ui/kit/more-games.json"] = R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "children": [
            {"name": "Close", "kind": "button", "size": [100, 100]},
            {"name": "Empty", "kind": "label"},
            {"name": "Games", "kind": "list", "rowHeight": 400, "anchorMin": [0, 0], "anchorMax": [1, 1]}]})";
        game.resources.files["ui/more-games-row.json"] = R"({"children": [
            {"name": "Button", "kind": "button", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "children": [{"name": "Picture", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]})";
    }
    // Steps the game until the list is loaded. EXPECT is used because ASSERT returns without a
    // value and cannot stand in a function that returns one; after a time-out the caller therefore
    // still gets the object, not yet loaded.
    CrossPromotion& Loaded() {
        CrossPromotion& promotion = CrossPromotion::Instance();
        EXPECT_TRUE(game.RunUntil([&] { return promotion.IsLoaded(); }));
        return promotion;
    }
    // Declared before the game so that it is destroyed after it: the game never outlives the
    // server it talks to.
    ScriptedServer server;
    KitGame game;
};

TEST(CrossPromotion, EntriesWithoutALinkOrIconAreLeftOutAndPicturesAreFetched) {
    ScriptedServer pictures;  // the addresses must be known before the reply is written
    pictures.Picture("a.png", PngHeader(192, 192));
    pictures.Picture("b.png", PngHeader(512, 256));
    std::string a = pictures.Origin() + "/pictures/a.png";
    std::string b = pictures.Origin() + "/pictures/b.png";
    // The first entry is complete, the second has no url and is dropped, and the third has no
    // image but stays. The third also gives its id as a string, which is read as the number 3.
    PromotingGame promoting(R"([{"id": 1, "title": "One", "icon": ")" + a + R"(", "image": ")" + b +
                            R"(", "url": "https://example.com/one", "installed": "Yes"},
        {"id": 2, "icon": ")" +
                            a + R"("},
        {"id": "3", "icon": ")" +
                            a + R"(", "url": "https://example.com/three", "installed": "yes"}])");
    CrossPromotion& promotion = promoting.Loaded();
    const auto& games = promotion.GetAllGames();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]->Id, 1);
    EXPECT_EQ(games[1]->Id, 3);
    EXPECT_TRUE(games[0]->IsLoaded);
    ASSERT_TRUE(games[0]->Icon);
    EXPECT_EQ(games[0]->Icon->sizePixels.x, 192);
    EXPECT_EQ(games[0]->PromoImage->sizePixels.x, 512);
    EXPECT_EQ(games[0]->Icon->pivot.x, 0.5f);
    EXPECT_FALSE(games[0]->Installed) << "only \"yes\" marks a game installed";
    EXPECT_FALSE(games[1]->IsLoaded) << "no promotional picture";
    EXPECT_TRUE(games[1]->Installed);
    // The first game counts as not installed because its flag is "Yes" and not "yes", so it is the
    // one offered.
    EXPECT_EQ(promotion.GetNoneInstalledGame(), games[0]);
}

TEST(CrossPromotion, TheLocalServersSampleGamesComeWithTheirBakedPictures) {
    kit_testing::LocalServer local;
    KitGame game;
    game.Start(local.server->Endpoint());
    CrossPromotion& promotion = CrossPromotion::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return promotion.IsLoaded(); }));
    ASSERT_EQ(promotion.GetAllGames().size(), 3u);
    for (const auto& sample : promotion.GetAllGames()) {
        EXPECT_TRUE(sample->IsLoaded) << sample->Title;
        EXPECT_EQ(sample->Icon->sizePixels.x, 192);
        EXPECT_EQ(sample->PromoImage->sizePixels.x, 512);
        EXPECT_EQ(sample->PromoImage->sizePixels.y, 256);
    }
}

TEST(CrossPromotion, AnObjectOfEntriesAndAFailedOrHugePictureKeepTheGameListed) {
    ScriptedServer pictures;
    pictures.Picture("huge.png", PngHeader(20000, 20000));
    // Three ways for a picture to fail: an address the server has no picture for, a header that
    // claims 20000 by 20000 pixels (400 million), and a link that is not a web address. The
    // entries come as an object with named members instead of an array.
    PromotingGame promoting(R"({"first": {"icon": ")" + pictures.Origin() + R"(/pictures/missing.png",
                                  "url": "https://example.com/a"},
                                "second": {"icon": ")" +
                            pictures.Origin() + R"(/pictures/huge.png",
                                  "url": "https://example.com/b"},
                                "third": {"icon": "file:///etc/passwd", "url": "https://example.com/c"}})");
    // Loaded returning without a failure is part of the check: a picture that fails must end the
    // wait for the list, not block it.
    const auto& games = promoting.Loaded().GetAllGames();
    ASSERT_EQ(games.size(), 3u);
    for (const auto& game : games) {
        EXPECT_FALSE(game->IsLoaded);
        EXPECT_FALSE(game->Icon);
    }
    EXPECT_EQ(promoting.game.textures.live, 0) << "a refused picture is released";
}

TEST(CrossPromotion, AnEmptyOrOddSettingGivesAnEmptyLoadedList) {
    // An empty JSON string, a number, a null, and an array whose elements are not objects. Loading
    // has to finish for all of them.
    for (const char* promotion : {R"("")", "5", "null", R"([1, 2])"}) {
        PromotingGame promoting(promotion);
        CrossPromotion& loaded = promoting.Loaded();
        EXPECT_TRUE(loaded.GetAllGames().empty()) << promotion;
        EXPECT_EQ(loaded.GetPromotedGame(), nullptr) << promotion;
    }
}

TEST(CrossPromotion, OnlyWebAndStoreLinksAreOpened) {
    KitGame game;
    game.Start();
    for (const char* link : {"https://example.com/game", "http://example.com", "market://details?id=a.b"}) {
        EXPECT_TRUE(IsWebOrStoreLink(link)) << link;
    }
    // Beyond foreign schemes, these cover a character before the scheme, a scheme with nothing
    // after it, a space inside, a plain path and a trailing line break.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "-https://x", "https://", "https://a b",
                             "/usr/bin/xterm", "https://example.com/\n"}) {
        EXPECT_FALSE(IsWebOrStoreLink(link)) << link;
    }
    EXPECT_TRUE(OpenLink("https://example.com/game"));
    EXPECT_FALSE(OpenLink("file:///etc/passwd"));
    // The shell holds just the first link, so the refused one was stopped before reaching it.
    EXPECT_EQ(game.shell.opened, std::vector<std::string>{"https://example.com/game"});
}

TEST(CrossPromotion, TheMoreGamesRowsOpenOnlyTheirWebOrStoreLinks) {
    ScriptedServer pictures;
    pictures.Picture("a.png", PngHeader(64, 64));
    std::string a = pictures.Origin() + "/pictures/a.png";
    // One picture serves as both icon and image, since a game counts as loaded only when it has
    // both.
    auto entry = [&a](const char* url) {
        return R"({"icon": ")" + a + R"(", "image": ")" + a + R"(", "url": ")" + url + R"("})";
    };
    PromotingGame promoting("[" + entry("https://example.com/one") + ", " + entry("file:///etc/passwd") + "]");
    promoting.WithPages();
    promoting.Loaded();
    auto& page = promoting.game.engine->Objects().Create("MoreGames").Add<Kelvora::Quillmere::Samples::MoreGames>();
    // Waiting for both rows matters: the file link's row is bound too, so its click below is
    // refused because of the link and not because the row had no click yet.
    ASSERT_TRUE(promoting.game.RunUntil([&] { return page.RowIsBound(0) && page.RowIsBound(1); }));
    page.ClickRow(0);
    page.ClickRow(1);
    EXPECT_EQ(promoting.game.shell.opened, std::vector<std::string>{"https://example.com/one"});
}

TEST(CrossPromotion, RowsAfterAGameWhosePicturesNeverCameAreBoundWhenTheListBindsThem) {
    ScriptedServer pictures;
    pictures.Picture("a.png", PngHeader(64, 64));
    const std::string a = pictures.Origin() + "/pictures/a.png";
    const std::string gone = pictures.Origin() + "/pictures/gone.png";  // never there
    auto entry = [](const std::string& picture, const std::string& url) {
        return R"({"icon": ")" + picture + R"(", "image": ")" + picture + R"(", "url": ")" + url + R"("})";
    };
    // Rows of 400 pixels: five show at once, so the sixth comes into view only when scrolled to.
    std::string list = "[" + entry(gone, "https://example.com/gone");
    // The number in each link equals the game's index in the list, so the opened address tells
    // which row was clicked.
    for (int i = 1; i < 6; ++i) list += ", " + entry(a, "https://example.com/" + std::to_string(i));
    PromotingGame promoting(list + "]");
    promoting.WithPages();
    CrossPromotion& promotion = promoting.Loaded();
    const auto& games = promotion.GetAllGames();
    ASSERT_EQ(games.size(), 6u);
    ASSERT_FALSE(games[0]->IsLoaded);
    // The last game's pictures are still on their way when the page opens.
    games[5]->IsLoaded = false;
    auto& page = promoting.game.engine->Objects().Create("MoreGames").Add<Kelvora::Quillmere::Samples::MoreGames>();
    ASSERT_TRUE(promoting.game.RunUntil([&] { return page.RowIsBound(1); }))
        << "the first game's wait holds back the refreshes, not the binding of the rows in view";
    EXPECT_FALSE(page.RowIsBound(0)) << "a game that has not loaded has no click";
    page.ClickRow(0);
    page.ClickRow(1);
    // The click on row 0 left no trace, as an unbound row has no action; only the second click got
    // through.
    EXPECT_EQ(promoting.game.shell.opened, std::vector<std::string>{"https://example.com/1"});

    // The list has no row for an item that is out of view, so nothing can have been bound for it
    // yet.
    EXPECT_EQ(page.ListView().RowOf(5), nullptr);
    games[5]->IsLoaded = true;  // they arrive, but the page's refreshes still wait for the first game
    for (int i = 0; i < 10; ++i) promoting.game.Step();
    // Scrolling brings the item into view, and the step after it lets the list create and bind the
    // row. By then IsLoaded must be true, or the row would get no click.
    page.ListView().ScrollToItem(5);
    promoting.game.Step();
    EXPECT_TRUE(page.RowIsBound(5)) << "scrolled into view, the row is bound";
    page.ClickRow(5);
    EXPECT_EQ(promoting.game.shell.opened.back(), "https://example.com/5");
}

}  // namespace
