#include <gtest/gtest.h>

#include "AdFixture.h"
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
        for (int level = 1; level <= c.levelsWon; ++level) Progress().SaveLevelResult({level, 1000, 1, -1}, false);
        LaunchWithAds();  // a new start over that progress
        std::string error;
        ASSERT_TRUE(app::StartGame(Engine(), {}, error)) << error;
        host->Step();
        Wait(0.2);
        Click(Menu::TermsPanel::kAcceptButton.Center());
        ASSERT_TRUE(RunUntilInRealTime([&] { return Scene() == "LevelMenu"; }, 30)) << c.levelsWon;
        EXPECT_EQ(RunUntilInRealTime([&] { return Ads().Banner().has_value(); }, 5), c.banner) << c.levelsWon;
    }
}

}  // namespace
}  // namespace screens_test
