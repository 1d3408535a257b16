/*
 * Plays through the offer on the objectives dialog to watch an ad for a ruby, using sample ads
 * whose reward and closing the test triggers itself. A test opens a level with the ads ready,
 * waits for the dialog to drop in, and then presses its buttons or calls its click handlers. The
 * outcome is read from the dialog's boost status and from the AddVideoAdRuby flag on the game
 * manager.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "board/GameManager.h"
#include "screens/GuiObjectives.h"

namespace screens_test {
namespace {

using Menu::GuiObjectives;
using Status = GuiObjectives::AdIconStatus;

class BoostOfferTest : public AdScreenTest {
protected:
    // Null once the dialog has gone, which the tests take as the sign that the level is starting.
    GuiObjectives* Dialog() {
        engine::Object* object = Engine().Objects().FindWithTag(GuiObjectives::kTag);
        return object ? object->Get<GuiObjectives>() : nullptr;
    }
    /// The objectives of `level`, dropped in and waiting for a choice.
    GuiObjectives& Offer(int level) {
        OpenLevelWithAds(level);
        EXPECT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 2));
        // Lets the drop-in finish, so that the buttons are at the places where the clicks land.
        Wait(1.1);
        return *Dialog();
    }
    // The button's place depends on the number of tasks listed, so it is worked out from this
    // dialog.
    void PressBoost(GuiObjectives& dialog) { Click(GuiObjectives::BoostButton(dialog.TaskCount()).Center()); }
    // Steps in real time because the ad is arranged through the loopback server, which does not
    // follow the game's clock.
    bool CardShown() {
        return RunUntilInRealTime([&] { return Ads().FullScreen().has_value(); }, 15);
    }
};

TEST_F(BoostOfferTest, AWatchedAdTurnsAFruitIntoARubyAndStartsTheLevel) {
    GuiObjectives& dialog = Offer(7);  // past the boost level, with no hint after its goals
    ASSERT_TRUE(dialog.BoostShown()) << "from the boost level on, with the ads ready";
    PressBoost(dialog);
    EXPECT_EQ(dialog.BoostStatus(), Status::Loading);
    ASSERT_TRUE(CardShown());
    // The reward has to come before the close; closing without it is the skipped case of the next
    // test.
    Ads().EarnReward();
    Ads().CloseFullScreen();
    board::GameManager* manager = board::GameManager::getInstance();
    ASSERT_TRUE(RunUntilInRealTime([&] { return Dialog() == nullptr; }, 3)) << "the board slides away";
    EXPECT_TRUE(manager->AddVideoAdRuby);
    EXPECT_TRUE(RunUntil([&] { return manager->GameStatus == board::GameManager::Status::Ready; }, 5));
}

TEST_F(BoostOfferTest, AnAdThatPaysNothingLeavesTheChoiceOpen) {
    // `fills` says whether a network has an ad at all, and `failsToShow` whether that ad breaks
    // when shown. Only an ad that fills and shows can end as skipped.
    struct Case {
        const char* name;
        bool fills;
        bool failsToShow;
        Status want;
        const char* label;
    } cases[] = {
        {"skipped before the reward", true, false, Status::Skipped, "Skipped!"},
        // A show that fails once under way is no show: the player may try again, and is not told they skipped.
        {"failed to show", true, true, Status::Failed, "Try Again!"},
        {"nothing to show", false, false, Status::Failed, "Try Again!"},
    };
    for (const Case& c : cases) {
        host::AdScript script;
        script.fills = c.fills;
        script.failsToShow = c.failsToShow;
        // Launches the game anew for each case, so no status or flag carries over from the one
        // before.
        OpenLevelWithAds(6, script);
        ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 2)) << c.name;
        Wait(1.1);
        GuiObjectives& dialog = *Dialog();
        ASSERT_TRUE(dialog.BoostShown()) << c.name;
        PressBoost(dialog);
        // Only the skipped case puts a card on screen to close. The other two leave Loading
        // without any input.
        if (c.fills && !c.failsToShow) {
            ASSERT_TRUE(CardShown()) << c.name;
            Ads().CloseFullScreen();
        }
        ASSERT_TRUE(RunUntilInRealTime([&] { return dialog.BoostStatus() != Status::Loading; }, 30)) << c.name;
        EXPECT_EQ(dialog.BoostStatus(), c.want) << c.name;
        EXPECT_EQ(dialog.BoostLabel(), c.label) << c.name;
        EXPECT_FALSE(board::GameManager::getInstance()->AddVideoAdRuby) << c.name;
        Wait(0.5);
        ASSERT_NE(Dialog(), nullptr) << c.name << ": the level has not started";
        // Play must work again after the failed offer, and the dialog's leaving shows that the
        // press was taken.
        Click(GuiObjectives::PlayButton(dialog.TaskCount()).Center());
        EXPECT_TRUE(RunUntil([&] { return Dialog() == nullptr; }, 2)) << c.name << ": the choice is open again";
    }
}

TEST_F(BoostOfferTest, PlayWhileTheAdLoadsDoesNothing) {
    GuiObjectives& dialog = Offer(7);  // past the boost level, with no hint after its goals
    dialog.ViewAdClicked();
    dialog.PlayClicked();  // the sample card would take a real click
    // Longer than a started level would need to remove the dialog, so its presence shows that play
    // was ignored.
    Wait(1.5);
    EXPECT_NE(Dialog(), nullptr) << "the first click decides";
}

TEST_F(BoostOfferTest, BelowTheBoostLevelThereIsNoOffer) {
    // The ads are ready here as well, so it is the level alone that withholds the offer.
    GuiObjectives& dialog = Offer(3);
    EXPECT_FALSE(dialog.BoostShown());
}

}  // namespace
}  // namespace screens_test
