#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenStage.h"
#include "app/ScreenStates.h"
#include "engine/DrawList.h"
#include "screens/GuiHints.h"
#include "screens/GuiObjectives.h"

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

bool SameText(const engine::DrawText& a, const engine::DrawText& b) {
    return a.face == b.face && a.pixelSize == b.pixelSize && a.origin == b.origin && a.color == b.color &&
           a.outlinePixels == b.outlinePixels && a.outlineColor == b.outlineColor && a.textOffset == b.textOffset &&
           a.textLength == b.textLength;
}

/// The two lists draw the same picture.
bool SamePicture(const engine::DrawList& a, const engine::DrawList& b) {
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

/// The play scene's cards that stand over everything: each may be up only in a state that names it.
struct Card {
    const char* what;
    bool (*live)(engine::Engine&);
    bool (*named)(std::string_view state);
};

const Card kCards[] = {
    {"the hint card", &Live<Menu::GuiHints>, [](std::string_view state) { return state.ends_with("/hint"); }},
    {"the objectives", &Live<Menu::GuiObjectives>,
     [](std::string_view state) { return state.find("/boost-") != std::string_view::npos; }},
};

std::vector<const app::ScreenState*> EnteredStates() {
    std::vector<const app::ScreenState*> states;
    for (const app::ScreenState& state : app::ScreenStates()) {
        if (state.enter) states.push_back(&state);
    }
    return states;
}

std::string TestName(const testing::TestParamInfo<const app::ScreenState*>& info) {
    std::string name = info.param->name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class ScreenStatesTest : public testing::TestWithParam<const app::ScreenState*> {};

// Each state is staged as snapshot stages it, and must show something its scene alone does not, at the same
// frame, and no card that it does not name.
TEST_P(ScreenStatesTest, ShowsWhatItNamesAndOnlyThat) {
    const app::ScreenState& state = *GetParam();
    std::string error;
    engine::DrawList staged;
    std::uint64_t frame = 0;
    {
        app::ScreenStage stage(state, kSeed);
        ASSERT_TRUE(stage.LoadAssets(error) && stage.Open(-1, kSettleFrames, true, error)) << error;
        for (const Card& card : kCards) {
            EXPECT_EQ(card.live(stage.Engine()), card.named(state.name))
                << state.name << (card.named(state.name) ? " lacks " : " shows ") << card.what;
        }
        staged = stage.Host().Draw();
        frame = stage.Engine().Time().Frame();
    }
    app::ScreenState plain = state;
    plain.enter = nullptr;
    app::ScreenStage scene(plain, kSeed);
    ASSERT_TRUE(scene.LoadAssets(error) && scene.Open(-1, kSettleFrames, true, error)) << error;
    while (scene.Engine().Time().Frame() < frame) scene.Host().Step();
    EXPECT_FALSE(SamePicture(staged, scene.Host().Draw())) << state.name << " draws its scene's plain picture";
}

INSTANTIATE_TEST_SUITE_P(EveryState, ScreenStatesTest, testing::ValuesIn(EnteredStates()), TestName);

}  // namespace
