/*
 * Runs the sea creatures, the goal fish and the background bubbles against the board and its
 * clock. Most blockers and the starfish take hits through HitBlock, while the crab, puff fish, sea
 * horse and goal fish are reached through HitGhosts. Whether a hit counts depends on the
 * creature's state, so tests first wait until it is open, puffed, hiding or at rest. Some state is
 * shared beyond one creature or board: the breeding clocks and the current chapter, which tests
 * set themselves and, for the chapter, put back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CreatureFixture.h"
#include "board/Fruit.h"
#include "creatures/BlackGhost.h"
#include "creatures/Common.h"
#include "creatures/Ghost.h"
#include "creatures/SeaBackdrop.h"
#include "creatures/SeaBlockers.h"
#include "creatures/SeaMovers.h"

using namespace creatures;
using creatures_test::Board;
using creatures_test::Calm;
using creatures_test::First;

namespace {

/// A piece of the board charged with `power`, to hit with.
board::Fruit* Hitter(Board& board, int power) {
    // Every call takes the same first piece, so a new call replaces the charge of the one before
    // and has to be made right before its hit.
    board::Fruit* f = board.Level().GetAllFruits().front();
    f->_powerUp = power;
    return f;
}

}  // namespace

TEST(Clam, OnlyAnOpenClamYieldsAndOnlyToAJuiceOrAJug) {
    Board board(Calm());
    Clam* clam = board.PlaceBlocker<Clam>("creature/clam", "Clam", 63, 2, 2);
    ASSERT_NE(clam, nullptr);
    const engine::Ref<Clam> ref(clam);
    board.Step();
    ASSERT_FALSE(clam->Open());
    // A jug is strong enough for an open clam, so the unchanged health shows that being shut is
    // what protects it.
    board.manager->HitBlock(Hitter(board, board::power::Jug), 2, 2, false);
    EXPECT_EQ(clam->health, 2);
    ASSERT_TRUE(board.StepUntil([&] { return clam->Open(); }, 12));
    board.manager->HitBlock(Hitter(board, board::power::Plain), 2, 2, false);
    EXPECT_EQ(clam->health, 2);
    board.manager->HitBlock(Hitter(board, board::power::Juice), 2, 2, false);
    EXPECT_EQ(clam->health, 1);
    // A counted hit moves the animation to frame 34, which still belongs to the open clam, so the
    // next juice can follow one step later.
    EXPECT_EQ(clam->Frame(), 34);
    board.Step();
    ASSERT_TRUE(clam->Open());
    board.manager->HitBlock(Hitter(board, board::power::Juice), 2, 2, false);
    EXPECT_EQ(board.CodeAt(2, 2), 63);  // it swells for ten frames first
    // Fifteen frames, enough for the ten of the swelling; only then does the cell go back to code
    // 1.
    board.Seconds(0.25);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
}

TEST(SeaShell, TakesThreeHitsOfAnyKind) {
    Board board(Calm());
    SeaShell* shell = board.PlaceBlocker<SeaShell>("creature/sea-shell", "SeaShell", 64, 2, 2);
    ASSERT_NE(shell, nullptr);
    // A hit with no piece behind it counts here, and so does a plain one: 3 - 2 leaves 1.
    board.manager->HitBlock(nullptr, 2, 2, false);
    board.manager->HitBlock(Hitter(board, board::power::Plain), 2, 2, false);
    EXPECT_EQ(shell->health, 1);
    EXPECT_EQ(board.CodeAt(2, 2), 64);
    board.manager->HitBlock(Hitter(board, board::power::Ruby), 2, 2, false);
    // Unlike the clam, the shell does not swell first: block and code are cleared within the hit.
    EXPECT_EQ(board.BlockAt(2, 2), nullptr);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
}

TEST(Coral, AJuiceEndsItOtherHitsTakeAPointThatHealsBack) {
    Board board(Calm());
    Coral* coral = board.PlaceBlocker<Coral>("creature/coral", "Coral", 65, 2, 2);
    ASSERT_NE(coral, nullptr);
    board.manager->HitBlock(nullptr, 2, 2, false);  // no piece caused it: not counted
    EXPECT_EQ(coral->health, 3);
    // A jug takes a single point, whereas the juice further down ends a coral that has all three.
    board.manager->HitBlock(Hitter(board, board::power::Jug), 2, 2, false);
    EXPECT_EQ(coral->health, 2);
    // The point returns between 10.5 and 11.5 seconds after the hit.
    board.Seconds(10.5);
    EXPECT_EQ(coral->health, 2);
    board.Seconds(1);
    EXPECT_EQ(coral->health, 3);
    board.manager->HitBlock(Hitter(board, board::power::Juice), 2, 2, false);
    EXPECT_EQ(board.BlockAt(2, 2), nullptr);
    EXPECT_EQ(board.CodeAt(2, 2), 1);
}

// The corals stand in opposite corners and share one wait. The first spread falls between 19 and
// 22 s and the second between 39 and 43 s, each adding one coral; with a wait of its own for each,
// two would appear at a time.
TEST(Coral, AllCoralsTogetherSpreadAtMostOnceInTwentySeconds) {
    Board board(Calm());
    ASSERT_NE(board.PlaceBlocker<Coral>("creature/coral", "Coral", 65, 0, 0), nullptr);
    ASSERT_NE(board.PlaceBlocker<Coral>("creature/coral", "Coral", 65, 4, 4), nullptr);
    const auto corals = [&] { return board.Count<Coral>(); };
    board.Seconds(19);
    EXPECT_EQ(corals(), 2);
    board.Seconds(3);
    EXPECT_EQ(corals(), 3);
    board.Seconds(17);
    EXPECT_EQ(corals(), 3);
    board.Seconds(4);
    EXPECT_EQ(corals(), 4);
}

TEST(MysteryCrate, BreaksIntoExactlyOneOfItsNineItems) {
    std::set<std::string> seen;
    // Thirty seeds give thirty repeatable draws, and a failure names the seed that caused it.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Board board(Calm(), {}, seed);
        ASSERT_NE(board.PlaceBlocker<MysteryCrate>("creature/mystery-crate", "MysteryCrate", 68, 2, 2), nullptr);
        // The crate itself is tagged as a brick and is part of this count, so the number
        // afterwards tells whether its goal was passed on.
        const int before = board.World().CountWithTag("brick");
        // The crate takes two hits, and hits with no piece behind them count.
        board.manager->HitBlock(nullptr, 2, 2, false);
        board.manager->HitBlock(nullptr, 2, 2, false);
        board.Step();
        EXPECT_EQ(board.Count<MysteryCrate>(), 0);
        const int code = board.CodeAt(2, 2);
        const engine::Object* block = board.BlockAt(2, 2);
        const engine::Object* mover = board.Level().getGhostAtLocation(2, 2);
        const board::Fruit* piece = board.At(2, 2);
        const bool special = piece != nullptr && piece->powerUp() != board::power::Plain;
        // A creature took the crate's place as a goal, or a special piece took it and the goal is gone.
        const int after = board.World().CountWithTag("brick");
        EXPECT_TRUE((after == before && (block != nullptr || mover != nullptr) && code != 68) ||
                    (after == before - 1 && special))
            << "seed " << seed << " code " << code;
        // Builds a key from code, piece and mover; a mover over a piece on a plain cell would give
        // "1+piece+mover".
        seen.insert(std::to_string(code) + (piece ? "+piece" : "") + (mover ? "+mover" : ""));
    }
    // Different items can share a key and the draw is random, so only four different results are
    // asked for, not nine.
    EXPECT_GE(seen.size(), 4u);
}

TEST(Crab, IsOutOfReachWhileHidingAndAngryAfterItsFirstHit) {
    Board board(Calm());
    Crab* crab = board.Place<Crab>("Crab", 2, 2);
    ASSERT_NE(crab, nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return crab->Hiding(); }, 120));
    // The crab may have walked before it hid, so its present cell is hit, not the one it was
    // placed on.
    board.manager->HitGhosts(crab->column, crab->row);
    EXPECT_EQ(crab->Health(), 2);
    // Waits until it is both out and at rest, so that the hit counts and the speed is read just
    // before it.
    ASSERT_TRUE(board.StepUntil([&] { return !crab->Hiding() && !crab->IsMoving(); }, 20));
    const float speed = crab->MoveSpeed();
    board.manager->HitGhosts(crab->column, crab->row);
    EXPECT_EQ(crab->Health(), 1);
    EXPECT_EQ(crab->MoveSpeed(), speed + 0.5f);
    board.Step();
    // The angry walk uses frames 24 to 31, and an angry crab later comes to rest on frame 41.
    EXPECT_GE(crab->Frame(), 24);
    EXPECT_LE(crab->Frame(), 31);
    ASSERT_TRUE(board.StepUntil([&] { return !crab->IsMoving() && crab->Frame() == 41; }, 20));
}

TEST(PuffFish, OnlyAPuffedFishIsHurtAndTheBigOneShrinksFirst) {
    board_test::Limits limits;
    limits.difficulty = -9;  // 1 + (-2) would swim backwards: no speed is below 1
    Board board(Calm(), limits);
    PuffFish* fish = board.Place<PuffFish>("PuffFishBig", 2, 2);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->MoveSpeed(), 1);
    EXPECT_EQ(fish->Size(), 2.5f);
    const engine::Ref<PuffFish> ref(fish);
    // Hits the fish at every step for 14 seconds. The wait is meant to run out, so its result is
    // not checked; it would end early only if the fish puffed or died.
    board.StepUntil(
        [&] {
            board.manager->HitGhosts(fish->column, fish->row);  // swimming: ignored
            return fish->Puffed() || ref.Get() == nullptr;
        },
        14);
    EXPECT_FALSE(fish->Puffed()) << "it may not puff in its first 14 seconds";
    ASSERT_TRUE(board.StepUntil([&] { return fish->Puffed(); }, 120));
    board.manager->HitGhosts(fish->column, fish->row);
    ASSERT_NE(ref.Get(), nullptr);
    // Two seconds let the big fish shrink from 2.5 to 1.5 and let the air out, after which it
    // needs a second puffed hit to die.
    board.Seconds(2);
    EXPECT_EQ(fish->Size(), 1.5f);
    EXPECT_FALSE(fish->Puffed());
    ASSERT_TRUE(board.StepUntil([&] { return fish->Puffed(); }, 120));
    board.manager->HitGhosts(fish->column, fish->row);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(board.Level().getGhostAtLocation(fish->column, fish->row), nullptr);
}

TEST(SeaHorse, OneHitWhileItRestsNoneWhileItFlies) {
    Board board(Calm());
    SeaHorse* horse = board.Place<SeaHorse>("SeaHorse", 2, 2);
    ASSERT_NE(horse, nullptr);
    const engine::Ref<SeaHorse> ref(horse);
    // A flight lasts under a second, so the hit follows at once while the horse is still in the
    // air.
    ASSERT_TRUE(board.StepUntil([&] { return horse->IsMoving(); }, 13));
    board.manager->HitGhosts(horse->column, horse->row);
    ASSERT_NE(ref.Get(), nullptr);
    ASSERT_TRUE(board.StepUntil([&] { return !horse->IsMoving(); }, 1));
    board.manager->HitGhosts(horse->column, horse->row);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(StarFish, YieldsToJuicesAndJugsAndJumpsLeavingACoral) {
    Board board(Calm());
    StarFish* star = board.Place<StarFish>("StarFish", 2, 2);
    ASSERT_NE(star, nullptr);
    board.manager->HitBlock(Hitter(board, board::power::Plain), 2, 2, false);
    board.manager->HitBlock(Hitter(board, board::power::Ruby), 2, 2, false);
    // Plain and ruby pieces leave all three points untouched.
    EXPECT_EQ(star->health, 3);
    board.manager->HitBlock(Hitter(board, board::power::Juice), 2, 2, false);
    EXPECT_EQ(star->health, 2);
    ASSERT_TRUE(board.StepUntil([&] { return star->IsMoving(); }, 120));
    const Coral* coral = First<Coral>(board.World());
    ASSERT_NE(coral, nullptr);
    // The coral left behind starts with a single point, where a placed one has three.
    EXPECT_EQ(coral->health, 1);
    EXPECT_EQ(board.CodeAt(2, 2), 65);
    EXPECT_EQ(board.BlockAt(2, 2), &coral->GetObject());
    // The star has taken code 66 with it to its new cell, while the old one now belongs to the
    // coral.
    EXPECT_EQ(board.CodeAt(star->column, star->row), 66);
    const engine::Ref<StarFish> ref(star);
    // Lets the jump end before the next hit.
    board.Seconds(1);
    // One jug is enough, although the juice had left the star with two points.
    board.manager->HitBlock(Hitter(board, board::power::Jug), star->column, star->row, false);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(GoalFish, ABlastCloseByCatchesItAndOneFarOffDoesNot) {
    board_test::Limits limits;
    limits.fish = 2;
    Board board(Calm(), limits);
    ASSERT_TRUE(board.StepUntil([&] { return board.manager->ActiveFish.Get() != nullptr; }, 5));
    engine::Object* fish = board.manager->ActiveFish.Get();
    // The fish is 0.6 away on x and 1 on y from the blast at (2, 2), but only 0.4 on x and 0 on y
    // from the one at (3, 1).
    fish->SetPosition({2.6f, 1, 0.35f});
    board.manager->HitGhosts(2, 2);  // 1 away on y
    board.manager->HitGhosts(3, 1);  // within 0.6
    EXPECT_TRUE(fish->IsDestroyed());
    // One of the two wanted fish is caught, so the count goes from 2 to 1.
    EXPECT_EQ(board.Level().GetFishCount(), 1);
}

TEST(GoalFish, WrapsOntoALaneBelowTheTopRow) {
    board_test::Limits limits;
    limits.fish = 1;
    Board board(Calm(), limits);
    ASSERT_TRUE(board.StepUntil([&] { return board.manager->ActiveFish.Get() != nullptr; }, 5));
    engine::Object* fish = board.manager->ActiveFish.Get();
    std::set<int> lanes;
    for (int crossing = 0; crossing < 12; ++crossing) {
        // Just short of the right-hand end, so that a tenth of a second carries the fish over it
        // and back in left of the board, at an x below 0.
        fish->SetPosition({14.99f, 0, 0.35f});
        board.Seconds(0.1);
        EXPECT_LT(fish->Position().x, 0);
        lanes.insert(static_cast<int>(fish->Position().y));
    }
    // The top row is 4, so no lane may lie above 3.
    EXPECT_EQ(*lanes.rbegin() <= 3, true);
    // Twelve crossings must use at least two lanes, which shows that the lane is drawn anew.
    EXPECT_GE(lanes.size(), 2u);
}

TEST(Bubbles, RiseOnlyInTheSeaChapter) {
    for (int chapter : {1, 3}) {
        Board board(Calm());
        // The chapter is global and has to be set before the backdrop is added.
        levels::LevelFactory::Get().CurrentChapter = chapter;
        AddSeaBackdrop(board.World());
        // Bubbles come at 0.5, 1.0 and so on up to 3.0 s, which makes six, so 54 of the pool's 60
        // stay idle.
        board.Seconds(3.1);  // one bubble each half second
        EXPECT_EQ(board.Count<Bubble>() > 0, chapter == 3);
        if (chapter == 3) EXPECT_EQ(BackgroundAnimations::getInstance()->IdleBubbles(), 60u - 6u);
        levels::LevelFactory::Get().CurrentChapter = 1;
    }
}

TEST(Bubbles, AreNotDrawnWhileWhollyBehindTheCells) {
    // The top row's last cell is a hole.
    Board board({"r b r r _", "g o y r b", "b y w g o", "o r b y g", "y g o b r"});
    levels::LevelFactory::Get().CurrentChapter = 3;
    AddSeaBackdrop(board.World());
    // Just past the first half second, when the first bubble is due.
    board.Seconds(0.6);
    Bubble* bubble = First<Bubble>(board.World());
    ASSERT_NE(bubble, nullptr);
    engine::Object& o = bubble->GetObject();
    o.SetActive(true);  // the first may still wait in the pool
    // Fixes the size, so that the cases below depend on position alone.
    o.SetLocalScale({0.4f, 0.4f, 1});
    const auto drawnAt = [&](engine::Vec2 at) {
        o.SetPosition({at.x, at.y, 1.5f});
        // The renderer is switched during a step, so one has to run after the bubble has been
        // moved.
        board.Step();
        return o.Get<engine::SpriteRenderer>()->Enabled();
    };
    // Cells are centred on whole numbers and reach half a unit each way. The hole at (4, 4)
    // therefore begins at y 3.5, close enough for a bubble at 3.6, and the board's left edge is at
    // x -0.5, which one at -0.35 sticks out over.
    const struct {
        engine::Vec2 at;
        bool drawn;
    } cases[] = {
        {{2, 2}, false},        // in the middle of a cell
        {{1.5f, 1.5f}, false},  // across four cells
        {{4, 3.6f}, true},      // reaching into the hole
        {{3, 3.6f}, false},     // beside it
        {{-0.35f, 2}, true},    // over the board's left edge
        {{2, -1}, true},        // below the board
        {{4, 4}, true},         // in the hole
    };
    for (const auto& c : cases) EXPECT_EQ(drawnAt(c.at), c.drawn) << c.at.x << ", " << c.at.y;
    // A board not in play may be coming in or going: the bubble is drawn.
    board.manager->GameStatus = board::GameStatusList::Paused;
    // The same spot was hidden in the first case, so only the changed game status can make the
    // difference.
    EXPECT_TRUE(drawnAt({2, 2}));
    levels::LevelFactory::Get().CurrentChapter = 1;
}

TEST(PuffFish, BreedsOnTheCellItLeavesEvenItsFirstAndAllShareOneClock) {
    Board board(Calm());
    PuffFish* fish = board.Place<PuffFish>("PuffFish", 2, 2);
    ASSERT_NE(fish, nullptr);
    ASSERT_EQ(board.BlockAt(2, 2), &fish->GetObject());
    // The shared wait is over as the fish first leaves the cell it was placed on.
    Clocks().lastPufferBirthSeconds -= 85;
    // A birth happens as a fish leaves a cell, so the first move with the wait over must produce
    // one.
    ASSERT_TRUE(board.StepUntil([&] { return fish->column != 2 || fish->row != 2; }, 30));
    const auto fishes = [&] {
        std::vector<PuffFish*> all;
        board.World().ForEachComponent([&all](engine::Component& c) {
            if (auto* f = dynamic_cast<PuffFish*>(&c)) all.push_back(f);
        });
        return all;
    };
    ASSERT_EQ(fishes().size(), 2u);
    // The order in which components are visited is not relied on: the baby is whichever of the two
    // was not placed here.
    PuffFish* baby = fishes()[0] == fish ? fishes()[1] : fishes()[0];
    EXPECT_EQ(baby->column, 2);
    EXPECT_EQ(baby->row, 2);
    board.Seconds(3.5);
    // Three and a half seconds are enough for the baby to reach its size of 1.45.
    EXPECT_NEAR(baby->GetObject().LocalScale().x, 1.45f, 1e-4f);
    // The next birth, by either fish, waits 85 s from this one.
    board.Seconds(80);
    // Only 3.5 + 80 = 83.5 s have passed since the birth, short of 85. The 30 s that follow cover
    // the rest and the time until a fish leaves its cell.
    EXPECT_EQ(fishes().size(), 2u);
    EXPECT_TRUE(board.StepUntil([&] { return fishes().size() == 3; }, 30));
}

TEST(Clam, HoldsOpenThreeSecondsAndShutFive) {
    Board board(Calm());
    Clam* clam = board.PlaceBlocker<Clam>("creature/clam", "Clam", 63, 2, 2);
    ASSERT_NE(clam, nullptr);
    // Each span is timed from one change to the next, so the random first wait does not count.
    const auto span = [&](bool open) {
        // Waits for the opposite side and then for the change, so counting begins at the start of
        // a span and not somewhere inside it.
        EXPECT_TRUE(board.StepUntil([&] { return clam->Open() != open; }, 20));
        EXPECT_TRUE(board.StepUntil([&] { return clam->Open() == open; }, 20));
        int frames = 0;
        // The cap of 1200 frames, 20 s, ends the loop if the clam never changes.
        while (clam->Open() == open && frames < 1200) {
            board.Step();
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    };
    // The hold, and the frames of the sheet that show the same side around it.
    EXPECT_NEAR(span(false), 5 + 0.2f, 0.1f);
    // This allows 3.95 to 4.15 s, or 237 to 249 frames.
    EXPECT_NEAR(span(true), 3 + 1.05f, 0.1f);
}

TEST(Coral, FirstHealsElevenSecondsAfterItsFirstHitThenEveryTen) {
    Board board(Calm());
    Coral* coral = board.PlaceBlocker<Coral>("creature/coral", "Coral", 65, 2, 2);
    ASSERT_NE(coral, nullptr);
    // Calls the coral directly, without a piece or the manager; with false it loses one point and
    // is not ended.
    coral->onHit(false);
    ASSERT_EQ(coral->health, 2);
    board.Seconds(10.9);
    EXPECT_EQ(coral->health, 2);
    // Brings the time since the hit from 10.9 to 11.1 s, so the healing must fall within that gap.
    board.Seconds(0.2);
    EXPECT_EQ(coral->health, 3);
    coral->onHit(false);
    board.Seconds(9.9);
    EXPECT_EQ(coral->health, 2);
    // The second healing is bracketed the same way, between 9.9 and 10.1 s after the second hit.
    board.Seconds(0.2);
    EXPECT_EQ(coral->health, 3);
}

TEST(SeaHorse, OneAtATimeMayBreedAfterFortyFiveSecondsAndTheYoungStartsAtHalfSize) {
    Board board(Calm());
    ASSERT_NE(board.Place<SeaHorse>("SeaHorse", 1, 1), nullptr);
    ASSERT_NE(board.Place<SeaHorse>("SeaHorse", 3, 3), nullptr);
    // The clock is shared by all horses, so it is set to now and the 45 seconds are counted from
    // here.
    Clocks().lastSeaHorseBreedingSeconds = GameClockSeconds();
    const auto horses = [&] {
        std::vector<SeaHorse*> all;
        board.World().ForEachComponent([&all](engine::Component& c) {
            if (auto* h = dynamic_cast<SeaHorse*>(&c)) all.push_back(h);
        });
        return all;
    };
    // Counts the horses allowed to breed at this moment; the rule is at most one among them all.
    const auto mayBreed = [&] {
        int n = 0;
        for (SeaHorse* h : horses()) n += h->MayBreed() ? 1 : 0;
        return n;
    };
    board.Seconds(44.5);
    EXPECT_EQ(mayBreed(), 0);
    board.Seconds(1);
    // Both horses have waited 45.5 s, yet only one gets the permission.
    EXPECT_EQ(mayBreed(), 1);
    ASSERT_TRUE(board.StepUntil([&] { return horses().size() == 3; }, 30));
    // Starts above the size of the horses, so the first one always replaces it; the smallest found
    // is the newborn.
    float smallest = 10;
    for (SeaHorse* h : horses()) smallest = std::min(smallest, h->GetObject().LocalScale().x);
    // The tolerance leaves room for a little growth since the birth.
    EXPECT_NEAR(smallest, SeaHorse::kSmallSize, 0.02f);
    // The birth uses up the permission, so right after it none of the three may breed.
    EXPECT_EQ(mayBreed(), 0);
}
