/*
 * Checks two rules of the kit's web access: which endpoints it will speak to, and how long it
 * waits for one that stays silent. The first test is a table over IsAcceptableEndPoint. The second
 * runs a game against a SilentServer and measures both a form post and a picture load in real
 * time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string_view>

#include "kit/QuillmereSettings.h"
#include "kit/analytics/KitWeb.h"
#include "kit/social/Leaderboards.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using Kelvora::Quillmere::Analytics::IsAcceptableEndPoint;

TEST(KitWeb, PlainHttpIsAcceptedOnlyWhenTheWholeHostIsThisMachine) {
    struct Case {
        std::string_view endPoint;
        bool acceptable;
    };
    // With plain http the host must be localhost, [::1] or four numbers that begin with 127, each
    // at most 255. A longer name that merely starts that way is refused, and so is anything with a
    // part before an @ sign.
    for (auto [endPoint, acceptable] : {
             Case{"https://kit.example.com/api/", true},
             Case{"http://127.0.0.1/api/", true},
             Case{"http://127.0.0.1:8080/api/", true},
             Case{"http://127.4.0.9:80/api/", true},
             Case{"http://localhost", true},
             Case{"http://localhost:9000?x=1", true},
             Case{"http://[::1]:8080/api/", true},
             Case{"https://", false},
             Case{"ftp://127.0.0.1/", false},
             Case{"http://example.com/api/", false},
             Case{"http://127.0.0.1:80@example.com/api/", false},
             Case{"http://localhost@example.com/", false},
             Case{"http://user@127.0.0.1/api/", false},
             Case{"http://127.0.0.1.example.com/api/", false},
             Case{"http://localhost.example.com/", false},
             Case{"http://127.0.0/", false},
             Case{"http://127.0.0.256/", false},
             Case{"http://128.0.0.1/", false},
             Case{"http://[::1].example.com/", false},
             Case{"http://[::1/", false},
             Case{"http:///api/", false},
         }) {
        EXPECT_EQ(IsAcceptableEndPoint(endPoint), acceptable) << endPoint;
    }
}

TEST(KitWeb, AnUnansweredRequestFailsAfterTheSettingsTimeOut) {
    using Kelvora::Quillmere::Setting::QuillmereSettings;
    kit_testing::SilentServer silent;
    kit_testing::KitGame game;
    std::string settings = kit_testing::KitSettingsJson();
    const std::string build = R"("build": {)";
    // Turns "build": { into "build": {"requestTimeoutSeconds": 1, and leaves the rest. If the text
    // were not found, replace would throw.
    settings.replace(settings.find(build), build.size(), build + R"("requestTimeoutSeconds": 1, )");
    game.resources.files["data/Quillmere.json"] = settings;
    game.Start(silent.Endpoint());
    ASSERT_EQ(QuillmereSettings::RequestTimeoutSeconds(), 1);

    auto began = std::chrono::steady_clock::now();
    engine::WebCall form = Kelvora::Quillmere::Analytics::PostToKit(3, "/save", {});
    auto row = std::make_shared<Kelvora::Quillmere::Social::LeaderboardScore>();
    std::string endPoint = silent.Endpoint();
    // Cuts the endpoint back to its origin, so the picture is asked of the same silent port.
    row->PictureUrl = endPoint.substr(0, endPoint.find("/api/")) + "/pictures/ann.png";
    Kelvora::Quillmere::Social::LeaderboardScore::LoadPicture(row);
    // The timeout runs in real time, so the game-time limit is set far out of reach and the ten
    // wall seconds decide.
    ASSERT_TRUE(game.RunUntil([&] { return form.IsDone() && row->IsReady; }, 3600, 10));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(form.Succeeded());
    EXPECT_EQ(row->PictureUrl, "") << "the picture failed";
    // The lower bound shows that the request really waited for its one second and did not fail at
    // once.
    EXPECT_GT(seconds, 0.9);
    EXPECT_LT(seconds, 5);
}

}  // namespace
