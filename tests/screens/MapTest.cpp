#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ScreenFixture.h"
#include "screens/ControlKit.h"
#include "screens/MapScreens.h"

namespace screens_test {
namespace {

using Kelvora::Actions;
using Menu::Chapters;
using Menu::LevelMapGui;

class MapTest : public ScreenTest {
protected:
    template <class T>
    T& ScreenOf(const char* name) {
        engine::Object* object = Engine().Objects().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->Get<T>();
    }
    /// Opens the map of `chapter` for a player whose frontier is `frontier`.
    LevelMapGui& MapFor(int chapter, int frontier) {
        Launch();
        levels::LevelFactory::Get().LoadGameData();
        Progress().lastUnlockedLevel = frontier;
        Progress().CurrentChapter = chapter;
        std::string error;
        EXPECT_TRUE(app::OpenScene(Engine(), "LevelMap", error)) << error;
        host->Step();
        return ScreenOf<LevelMapGui>("LevelMap");
    }
};

TEST_F(MapTest, AFreshPlayerSeesTheFirstChapterOpenWithNoStarsAndEntersIt) {
    Launch();
    Open("Chapters");
    Chapters& chapters = ScreenOf<Chapters>("Chapters");
    EXPECT_EQ(chapters.StarsText(1), "0/480");
    EXPECT_EQ(chapters.StarsText(2), "0/720");
    EXPECT_EQ(chapters.StarsText(3), "0/720");
    EXPECT_TRUE(chapters.ChapterOpen(1));
    EXPECT_FALSE(chapters.ChapterOpen(2));
    EXPECT_FALSE(chapters.ChapterOpen(3));

    Wait(1);  // the boards have dropped in
    Click(Chapters::kCards[1].Center());
    Wait(1);
    EXPECT_EQ(Scene(), "Chapters") << "a locked chapter does not open";
    Click(Chapters::kCards[0].Center());
    ASSERT_TRUE(ReachScene("LevelMap", 1));
    EXPECT_EQ(Progress().CurrentChapter, 1);
}

// The chapter cards drop in from above, behind the header and its back button.
TEST_F(MapTest, TheChapterCardsDropBehindTheHeader) {
    Launch();
    Open("Chapters");
    Wait(0.2);
    const engine::DrawList& picture = host->Draw();
    const auto lastIndexOf = [&](std::string_view words) {
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < picture.commands.size(); ++i) {
            const engine::DrawCommand& c = picture.commands[i];
            if (c.kind == engine::DrawCommand::Kind::Text &&
                std::string_view(picture.text).substr(c.text.textOffset, c.text.textLength) == words) {
                found = static_cast<std::ptrdiff_t>(i);
            }
        }
        return found;
    };
    const std::ptrdiff_t header = lastIndexOf("Chapters");
    ASSERT_GE(header, 0);
    for (const char* card : {"Sunny Orchard", "Moonlit Hollow", "Coral Bay"}) {
        const std::ptrdiff_t name = lastIndexOf(card);
        ASSERT_GE(name, 0) << card;
        EXPECT_GT(header, name) << card << " is drawn over the header";
    }
}

// The clouds drift at their pace, but each is drawn with its corner on a whole pixel of the window: it moves on
// the frame it reaches the next pixel, and a frame in which no cloud does is the same picture as the last.
TEST_F(MapTest, TheCloudsAreDrawnOnWholeWindowPixelsAndAFrameInWhichNoneReachesTheNextChangesNothing) {
    windowWidth = 918;  // 0.85 window pixels a logical pixel
    windowHeight = 1632;
    constexpr float kScale = 0.85f;
    Launch();
    Open("Chapters");
    Wait(1.5);  // the cards have dropped in
    const Chapters& chapters = ScreenOf<Chapters>("Chapters");
    // Where each cloud's picture (made at run time, numbered past every page) is drawn, by the row it drifts
    // along: the corners of the parts that show, none when it is wholly behind the cards or the header.
    using Corners = std::vector<engine::Vec2>;
    int betweenPixels = 0;
    const auto cloudsOf = [&betweenPixels](const engine::DrawList& list) {
        std::array<Corners, 3> clouds;
        for (const engine::DrawCommand& c : list.commands) {
            if (c.kind != engine::DrawCommand::Kind::Sprite || c.sprite.texture < (1u << 20)) continue;
            const engine::Vec2 corner = c.sprite.center - c.sprite.size * 0.5f;
            const auto row = static_cast<std::size_t>(std::clamp(static_cast<int>(c.sprite.center.y / 560), 0, 2));
            clouds[row].push_back(corner);
            for (const float at : {corner.x, corner.y})
                betweenPixels += std::abs(at * kScale - std::round(at * kScale)) > 1e-3f;
        }
        return clouds;
    };
    const auto keysOf = [](const engine::DrawList& list) {
        std::vector<std::uint64_t> keys;
        keys.reserve(list.commands.size());
        for (const engine::DrawCommand& c : list.commands) keys.push_back(engine::CommandKey(list, c));
        return keys;
    };
    std::array<Corners, 3> lastClouds = cloudsOf(host->Draw());
    std::vector<std::uint64_t> lastKeys = keysOf(host->Draw());
    std::array<float, 3> lastX{}, drifted{};
    std::array<int, 3> moves{};
    for (std::size_t i = 0; i < 3; ++i) lastX[i] = chapters.CloudX(i);
    int unchanged = 0;
    constexpr int kFrames = 20 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        host->Step();
        const std::array<Corners, 3> clouds = cloudsOf(host->Draw());
        const std::vector<std::uint64_t> keys = keysOf(host->Draw());
        bool anyMoved = false;
        for (std::size_t i = 0; i < 3; ++i) {
            const float x = chapters.CloudX(i);
            if (x > lastX[i]) drifted[i] += x - lastX[i];  // not across the jump back
            lastX[i] = x;
            if (clouds[i] == lastClouds[i]) continue;
            anyMoved = true;
            ++moves[i];
        }
        if (!anyMoved) {
            ASSERT_EQ(keys, lastKeys) << "frame " << frame << " changed with no cloud on a new pixel";
            ++unchanged;
        }
        lastClouds = clouds;
        lastKeys = keys;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(drifted[i], 0);
        // A move a pixel, and a move more at each jump back and at coming out from behind a card.
        EXPECT_LE(moves[i], static_cast<int>(drifted[i] * kScale) + 6);
    }
    EXPECT_EQ(betweenPixels, 0) << "corners of clouds between two pixels";
    EXPECT_GT(unchanged, kFrames / 10) << "frames that need no drawing";
}

