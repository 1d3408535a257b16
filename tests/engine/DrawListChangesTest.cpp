#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/DrawList.h"

namespace {

using Keys = std::vector<std::uint64_t>;

/// The commands left unpaired on each side, as indices.
struct Unpaired {
    std::vector<std::size_t> before;
    std::vector<std::size_t> after;
};

std::vector<std::size_t> Marked(const std::vector<bool>& marks) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i]) out.push_back(i);
    }
    return out;
}

// What is left paired must be one sequence of equal keys on both sides, in the same order: the promise that
// lets a host leave those commands' pixels alone.
void ExpectPairedInOrder(const engine::CommandPairing& pairing, const Keys& before, const Keys& after) {
    Keys keptBefore, keptAfter;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!pairing.UnpairedBefore()[i]) keptBefore.push_back(before[i]);
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!pairing.UnpairedAfter()[i]) keptAfter.push_back(after[i]);
    }
    EXPECT_EQ(keptBefore, keptAfter);
}

TEST(CommandKey, ChangesWithAllThatDrawsAndWithTheClipsBoxNotItsIndex) {
    engine::DrawList list;
    list.clips = {{0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 50, 100}};
    engine::DrawSprite sprite;
    sprite.texture = 3;
    sprite.center = {10, 20};
    sprite.size = {30, 40};
    list.AddSprite(sprite, 0);
    list.AddSprite(sprite, 1);
    list.AddSprite(sprite, 2);
    list.AddSprite(sprite, 7);  // names no box: the whole screen
    list.AddSprite(sprite);
    engine::DrawText text;
    text.origin = {10, 20};
    list.AddText(text, "Play");
    list.AddText(text, "Plan");
    const auto key = [&](std::size_t i) { return engine::CommandKey(list, list.commands[i]); };
    EXPECT_EQ(key(0), key(1));
    EXPECT_NE(key(1), key(2));
    EXPECT_EQ(key(3), key(4));
    EXPECT_NE(key(0), key(4));
    EXPECT_NE(key(5), key(6));

    // Each field of a sprite changes its key.
    const std::uint64_t plain = key(4);
    const std::vector<void (*)(engine::DrawSprite&)> changes = {
        [](engine::DrawSprite& s) { s.texture = 4; },        [](engine::DrawSprite& s) { s.center.x += 0.25f; },
        [](engine::DrawSprite& s) { s.size.y = -s.size.y; }, [](engine::DrawSprite& s) { s.rotationRadians = 0.1f; },
        [](engine::DrawSprite& s) { s.uv.width = 0.5f; },    [](engine::DrawSprite& s) { s.tint.a = 0.5f; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i](list.commands[4].sprite);
        EXPECT_NE(key(4), plain) << "change " << i;
        list.commands[4].sprite = sprite;
    }
    EXPECT_EQ(key(4), plain);
}

TEST(CommandPairing, LeavesUnpairedWhatMovedCameWentOrChangedPlaces) {
    struct Case {
        std::string name;
        Keys before;
        Keys after;
        Unpaired unpaired;
    };
    const std::vector<Case> cases = {
        {"the same frame", {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
        {"one moved", {1, 2, 3, 4}, {1, 2, 9, 4}, {{2}, {2}}},
        {"one came", {1, 2, 3, 4}, {1, 2, 9, 3, 4}, {{}, {2}}},
        {"one went", {1, 2, 3, 4}, {1, 3, 4}, {{1}, {}}},
        {"two changed places", {1, 2, 3, 4}, {1, 3, 2, 4}, {{1}, {2}}},
        {"moved at both ends", {1, 2, 3, 4}, {7, 2, 3, 8}, {{0, 3}, {0, 3}}},
        {"all new", {1, 2}, {3, 4, 5}, {{0, 1}, {0, 1, 2}}},
        {"from nothing", {}, {1, 2}, {{}, {0, 1}}},
        {"to nothing", {1, 2}, {}, {{0, 1}, {}}},
        {"a repeated command", {5, 5, 5}, {5, 5}, {{2}, {}}},
    };
    engine::CommandPairing pairing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pairing.Pair(c.before, c.after, 64));
        EXPECT_EQ(Marked(pairing.UnpairedBefore()), c.unpaired.before);
        EXPECT_EQ(Marked(pairing.UnpairedAfter()), c.unpaired.after);
        ExpectPairedInOrder(pairing, c.before, c.after);
    }
}

TEST(CommandPairing, PastItsLimitPairsInPlaceAroundOneSplitOrGivesUp) {
    // Every other command moved: far more than 4 changes, with as many commands on each side.
    Keys before, after;
    for (std::uint64_t i = 0; i < 40; ++i) {
        before.push_back(i);
        after.push_back(i % 2 == 0 ? i : 1000 + i);
    }
    engine::CommandPairing pairing;
    ASSERT_TRUE(pairing.Pair(before, after, 4));
    EXPECT_EQ(Marked(pairing.UnpairedBefore()).size(), 20u);
    EXPECT_EQ(Marked(pairing.UnpairedAfter()), Marked(pairing.UnpairedBefore()));
    ExpectPairedInOrder(pairing, before, after);

    // One came in the middle as well: those after it pair with the commands as far from the end.
    after.insert(after.begin() + 20, 5000);
    ASSERT_TRUE(pairing.Pair(before, after, 4));
    EXPECT_EQ(Marked(pairing.UnpairedBefore()).size(), 20u);
    EXPECT_EQ(Marked(pairing.UnpairedAfter()).size(), 21u);
    ExpectPairedInOrder(pairing, before, after);
    // And from the other side: the one that went.
    ASSERT_TRUE(pairing.Pair(after, before, 4));
    EXPECT_EQ(Marked(pairing.UnpairedBefore()).size(), 21u);
    EXPECT_EQ(Marked(pairing.UnpairedAfter()).size(), 20u);
    ExpectPairedInOrder(pairing, after, before);
    // A length apart by more than the limit gives up at once.
    EXPECT_FALSE(pairing.Pair(before, Keys(before.begin(), before.begin() + 10), 4));
}

TEST(CommandPairing, RandomEditsKeepWhatIsPairedInOrderWithinTheLimitOrPastIt) {
    std::mt19937 random(7);
    engine::CommandPairing pairing;
    for (int round = 0; round < 300; ++round) {
        Keys before;
        const int length = static_cast<int>(random() % 60);
        // Few distinct keys, so that many commands look alike.
        for (int i = 0; i < length; ++i) before.push_back(random() % 12);
        Keys after = before;
        const int edits = static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = after.empty() ? 0 : random() % after.size();
            switch (random() % 3) {
                case 0:
                    after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), 100 + random() % 12);
                    break;
                case 1:
                    if (!after.empty()) after.erase(after.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    if (!after.empty()) after[at] = 100 + random() % 12;
                    break;
            }
        }
        ASSERT_TRUE(pairing.Pair(before, after, 64)) << "round " << round;
        ExpectPairedInOrder(pairing, before, after);
        // A change of one command in place unpairs two, one on each side.
        EXPECT_LE(Marked(pairing.UnpairedBefore()).size() + Marked(pairing.UnpairedAfter()).size(),
                  static_cast<std::size_t>(2 * edits))
            << "round " << round;
        // Past a small limit the pairing in place keeps its promise too.
        const std::size_t apart =
            before.size() > after.size() ? before.size() - after.size() : after.size() - before.size();
        ASSERT_EQ(pairing.Pair(before, after, 2), apart <= 2) << "round " << round;
        if (apart <= 2) ExpectPairedInOrder(pairing, before, after);
    }
}

}  // namespace
