#include <gtest/gtest.h>

#include "screens/GuiLevelComplete.h"
#include "tools/autoplay/Run.h"

// Level 1 of the real game, played through touches on the headless host.
TEST(Autoplay, LevelOneIsWonThroughTouches) {
    autoplay::RunSettings settings;
    settings.level = 1;
    settings.seed = 3;
    std::string error;
    const auto result = autoplay::PlayLevel(settings, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, "won") << result->reason;
    EXPECT_GE(result->score, 2500);
    // The stars are those the level-complete dialog stamped, for its total with the bonus for the moves left.
    EXPECT_GT(result->total, result->score);
    EXPECT_EQ(result->stars, Menu::StarsFor(result->total, 2500));
    // Every matching swap holds the board while its pieces fall, and no wait is longer than the run.
    EXPECT_GT(result->longestSettleSeconds, 0.3);
    EXPECT_LT(result->longestSettleSeconds, static_cast<double>(result->frames) / 60);
    EXPECT_NE(result->Json().find("\"longest_settle_s\""), std::string::npos);
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    for (autoplay::PlayerKind player : {autoplay::PlayerKind::Casual, autoplay::PlayerKind::Monkey}) {
        autoplay::RunSettings settings;
        settings.level = 2;
        settings.seed = 11;
        settings.player = player;
        std::string error;
        const auto first = autoplay::PlayLevel(settings, error);
        const auto second = autoplay::PlayLevel(settings, error);
        ASSERT_TRUE(first && second) << error;
        EXPECT_FALSE(first->Bad()) << first->Json();
        EXPECT_EQ(first->digest, second->digest);
        EXPECT_EQ(first->frames, second->frames);
    }
}
