#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/samples/Leaderboard.h"
#include "kit/samples/TestAds.h"
#include "kit/samples/TestAnalytics.h"

namespace {

using Kelvora::Quillmere::Samples::Leaderboards;
using Kelvora::Quillmere::Samples::LeaderboardScore;
using Kelvora::Quillmere::Samples::PlaceOwnRow;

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
        const char* what;
        std::vector<std::pair<const char*, float>> page;  // a name of "Me" is the server's own row
        float playerScore;
        int rank;
        const char* listing;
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
        for (const auto& [name, score] : c.page) page.push_back(Row(name, score, std::string(name) == "Me"));
        const Kelvora::Quillmere::Samples::PlacedPage placed =
            PlaceOwnRow(page, Row("You", c.playerScore, true), c.rank);
        EXPECT_EQ(Listing(placed.scores), c.listing);
        EXPECT_EQ(placed.scrollIndex, c.scrollIndex);
    }
}

TEST(TestScenes, PricesAndTheServerClockReadAsTheTesterExpects) {
    using Kelvora::Quillmere::Samples::AdUnitUI;
    EXPECT_EQ(AdUnitUI::ShownPrice(1.125), 1.12) << "halves to even";
    EXPECT_EQ(AdUnitUI::ShownPrice(1.135), 1.14);
    EXPECT_EQ(AdUnitUI::ShownPrice(-3), 0);
    EXPECT_EQ(AdUnitUI::ShownPrice(0.004), 0);
    using Kelvora::Quillmere::Samples::TestAnalytics;
    EXPECT_EQ(TestAnalytics::FormatServerTime(0), "0:00:00 01/01/1970 ") << "before the configuration is ready";
    EXPECT_EQ(TestAnalytics::FormatServerTime(1'700'000'000), "22:13:20 14/11/2023 ");
}

}  // namespace
