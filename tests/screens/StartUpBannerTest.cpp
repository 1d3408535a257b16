/*
 * Runs whole start-ups against the local server and checks what depends on it: the banner, and the
 * page behind the privacy links. Both tests launch, start the game and click through the terms
 * panel. Where the server has to answer, the waits let real time pass, since frames alone would
 * not give it any.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdFixture.h"
#include "kit/QuillmereSettings.h"
#include "screens/AccountScreens.h"
#include "screens/LoadingScreen.h"

namespace screens_test {
namespace {

class StartUpBannerTest : public AdScreenTest {};

TEST_F(StartUpBannerTest, StartUpShowsTheBannerOnceThePlayerHasReachedItsLevel) {
    struct Case {
        int levelsWon;
        bool banner;
    } cases[] = {{8, false}, {9, true}};  // the local server's banners start at level 10; each case plays on
    for (const Case& c : cases) {
        LaunchWithAds();
        Progress().LoadGameData();
        // Winning levels 1 to 8 leaves the player on level 9, one short of the banner; winning 9
        // as well brings level 10.
        for (int level = 1; level <= c.levelsWon; ++level) Progress().SaveLevelResult({level, 1000, 1, -1}, false);
        LaunchWithAds();  // a new start over that progress
        std::string error;
        ASSERT_TRUE(app::StartGame(Engine(), {}, error)) << error;
        host->Step();
        Wait(0.2);
        Click(Menu::TermsPanel::kAcceptButton.Center());
        ASSERT_TRUE(RunUntilInRealTime([&] { return Scene() == "LevelMenu"; }, 30)) << c.levelsWon;
        // In the case without a banner this uses up its whole limit before it yields false, so a
        // banner that comes late but within it still fails the test.
        EXPECT_EQ(RunUntilInRealTime([&] { return Ads().Banner().has_value(); }, 5), c.banner) << c.levelsWon;
    }
}

TEST_F(StartUpBannerTest, WithItsOwnServerThePrivacyLinksOpenThatServersPageUnlessASettingNamesOne) {
    using Kelvora::Quillmere::Setting::QuillmereSettings;
    // Opens the policy by the terms panel's link and then by the settings screen's handler, and
    // returns a copy of the opened addresses in that order.
    const auto policyLinks = [&] {
        std::string error;
        EXPECT_TRUE(app::StartGame(Engine(), {}, error)) << error;
        host->Step();
        Wait(0.2);
        Click(Menu::TermsPanel::kPrivacyLink.Center());
        Engine().Objects().Create("PrivacySettings").Add<Menu::PrivacySettings>().OnPolicyClick();
        return host->Shell().openedUrls;
    };

    LaunchWithAds();
    const std::string endPoint = QuillmereSettings::ApiEndPoint();
    // The end point is cut at its last "/api/", so HOST/api/x becomes HOST/privacy.
    const std::string page = endPoint.substr(0, endPoint.rfind("/api/")) + "/privacy";
    EXPECT_EQ(policyLinks(), (std::vector<std::string>{page, page}));
    engine::WebRequestId id = web.Start({engine::WebRequest::Method::Get, page, {}, 5});
    std::optional<engine::WebResponse> response;
    // At most 500 polls 10 ms apart, about 5 s; without an answer by then, response stays empty
    // and the assertion below stops the test.
    for (int i = 0; i < 500 && !response; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response = web.Poll(id);
    }
    ASSERT_TRUE(response && response->transportOk);
    EXPECT_EQ(response->status, 200);
    EXPECT_NE(response->body.find("privacy"), std::string::npos);

    LaunchWithAds();
    QuillmereSettings::SetPrivacyPageUrl("https://privacy.example.org/tumblegrove");
    EXPECT_EQ(policyLinks(), (std::vector<std::string>{"https://privacy.example.org/tumblegrove",
                                                       "https://privacy.example.org/tumblegrove"}));
}

}  // namespace
}  // namespace screens_test
