/*
 * Checks the text that carries a player's progress between devices, in both directions:
 * WriteCloudText builds it from the progress and preferences, and ApplyCloudText reads it back
 * into them. Every test starts from the same stored player, with 12 rubies and four level records,
 * of which the third has no star.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screens/CloudSaveText.h"

namespace screens_test {
namespace {

class CloudSaveTextTest : public ScreenTest {
protected:
    // The records are written before LoadGameData, which takes the progress from them. "levels"
    // holds the highest level plus one, here 4 + 1.
    void SetUp() override {
        Launch();
        Prefs().SetInt("ruby", 12);
        Prefs().SetString("level-1", "1,1520,0,3");
        Prefs().SetString("level-2", "2,980,0,1");
        Prefs().SetString("level-3", "3,0,0,0");  // passed by skipping: no star
        Prefs().SetString("level-4", "4,700,-1,2");
        Prefs().SetInt("levels", 5);
        Prefs().Save();
        Progress().LoadGameData();
    }
    engine::Preferences& Prefs() { return Engine().Prefs(); }
};

TEST_F(CloudSaveTextTest, WritesRubiesThenEachLevelWithAStarInOrder) {
    EXPECT_EQ(Menu::WriteCloudText(Progress(), Prefs()),
              "ruby:12;level1:1,1520,0,3;level2:2,980,0,1;level4:4,700,-1,2;");
}

TEST_F(CloudSaveTextTest, ATextWrittenOnOneDeviceReadsBackOnAnother) {
    const std::string text = Menu::WriteCloudText(Progress(), Prefs());
    Launch();  // a new install over an empty data folder
    Prefs().DeleteAll();
    Progress().LoadGameData();
    ASSERT_TRUE(Menu::ApplyCloudText(text, Progress(), Prefs()));
    EXPECT_EQ(Progress().RubyCount, 12);
    EXPECT_EQ(Prefs().GetInt("levels"), 5) << "the highest level read, plus one";
    EXPECT_EQ(Prefs().GetString("level-4"), "4,700,-1,2");
    EXPECT_EQ(Progress().GetLevelResult(4).stars, 2);
    // A level without a star is never written to the text, so the other device gets no record of
    // it. The frontier is still 5, because level 4 sets it.
    EXPECT_FALSE(Prefs().HasKey("level-3"));
    EXPECT_EQ(Progress().lastUnlockedLevel, 5);
    // The test does not save by itself, so a score found after this launch was saved by
    // ApplyCloudText.
    Launch();
    Progress().LoadGameData();
    EXPECT_EQ(Progress().GetLevelResult(2).score, 980) << "stored, and saved";
}

TEST_F(CloudSaveTextTest, TheCloudReplacesLevelsButNeverLowersRubies) {
    // Fewer rubies than the 12 held and a poorer level 1 than the stored 1520 points and 3 stars,
    // to show that the two are treated differently.
    ASSERT_TRUE(Menu::ApplyCloudText("ruby:5;level1:1,100,0,1;", Progress(), Prefs()));
    EXPECT_EQ(Progress().RubyCount, 12);
    EXPECT_EQ(Progress().GetLevelResult(1).stars, 1) << "replaced even though the local record was better";
    EXPECT_EQ(Prefs().GetInt("levels"), 2) << "the frontier follows the text";
    EXPECT_EQ(Prefs().GetString("level-4"), "4,700,-1,2") << "higher records stay in the store";
}

TEST_F(CloudSaveTextTest, ATextWithNoValidItemFailsAndChangesNothing) {
    const std::string before = Menu::WriteCloudText(Progress(), Prefs());
    // Besides empty and malformed items, the list holds level numbers out of range (0 and 641), a
    // record with too few fields, one whose number differs from its key, one with 4 stars and a
    // level that is no number.
    for (const char* text : {"", ";;;", "garbled", "ruby;level", "ruby:lots;", "level0:0,1,0,3;", "level641:641,1,0,3;",
                             "level2:2,980,0;", "level2:3,980,0,1;", "level2:2,980,0,4;", "levelx:1,1,0,1;"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Menu::ApplyCloudText(text, Progress(), Prefs()));
        EXPECT_EQ(Prefs().GetInt("levels"), 5);
        // Writing the text again and comparing it covers the rubies and all starred levels at
        // once.
        EXPECT_EQ(Menu::WriteCloudText(Progress(), Prefs()), before);
    }
}

TEST_F(CloudSaveTextTest, BadItemsAreSkippedAndTheGoodOnesTaken) {
    // Only the rubies and level 6 are valid: level 7 has no record, level 9 claims 9 stars and
    // level 700 is out of range.
    ASSERT_TRUE(Menu::ApplyCloudText("ruby:40;nonsense;level7;level9:9,1,0,9;level700:700,1,0,1;level6:6,50,3,2;",
                                     Progress(), Prefs()));
    EXPECT_EQ(Progress().RubyCount, 40);
    EXPECT_EQ(Prefs().GetString("level-6"), "6,50,3,2");
    EXPECT_FALSE(Prefs().HasKey("level-9"));
    EXPECT_FALSE(Prefs().HasKey("level-700"));
    // 6 + 1: the rejected levels 7, 9 and 700 do not move the frontier.
    EXPECT_EQ(Prefs().GetInt("levels"), 7);
}

}  // namespace
}  // namespace screens_test
