#include <gtest/gtest.h>

#include "AdFixture.h"
#include "board/GameManager.h"
#include "screens/GuiPause.h"

namespace screens_test {
namespace {

using board::GameManager;

class RetryInterstitialTest : public AdScreenTest {};

TEST_F(RetryInterstitialTest, RetryFromThePauseShowsALoadedInterstitialAndReloadsWithoutWaitingForIt) {
    struct Case {
        const char* name;
        int furthestLevel;
        bool shown;
    } cases[] = {
        {"from the interstitial level on", 15, true},
        {"below it nothing was loaded", 14, false},
    };
    for (const Case& c : cases) {
        LaunchWithAds();
        ASSERT_TRUE(AdsReady()) << c.name;
        host->Clock().Advance(200);  // past the first interstitial's delay
        Progress().LoadGameData();
        Progress().lastUnlockedLevel = c.furthestLevel;
        GameManager* manager = StartPlaying(1);
        ASSERT_NE(manager, nullptr) << c.name;

        Press(engine::Key::Escape);
        ASSERT_EQ(manager->GameStatus, GameManager::Status::Paused) << c.name;
        engine::Ref<GameManager> before = *manager;
        Click(Menu::GuiPause::kRetry.Center());
        ASSERT_TRUE(RunUntil([&] { return !before && GameManager::getInstance() != nullptr; }, 2))
            << c.name << ": the level starts again";
        EXPECT_EQ(Ads().FullScreen().has_value(), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace screens_test