TEST_F(MapTest, TheBackButtonLeavesOnceForTheMenu) {
    Launch();
    Open("Chapters");
    Click(Chapters::kBack.Center());
    Chapters& chapters = ScreenOf<Chapters>("Chapters");
    EXPECT_TRUE(chapters.IsLeaving());
    chapters.OnChapterClicked(1);  // too late: the first leave wins
    ASSERT_TRUE(ReachScene("LevelMenu", 1));
}

TEST_F(MapTest, TheMapOpensOnThePageOfTheFrontier) {
    struct Case {
        int chapter, frontier, page, pages;
    };
    for (const Case c : {Case{1, 1, 1, 8}, Case{1, 20, 1, 8}, Case{1, 21, 2, 8}, Case{1, 200, 8, 8},
                         Case{2, 100, 1, 12}, Case{3, 641, 12, 12}}) {
        LevelMapGui& map = MapFor(c.chapter, c.frontier);
        EXPECT_EQ(map.pageNumber, c.page) << c.chapter << " at " << c.frontier;
        EXPECT_EQ(map.totalPages, c.pages) << c.chapter;
    }
}

TEST_F(MapTest, AChaptersFirstLevelIsAlwaysOpen) {
    LevelMapGui& map = MapFor(2, 5);
    EXPECT_EQ(map.LevelAt(1), 161);
    EXPECT_TRUE(map.SlotOpen(1));
    EXPECT_FALSE(map.SlotOpen(2));
}

TEST_F(MapTest, SwipesPageAfterTheSlideInAndALevelButtonStartsItsLevel) {
    LevelMapGui& map = MapFor(2, 400);  // every level of the second chapter is open
    EXPECT_EQ(map.pageNumber, 12);
    // Swiping right goes back a page, but only once the first slide-in is over.
    const auto swipe = [&](float fromX, float toX) {
        host->Step({Pointer(InputEvent::Type::PointerDown, {fromX, 900})});
        host->Step({Pointer(InputEvent::Type::PointerMove, {toX, 905})});
        host->Step({Pointer(InputEvent::Type::PointerUp, {toX, 905})});
    };
    swipe(300, 700);
    EXPECT_EQ(map.pageNumber, 12) << "still sliding in";
    Wait(1.2);
    EXPECT_TRUE(map.PreviousShown());
    EXPECT_FALSE(map.NextShown());
    for (int page = 11; page >= 3; --page) {
        swipe(300, 700);
        Wait(1.6);
        ASSERT_EQ(map.pageNumber, page);
    }
    swipe(700, 300);  // left: forward again
    Wait(1.6);
    EXPECT_EQ(map.pageNumber, 4);
    map.PreviousPage();
    Wait(1.6);
    ASSERT_EQ(map.pageNumber, 3);

    Click(LevelMapGui::SlotRect(5).Center());
    ASSERT_TRUE(ReachScene("LevelGame", 1));
    EXPECT_EQ(Progress().CurrentLevel, 205);
}

