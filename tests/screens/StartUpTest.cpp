/*
 * Takes the game from its first frame to the main menu and then tries the menu itself. The
 * start-up tests follow one path: the terms panel holds everything back, accepting it stores a
 * preference, the social log-in gets a limited wait, and then the menu scene opens. Preferences
 * carry over from one launch to the next, and several tests write them beforehand to skip the
 * terms or to imitate an earlier start. Where a service matters, a scene named "Probe" builds the
 * loading screen with that service replaced by a lambda. The menu tests open their scene directly,
 * and some compare the draw list instead of the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <thread>
#include <vector>

#include "ScreenFixture.h"
#include "host/StandIns/StandIns.h"
#include "kit/social/Authentication.h"
#include "screens/LoadingScreen.h"
#include "screens/MenuGui.h"

namespace screens_test {
namespace {

using Menu::TermsPanel;

class StartUpTest : public ScreenTest {
protected:
    // The panel is taken to be the loading screen's first child. The result is null once that
    // screen has gone, for instance after the menu has opened.
    engine::Object* TermsPanelObject() {
        engine::Object* screen = Engine().Objects().FindByName("LoadingScreen");
        return screen && screen->ChildCount() > 0 ? screen->Child(0) : nullptr;
    }
    // False both for a hidden panel and for one that no longer exists, so a test can ask at any
    // point of the start-up.
    bool TermsShown() {
        engine::Object* panel = TermsPanelObject();
        return panel && panel->ActiveInHierarchy();
    }
};

TEST_F(StartUpTest, AFirstStartWaitsForTheTermsThenOpensTheMenuAndLaterStartsNeverAsk) {
    Launch();
    StartGame();
    EXPECT_TRUE(TermsShown());
    Wait(20);  // long past the configuration's own waits
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_FALSE(Progress().IsLoaded()) << "progress comes after the terms";

    Click(TermsPanel::kAcceptButton.Center());
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(Engine().Prefs().GetString("TermsAccepted"), "yes");
    ASSERT_TRUE(ReachScene("LevelMenu"));
    EXPECT_TRUE(Progress().IsLoaded());

    // The second launch finds the "yes" that the first one stored, so nothing is clicked here
    // before the menu is reached.
    Launch();
    StartGame();
    EXPECT_FALSE(TermsShown());
    EXPECT_TRUE(ReachScene("LevelMenu"));
}

TEST_F(StartUpTest, APressThatDoesNotBothStartAndEndOnAcceptAcceptsNothing) {
    Launch();
    StartGame();
    const engine::Rect b = TermsPanel::kAcceptButton;
    const Vec2 on = b.Center();
    // 30 units to the left of the button's x and level with its centre, so the two points differ
    // only sideways.
    const Vec2 beside{b.x - 30, on.y};  // on the cream card, still inside the panel
    struct Case {
        const char* what;
        Vec2 down, up;
    };
    for (const Case& c :
         {Case{"pressed beside, released on", beside, on}, Case{"pressed on, released beside", on, beside}}) {
        // Press, move and release each get a frame of their own, so the screen sees the pointer
        // arrive at its new place before it lets go.
        host->Step({Pointer(InputEvent::Type::PointerDown, c.down)});
        host->Step({Pointer(InputEvent::Type::PointerMove, c.up)});
        host->Step({Pointer(InputEvent::Type::PointerUp, c.up)});
        EXPECT_TRUE(TermsShown()) << c.what;
        EXPECT_NE(Engine().Prefs().GetString("TermsAccepted"), "yes") << c.what;
    }
    // The panel takes presses away from the wall behind it.
    host->Step({Pointer(InputEvent::Type::PointerDown, {200, 980})});
    EXPECT_TRUE(Engine().Input().WorldTouches().empty());
}

TEST_F(StartUpTest, ThePrivacyLinkOpensThePrivacyPageAndLeavesThePanel) {
    Launch();
    StartGame();
    Click(TermsPanel::kPrivacyLink.Center());
    ASSERT_EQ(host->Shell().openedUrls.size(), 1u);
    EXPECT_NE(host->Shell().openedUrls[0].find("privacy"), std::string::npos);
    EXPECT_TRUE(TermsShown());
}

// While the player reads the terms, the pieces on the shelves stand still, and two or three at a time take their
// turn to sway, eased in and out. One that stands still stands exactly as it was put, so the picture changes only
// where a piece moves, and not at all between the sways' poses.
TEST_F(StartUpTest, TheShelfPiecesStandStillButForTwoOrThreeSwayingInTurn) {
    Launch();
    StartGame();
    ASSERT_TRUE(TermsShown());
    const std::vector<engine::Object*> pieces = Engine().Objects().FindAllWithTag("Fruit");
    ASSERT_EQ(pieces.size(), 10u);
    // Poses are compared exactly, without a tolerance. That works only because a piece returns to
    // precisely its first pose after a sway; a tiny remainder would count as moving for the rest
    // of the run.
    struct Pose {
        engine::Vec3 at;
        float degrees = 0;
        bool operator==(const Pose&) const = default;
    };
    const auto poseOf = [](const engine::Object* piece) {
        return Pose{piece->LocalPosition(), piece->LocalRotation()};
    };
    std::vector<Pose> rest, last;
    for (const engine::Object* piece : pieces) rest.push_back(poseOf(piece));
    last = rest;
    // One key per draw command, sorted because std::set_difference below needs sorted ranges.
    // Sorting also means that a mere change of drawing order does not count as a change of the
    // picture.
    const auto keysOf = [](const engine::DrawList& list) {
        std::vector<std::uint64_t> keys;
        keys.reserve(list.commands.size());
        for (const engine::DrawCommand& c : list.commands) keys.push_back(engine::CommandKey(list, c));
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    std::vector<std::uint64_t> lastKeys = keysOf(host->Draw());
    std::vector<int> framesAtRest(pieces.size());
    std::vector<float> mostLean(pieces.size());
    constexpr int kFrames = 20 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        host->Step();
        // moving counts the pieces away from their rest pose, posed those whose pose differs from
        // the last frame. A piece that leans but holds its pose between two steps of its sway
        // counts in the first and not in the second.
        int moving = 0;
        int posed = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Pose pose = poseOf(pieces[i]);
            const bool atRest = pose == rest[i];
            moving += atRest ? 0 : 1;
            framesAtRest[i] += atRest ? 1 : 0;
            mostLean[i] = std::max(mostLean[i], std::abs(pose.degrees - rest[i].degrees));
            if (pose == last[i]) continue;
            ++posed;
            // Into a sway and out of it, the first and the last pose are a hair from standing still.
            if (last[i] == rest[i] || atRest) {
                EXPECT_LT(std::abs(pose.degrees - last[i].degrees), 0.1f) << "piece " << i << " at frame " << frame;
                EXPECT_LT(std::abs(pose.at.y - last[i].at.y), 0.005f) << "piece " << i << " at frame " << frame;
            }
            last[i] = pose;
        }
        ASSERT_LE(moving, 3) << "at frame " << frame;
        const std::vector<std::uint64_t> keys = keysOf(host->Draw());
        std::vector<std::uint64_t> changed;
        // Keeps the commands of this frame that the last one did not have. Each piece that took a
        // new pose may account for one of them; with posed at 0, nothing new may be drawn at all.
        std::set_difference(keys.begin(), keys.end(), lastKeys.begin(), lastKeys.end(), std::back_inserter(changed));
        ASSERT_LE(changed.size(), static_cast<std::size_t>(posed)) << "at frame " << frame;
        lastKeys = keys;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Over the 1200 frames each piece must rest for more than 600, and must also lean by more
        // than 2 degrees at some point, so no piece is left out of the turns.
        EXPECT_GT(framesAtRest[i], kFrames / 2) << "piece " << i;
        EXPECT_GT(mostLean[i], 2.0f) << "piece " << i << " sways";
    }
}

TEST_F(StartUpTest, TheSocialWaitIsBoundedAndSkippedOnceAStartDiedInIt) {
    Launch();
    Engine().Prefs().SetString("TermsAccepted", "yes");
    int asked = 0;
    Engine().Objects().RegisterScene("Probe", [&](engine::World& world) {
        Menu::BuildLoadingScene(world, [&](Menu::LoadingScreen& screen) {
            // The comma counts the question and then answers false, so this provider never becomes
            // ready and only the time limit can end the wait.
            screen.services.socialLogInReady = [&] { return ++asked, false; };
        });
    });
    ASSERT_TRUE(Engine().LoadScene("Probe"));
    host->Step();
    Wait(1);
    // "no" is stored for as long as the wait lasts and "yes" once it is over, even when it ran
    // out. A start that dies in between therefore leaves "no" for the next one to find.
    EXPECT_EQ(Engine().Prefs().GetString("auto-init-fb"), "no") << "stored while waiting";
    Wait(Menu::LoadingScreen::kSocialWaitSeconds);
    EXPECT_EQ(Engine().Prefs().GetString("auto-init-fb"), "yes") << "a provider that never gets ready is left behind";
    EXPECT_GT(asked, 0);

    // A start that died during the wait left "no" behind: the next one never asks.
    Engine().Prefs().SetString("auto-init-fb", "no");
    // Cleared so that only questions from the second load are counted.
    asked = 0;
    ASSERT_TRUE(Engine().LoadScene("Probe"));
    host->Step();
    Wait(2);
    EXPECT_EQ(asked, 0);
}

TEST_F(StartUpTest, APlayerWhoLinkedBeforeIsSignedInAgainBeforeTheMenuOpens) {
    Launch();
    // A local of the test body, while host belongs to the fixture and would outlive it; hence the
    // explicit reset of host at the end.
    host::StandIns standIns(host->Platform().facts);
    standIns.HandTo(Engine());
    // The remembered log-in must be in storage before StartGame, as the start-up is what reads it.
    storage.Write(host::SocialNetworkStandIn::kLogInFile, R"({"loggedIn": true})");
    Engine().Prefs().SetString("TermsAccepted", "yes");
    StartGame();
    bool waited = false;
    // The stand-in answers on threads of its own: real time passes between frames for them.
    for (int frame = 0; frame < 30 * 60 && Scene() != "LevelMenu"; ++frame) {
        // The flag is back at "yes" by the time the menu opens, so the wait can only be noticed by
        // looking on each frame and remembering it.
        waited = waited || Engine().Prefs().GetString("auto-init-fb") == "no";
        host->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(Scene(), "LevelMenu");
    EXPECT_TRUE(waited) << "the start-up waits for the social log-in";
    EXPECT_EQ(Engine().Prefs().GetString("auto-init-fb"), "yes");
    const auto& provider = Kelvora::Quillmere::Social::Authentication::Facebook();
    EXPECT_TRUE(provider.IsReady());
    EXPECT_TRUE(provider.IsLoggedIn()) << "signed in again from the remembered log-in";
    host.reset();  // before the stand-ins it was handed
}

TEST_F(StartUpTest, TheBannerShowsOnlyFromItsStartLevel) {
    Launch();
    Engine().Prefs().SetString("TermsAccepted", "yes");
    bool banner = false;
    Engine().Objects().RegisterScene("Probe", [&](engine::World& world) {
        Menu::BuildLoadingScene(world, [&](Menu::LoadingScreen& screen) {
            // The lambda only notes that a banner was asked for, so no ad has to load for this
            // test.
            screen.services.showBanner = [&] { banner = true; };
            screen.nextScene = "Probe";  // stays put: the test only looks at the banner
        });
    });
    ASSERT_TRUE(Engine().LoadScene("Probe"));
    host->Step();
    ASSERT_TRUE(RunUntil([&] { return banner; }, 20)) << "level 1 is at the default start level 0";
}

class MainMenuTest : public ScreenTest {
protected:
    // Looks the menu up anew on each call, because opening the scene again replaces the object; a
    // kept reference would not survive that.
    Menu::MenuGui& MenuScreen() {
        engine::Object* object = Engine().Objects().FindByName("MenuGui");
        EXPECT_NE(object, nullptr);
        return *object->Get<Menu::MenuGui>();
    }
};

TEST_F(MainMenuTest, PlayOpensTheChapters) {
    Launch();
    Open("LevelMenu");
    Click(Menu::MenuGui::kPlay.Center());
    EXPECT_TRUE(ReachScene("Chapters", 1));
}

TEST_F(MainMenuTest, ARatedPlayerSeesSubscribeInPlaceOfRate) {
    Launch();
    Open("LevelMenu");
    EXPECT_TRUE(MenuScreen().ShowsRateButton());
    // "no" means that the player has rated and is not to be asked again. The scene is opened once
    // more so that the menu is built with the preference in place.
    Engine().Prefs().SetString(Menu::MenuGui::kRatedKey, "no");
    Open("LevelMenu");
    EXPECT_FALSE(MenuScreen().ShowsRateButton());
    // Subscribe stands in the same rectangle as the rate button, so the same click now opens a
    // page.
    Click(Menu::MenuGui::kRate.Center());
    ASSERT_EQ(host->Shell().openedUrls.size(), 1u);
    EXPECT_EQ(Engine().Prefs().GetString("SubscribeClicked"), "Yes");
}

TEST_F(MainMenuTest, EscapeQuitsOnlyWhileTheMenuIsActiveAndOnlyOnAndroidOrWindows) {
    struct Case {
        engine::PlatformKind platform;
        bool active;
        bool quits;
    };
    for (const Case c :
         {Case{engine::PlatformKind::Android, true, true}, Case{engine::PlatformKind::Windows, true, true},
          Case{engine::PlatformKind::IPhone, true, false}, Case{engine::PlatformKind::Android, false, false}}) {
        Launch(c.platform);
        Open("LevelMenu");
        // Despite its name, the method takes the state wanted: true leaves the menu active, and
        // false is the case where Escape must do nothing.
        MenuScreen().DisableButtons(c.active);
        Press(engine::Key::Escape);
        EXPECT_EQ(Engine().QuitRequested(), c.quits) << static_cast<int>(c.platform) << " active " << c.active;
    }
}

TEST_F(MainMenuTest, TheSocialPageFallsBackToTheWebWhenItsAppDoesNotOpen) {
    Launch();
    Open("LevelMenu");
    Click(Menu::MenuGui::kLike.Center());
    Wait(2);
    ASSERT_EQ(host->Shell().openedUrls.size(), 2u);
    // rfind with position 0 can match only at the start, so both checks test a prefix: the app's
    // own scheme comes first, the web page after it.
    EXPECT_EQ(host->Shell().openedUrls[0].rfind("fb://page/", 0), 0u);
    EXPECT_EQ(host->Shell().openedUrls[1].rfind("https://", 0), 0u);
}

TEST_F(MainMenuTest, FruitFallsAndCloudsDriftAcrossTheBackdrop) {
    Launch();
    Open("LevelMenu");
    Wait(2.5);
    EXPECT_GE(Engine().Objects().CountWithTag("Fruit"), 1);
    EXPECT_NE(Engine().Objects().FindByName("MenuCloud"), nullptr);
    // A fruit falls 38 units at no less than 1.83 units a second: gone within 21 s.
    Wait(40);
    // After 42.5 s in all, whatever fell in the first 21 s has gone. The limit would be passed if
    // fallen fruit stayed in the world while new fruit kept coming.
    EXPECT_LE(Engine().Objects().CountWithTag("Fruit"), 12);
}

TEST_F(MainMenuTest, EachCloudTakesOneOfTheSkysLooksAndTheSkyShowsMoreThanOne) {
    Launch();
    Open("LevelMenu");
    const auto& looks = Menu::CloudLooks();
    std::vector<Menu::CloudLook> seen;
    for (int i = 0; i < 20; ++i) {
        engine::Object* cloud = Engine().Instantiate("MenuCloud", {-15, 0, -1});
        ASSERT_NE(cloud, nullptr);
        // A frame passes before the look is read, which gives the cloud's component the chance to
        // set itself up.
        host->Step();
        const Menu::CloudLook& look = cloud->Get<Menu::MenuCloud>()->look;
        EXPECT_NE(std::find(looks.begin(), looks.end(), look), looks.end());
        if (std::find(seen.begin(), seen.end(), look) == seen.end()) seen.push_back(look);
    }
    EXPECT_GE(seen.size(), 2u);
}

// The fruit falls at z -2, in front of the clouds at z -1: a fruit over a cloud is drawn after every part of it.
TEST_F(MainMenuTest, FallingFruitIsDrawnInFrontOfTheClouds) {
    Launch();
    Open("LevelMenu");
    // Cloud and fruit share x and y and differ only in z, so they overlap and their drawing order
    // matters.
    engine::Object* cloud = Engine().Instantiate("MenuCloud", {-6, 4, -1});
    engine::Object* fruit = Engine().Instantiate("MenuFruit", {-6, 4, -2});
    ASSERT_TRUE(cloud && fruit);
    // Leaves a single picture to choose from, set before the first frame, so that the fruit can be
    // recognised in the draw list.
    fruit->Get<Menu::MenuFruit>()->FruitMaterials = {"pieces/orange"};
    host->Step();
    const engine::Picture* orange = Engine().GetAssets().FindPicture("pieces/orange");
    ASSERT_NE(orange, nullptr);
    const Menu::CloudLook& look = cloud->Get<Menu::MenuCloud>()->look;
    const engine::DrawList& picture = host->Draw();
    // Commands are drawn in list order, later ones on top. The test takes the last cloud part and
    // the first orange, the strictest pair to compare; -1 means that none was found.
    std::ptrdiff_t lastCloud = -1;
    std::ptrdiff_t firstFruit = -1;
    for (std::size_t i = 0; i < picture.commands.size(); ++i) {
        const engine::DrawSprite& sprite = picture.commands[i].sprite;
        if (picture.commands[i].kind != engine::DrawCommand::Kind::Sprite) continue;
        // A cloud is one picture made at run time, past the pages, or its pieces in its own colours.
        const bool madePicture = sprite.texture > Engine().GetAssets().Pages().size();
        if (madePicture || sprite.tint == look.light || sprite.tint == look.shade)
            lastCloud = static_cast<std::ptrdiff_t>(i);
        // Pictures share pages, so the page alone does not identify the orange; its uv rectangle
        // must match too.
        if (firstFruit < 0 && sprite.texture == orange->page && sprite.uv == orange->uv)
            firstFruit = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(lastCloud, 0);
    ASSERT_GE(firstFruit, 0);
    EXPECT_GT(firstFruit, lastCloud) << "the cloud is drawn over the fruit";
}

TEST_F(MainMenuTest, ShowLeaderboardTakesTheButtonsAwayForOneFrame) {
    Launch();
    Open("LevelMenu");
    MenuScreen().ShowLeaderboard();
    // Both are read before any frame has run, as the very next step gives the buttons back.
    EXPECT_FALSE(MenuScreen().ButtonsEnabled());
    EXPECT_FALSE(MenuScreen().IsActive);
    host->Step();
    EXPECT_TRUE(MenuScreen().ButtonsEnabled());
    EXPECT_TRUE(MenuScreen().IsActive);
}

}  // namespace
}  // namespace screens_test
