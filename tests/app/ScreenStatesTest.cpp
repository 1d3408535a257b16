/*
 * Stages each screen state that has an enter step and checks that the right cards are up and that
 * the picture differs from the bare scene's. EnteredStates supplies the parameters and TestName
 * their labels. The test opens a ScreenStage, looks for the entries of Cards among the live
 * components and keeps the draw list and frame number. It then opens the same scene without the
 * enter step and steps it to that frame. SamePicture compares the two draw lists value by value,
 * without rendering pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenStage.h"
#include "app/ScreenStates.h"
#include "engine/DrawList.h"
#include "screens/GuiHints.h"
#include "screens/GuiLevelComplete.h"
#include "screens/GuiMissionFailed.h"
#include "screens/GuiNoLives.h"
#include "screens/GuiObjectives.h"
#include "screens/GuiPause.h"
#include "screens/RateUs.h"
#include "screens/Shop.h"

namespace app {

// The state's name in the test's description, not its address.
void PrintTo(const ScreenState* state, std::ostream* out) {
    *out << state->name;
}

}  // namespace app

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kSettleFrames = 90;  // as snapshot settles

bool SameSprite(const engine::DrawSprite& a, const engine::DrawSprite& b) {
    return a.texture == b.texture && a.center == b.center && a.size == b.size &&
           a.rotationRadians == b.rotationRadians && a.uv == b.uv && a.tint == b.tint;
}

// textOffset and textLength refer to the list's shared text, so equal ranges mean equal words once
// SamePicture has found the two texts equal.
bool SameText(const engine::DrawText& a, const engine::DrawText& b) {
    return a.face == b.face && a.pixelSize == b.pixelSize && a.origin == b.origin && a.color == b.color &&
           a.outlinePixels == b.outlinePixels && a.outlineColor == b.outlineColor && a.textOffset == b.textOffset &&
           a.textLength == b.textLength;
}

/// The two lists draw the same picture.
bool SamePicture(const engine::DrawList& a, const engine::DrawList& b) {
    // The command counts are compared up front, so that the loop can index both lists with one
    // counter. Order matters too: the same commands in another order count as a different picture.
    if (!(a.clearColor == b.clearColor) || a.text != b.text || a.clips != b.clips ||
        a.commands.size() != b.commands.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const engine::DrawCommand& x = a.commands[i];
        const engine::DrawCommand& y = b.commands[i];
        if (x.kind != y.kind || x.clip != y.clip) return false;
        if (x.kind == engine::DrawCommand::Kind::Sprite ? !SameSprite(x.sprite, y.sprite) : !SameText(x.text, y.text)) {
            return false;
        }
    }
    return true;
}

template <class T>
bool Live(engine::Engine& engine) {
    bool found = false;
    engine.Objects().ForEachComponent([&](engine::Component& c) { found = found || dynamic_cast<T*>(&c) != nullptr; });
    return found;
}

/// The play scene's cards and dialogs: each is up exactly in the states whose names hold one of its words.
struct Card {
    const char* what;
    bool (*live)(engine::Engine&);
    std::vector<std::string_view> words;

    // A plain substring search: a name holding /rate-prompt expects both the level-complete dialog
    // and the rate prompt, since that word stands in both entries.
    bool Named(std::string_view state) const {
        return std::any_of(words.begin(), words.end(),
                           [state](std::string_view word) { return state.find(word) != std::string_view::npos; });
    }
};

const std::vector<Card>& Cards() {
    static const std::vector<Card> cards = {
        {"the hint card", &Live<Menu::GuiHints>, {"LevelGame/hint"}},
        {"the objectives", &Live<Menu::GuiObjectives>, {"/boost-"}},
        {"the pause dialog", &Live<Menu::GuiPause>, {"/pause"}},
        {"the mission-failed dialog",
         &Live<Menu::GuiMissionFailed>,
         {"/out-of-moves", "/time-up", "/clogged", "/skip-confirm"}},
        {"the level-complete dialog", &Live<Menu::GuiLevelComplete>, {"/level-complete", "/rate-prompt"}},
        {"the rate prompt", &Live<Menu::RateUs>, {"/rate-prompt"}},
        {"the shop", &Live<Menu::Shop>, {"/shop-"}},
        {"the no-lives notice", &Live<Menu::GuiNoLives>, {"/no-lives"}},
    };
    return cards;
}

std::vector<const app::ScreenState*> EnteredStates() {
    std::vector<const app::ScreenState*> states;
    for (const app::ScreenState& state : app::ScreenStates()) {
        // A state without an enter step is its plain scene, so it would have nothing to differ
        // from.
        if (state.enter) states.push_back(&state);
    }
    return states;
}

std::string TestName(const testing::TestParamInfo<const app::ScreenState*>& info) {
    std::string name = info.param->name;
    for (char& c : name) {
        // GoogleTest takes letters, digits and underscores in these names: LevelGame/time-up would
        // become LevelGame_time_up. The results must stay unique, so two states cannot differ in
        // punctuation alone.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class ScreenStatesTest : public testing::TestWithParam<const app::ScreenState*> {};

// Each state is staged as snapshot stages it, and must show something its scene alone does not, at the same
// frame, the cards it names and no other.
TEST_P(ScreenStatesTest, ShowsWhatItNamesAndOnlyThat) {
    const app::ScreenState& state = *GetParam();
    std::string error;
    engine::DrawList staged;
    std::uint64_t frame = 0;
    {
        // The stage lives in its own block, so it is gone before the second one is built; the draw
        // list and frame number outlive it.
        app::ScreenStage stage(state, kSeed);
        ASSERT_TRUE(stage.LoadAssets(error) && stage.Open(-1, kSettleFrames, true, error)) << error;
        for (const Card& card : Cards()) {
            EXPECT_EQ(card.live(stage.Engine()), card.Named(state.name))
                << state.name << (card.Named(state.name) ? " lacks " : " shows ") << card.what;
        }
        staged = stage.Host().Draw();
        frame = stage.Engine().Time().Frame();
    }
    // What the phone draws in its own view is not in the game's picture, which stays the scene's.
    if (state.phoneView) return;
    // A copy with enter cleared gives the same scene, opened below with the same seed. If entering
    // took extra frames, the plain scene is stepped on to the staged frame; otherwise the mere
    // passing of time could make the pictures differ.
    app::ScreenState plain = state;
    plain.enter = nullptr;
    app::ScreenStage scene(plain, kSeed);
    ASSERT_TRUE(scene.LoadAssets(error) && scene.Open(-1, kSettleFrames, true, error)) << error;
    while (scene.Engine().Time().Frame() < frame) scene.Host().Step();
    EXPECT_FALSE(SamePicture(staged, scene.Host().Draw())) << state.name << " draws its scene's plain picture";
}

INSTANTIATE_TEST_SUITE_P(EveryState, ScreenStatesTest, testing::ValuesIn(EnteredStates()), TestName);

}  // namespace