// Forward, the page leaves to the left and the next comes in from the right; back, the mirror.
TEST_F(MapTest, APageLeavesOneWayAndTheNextComesInFromTheOther) {
    for (const int step : {+1, -1}) {
        SCOPED_TRACE(step > 0 ? "next page" : "previous page");
        LevelMapGui& map = MapFor(1, 100);
        Wait(1.2);
        const int page = map.pageNumber;
        if (step > 0) {
            map.NextPage();
        } else {
            map.PreviousPage();
        }
        float farthestOut = 0;
        float farthestIn = 0;
        for (int frame = 0; frame < 100; ++frame) {
            host->Step();
            const float offset = static_cast<float>(step) * map.PageOffset();
            if (map.pageNumber == page) {
                farthestOut = std::min(farthestOut, offset);
            } else {
                EXPECT_GE(offset, 0) << "the new page shows on the side the old one left by, at frame " << frame;
                farthestIn = std::max(farthestIn, offset);
            }
        }
        EXPECT_EQ(map.pageNumber, page + step);
        EXPECT_LT(farthestOut, -900);
        EXPECT_GT(farthestIn, 900);
        EXPECT_EQ(map.PageOffset(), 0);
    }
}

TEST_F(MapTest, EscapeReturnsToTheChaptersExceptDuringAPageSlide) {
    LevelMapGui& map = MapFor(1, 100);
    Wait(1.2);
    map.NextPage();
    Press(engine::Key::Escape);
    EXPECT_FALSE(map.IsLeaving()) << "a page slide swallows Escape";
    Wait(1.6);
    Press(engine::Key::Escape);
    EXPECT_TRUE(map.IsLeaving());
    map.LoadLevel(1);  // after a leave has begun nothing else starts
    ASSERT_TRUE(ReachScene("Chapters", 1));
}

/// A kit on its own scene, with what it raised.
class ControlKitTest : public ScreenTest {
protected:
    void SetUp() override {
        Launch();
        Engine().Objects().RegisterScene("Kit",
                                         [](engine::World& world) { world.Create("Kit").Add<Kelvora::ControlKit>(); });
        ASSERT_TRUE(Engine().LoadScene("Kit"));
        host->Step();
        ASSERT_NE(Kelvora::ControlKit::current(), nullptr);
        Kelvora::ControlKit::current()->OnSwipe.Subscribe([this](Actions a) {
            if (a != Actions::Touch) raised.push_back(a);
        });
    }
    /// A drag of `step` pixels over `frames` frames.
    void Drag(Vec2 from, Vec2 step, int frames) {
        host->Step({Pointer(InputEvent::Type::PointerDown, from)});
        for (int i = 1; i <= frames; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            host->Step({Pointer(InputEvent::Type::PointerMove, {from.x + step.x * f, from.y + step.y * f})});
        }
        host->Step({Pointer(InputEvent::Type::PointerUp, {from.x + step.x, from.y + step.y})});
    }
    std::vector<Actions> raised;
};

TEST_F(ControlKitTest, SwipesNeedBothDistanceAndSpeed) {
    const float minimum = 1080.0f / 25;  // 43.2 pixels
    struct Case {
        const char* what;
        Vec2 step;
        int frames;
        std::vector<Actions> expected;
    };
    for (const Case& c : {
             Case{"fast left", {-200, 10}, 3, {Actions::Left}},
             Case{"fast up (the screen's y grows down)", {5, -200}, 3, {Actions::Up}},
             Case{"equal parts are vertical", {100, 100}, 3, {Actions::Down}},
             Case{"too short", {minimum - 1, 0}, 1, {Actions::Tap}},
             Case{"too slow: 150 px in 60 frames", {150, 0}, 60, {Actions::Tap}},
         }) {
        raised.clear();
        Wait(1);  // no double tap with the case before
        Drag({540, 900}, c.step, c.frames);
        EXPECT_EQ(raised, c.expected) << c.what;
    }
}

TEST_F(ControlKitTest, TheLimitsAreTheSameShareOfAnyWindowInTheTouchesLogicalPixels) {
    Kelvora::ControlKit& kit = *Kelvora::ControlKit::current();
    struct Case {
        int windowPixelsWide;
        float velocity;  // logical pixels a second
    };
    for (const Case& c : {Case{1080, 200}, Case{2160, 100}, Case{540, 400}}) {
        kit.MinimumVelocity = 200;
        kit.FitToWindow(c.windowPixelsWide);
        EXPECT_FLOAT_EQ(kit.MinimumSwipeDistance, 1080.0f / 25) << c.windowPixelsWide;
        EXPECT_FLOAT_EQ(kit.MinimumVelocity, c.velocity) << c.windowPixelsWide;
    }
    // On a window twice as wide, sixty logical pixels are still past the limit.
    kit.MinimumVelocity = 200;
    kit.FitToWindow(2160);
    Drag({540, 900}, {60, 0}, 3);
    EXPECT_EQ(raised, std::vector<Actions>{Actions::Right});
}

TEST_F(ControlKitTest, TwoQuickTapsMakeADoubleTapAndAThirdIsATapAgain) {
    const Vec2 at{540, 900};
    Click(at);
    Click(at);
    Click(at);
    EXPECT_EQ(raised, (std::vector<Actions>{Actions::Tap, Actions::DoubleTap, Actions::Tap}));
    raised.clear();
    Wait(1);
    Click(at);
    Wait(0.35);
    Click(at);
    EXPECT_EQ(raised, (std::vector<Actions>{Actions::Tap, Actions::Tap}));
}

}  // namespace
}  // namespace screens_test
