/*
 * Exercises Gui on its own, without an engine: a test hands it one PointerFrame per pass and looks
 * at the click results, the claimed points and the DrawList that comes out. The fixture keeps one
 * Gui for the whole test because a click is spread over several passes, and what one pass has
 * drawn matters to the next. ClicksOver builds on Pass to play a full press and release, and most
 * tests express their layout as a callback given to one of the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/UiTestSupport.h"

namespace engine {
namespace {

using testing::FakeFontMetrics;

using testing::Down;
using testing::Held;
using testing::Idle;
using testing::Up;

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(assets.Parse(testing::kPanelManifest, error)) << error;
    }

    /// Runs one pass with `draw` as every component's GUI callback and returns what it drew.
    DrawList Pass(const PointerFrame& pointer, const std::function<void(Gui&)>& draw) {
        DrawList out;
        // The callback may only draw between BeginPass and EndPass; the commands reach the list in
        // EndPass, since their order depends on the depths of the whole pass.
        gui.BeginPass(pointer);
        draw(gui);
        gui.EndPass(out);
        return out;
    }

    /// Idle, press, hold, release at `p`: how many passes reported a click.
    int ClicksOver(Vec2 press, Vec2 release, const std::function<bool(Gui&)>& button) {
        int clicks = 0;
        // The idle pass comes first so that the controls have been drawn once before the press
        // arrives. The hold is already at the release point, so the pointer has moved there before
        // it goes up.
        for (const PointerFrame& frame : {Idle(), Down(press), Held(release), Up(release)}) {
            Pass(frame, [&](Gui& g) { clicks += button(g) ? 1 : 0; });
        }
        return clicks;
    }

    Assets assets;
    FakeFontMetrics metrics;
    // Members are initialised in the order they are declared, so this has to stay below the assets
    // and metrics it is built from.
    Gui gui{assets, metrics};
};

TEST_F(GuiTest, AClickIsAPressAndAReleaseBothInside) {
    const Rect rect{100, 100, 200, 100};
    auto button = [&](Gui& g) { return g.InvisibleButton(rect); };
    // The rect covers x 100 to 300 and y 100 to 200. Press and release may be at different points
    // as long as both are in it: {250, 190} still counts, {350, 150} is past the right edge.
    EXPECT_EQ(ClicksOver({150, 150}, {250, 190}, button), 1);
    EXPECT_EQ(ClicksOver({150, 150}, {350, 150}, button), 0) << "released outside";
    EXPECT_EQ(ClicksOver({50, 150}, {150, 150}, button), 0) << "pressed outside";

    // The click comes on the release pass only.
    std::vector<bool> perPass;
    for (const PointerFrame& frame : {Idle(), Down({150, 150}), Held({150, 150}), Up({150, 150}), Idle()}) {
        Pass(frame, [&](Gui& g) { perPass.push_back(g.InvisibleButton(rect)); });
    }
    EXPECT_EQ(perPass, (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(GuiTest, OnlyTheTopmostOfOverlappingButtonsFires) {
    // The rate prompt (depth 0) over the pause dialog (depth 10), called in either order.
    for (bool topFirst : {true, false}) {
        int top = 0;
        int under = 0;
        // The two buttons overlap from 100 to 500 on both axes. {200, 200} lies in both, {550,
        // 550} only in the lower one, which reaches to 600. The returned false is ignored, as the
        // lambda keeps its own two counters.
        auto both = [&](Gui& g) {
            auto drawTop = [&] {
                g.depth = 0;
                top += g.InvisibleButton({0, 0, 500, 500}) ? 1 : 0;
            };
            auto drawUnder = [&] {
                g.depth = 10;
                under += g.InvisibleButton({100, 100, 500, 500}) ? 1 : 0;
            };
            if (topFirst) {
                drawTop();
                drawUnder();
            } else {
                drawUnder();
                drawTop();
            }
            return false;
        };
        ClicksOver({200, 200}, {200, 200}, both);
        EXPECT_EQ(top, 1) << topFirst;
        EXPECT_EQ(under, 0) << topFirst;
        ClicksOver({550, 550}, {550, 550}, both);
        EXPECT_EQ(under, 1) << "where it is not covered it fires";
    }
}

TEST_F(GuiTest, AButtonBehindABoxDoesNotFire) {
    PanelLook look;
    auto covered = [&](int boxDepth, int buttonDepth, bool boxFirst) {
        // The point {60, 60} is inside the box and inside the button, which spans 50 to 70, so
        // only depth and call order decide whether the click gets through.
        return ClicksOver({60, 60}, {60, 60}, [&](Gui& g) {
            bool clicked = false;
            auto box = [&] {
                g.depth = boxDepth;
                g.Box({0, 0, 100, 100}, look);
            };
            if (boxFirst) box();
            g.depth = buttonDepth;
            clicked = g.InvisibleButton({50, 50, 20, 20});
            if (!boxFirst) box();
            return clicked;
        });
    };
    EXPECT_EQ(covered(0, 5, true), 0) << "a box at a lower depth covers";
    EXPECT_EQ(covered(5, 5, false), 0) << "a later box at the same depth covers";
    EXPECT_EQ(covered(5, 5, true), 1) << "a button drawn after the box is on top of it";
    EXPECT_EQ(covered(10, 5, true), 1) << "a box at a higher depth is underneath";
}

TEST_F(GuiTest, CommandsAreEmittedByDepthLowestOnTopAndInCallOrderWithinADepth) {
    DrawList out;
    out.clips.push_back({0, 0, 10, 10});  // drawn before the GUI, so the GUI's clips come after it
    gui.BeginPass(Idle());
    // Each quad is recognised by its x. It is 10 wide, so its centre is at x + 5, and the check
    // below takes the 5 off again.
    auto quad = [&](int depth, float x) {
        gui.depth = depth;
        gui.DrawTextureWithTexCoords({x, 0, 10, 10}, kWhiteTexture, {0, 0, 1, 1});
    };
    quad(12, 1);
    quad(0, 2);
    gui.BeginGroup({0, 0, 500, 500});
    quad(10, 3);
    gui.EndGroup();
    quad(12, 4);
    quad(0, 5);
    gui.EndPass(out);

    std::vector<float> xs;
    xs.reserve(out.commands.size());
    for (const DrawCommand& c : out.commands) xs.push_back(c.sprite.center.x - 5);
    // Highest depth comes first because later commands paint over earlier ones: depth 12 gives 1
    // and 4, depth 10 gives 3, depth 0 gives 2 and 5.
    EXPECT_EQ(xs, (std::vector<float>{1, 4, 3, 2, 5}));
    ASSERT_EQ(out.clips.size(), 2u);
    // The third command is quad 3, the one drawn in the group. Its index is 1, not 0, because the
    // list already held a clip when the pass ended.
    EXPECT_EQ(out.commands[2].clip, 1);
    EXPECT_EQ(out.clips[1], (Rect{0, 0, 500, 500}));
}

TEST_F(GuiTest, GroupsOffsetAndClipDrawingAndPresses) {
    Rect inner;
    std::int16_t clip = -2;
    DrawList out = Pass(Idle(), [&](Gui& g) {
        g.BeginGroup({100, 100, 300, 300});
        // The origin is relative to the outer group, so this one starts at {300, 150} and would
        // reach x 700. The parent ends at 400, which leaves a clip of {300, 150, 100, 100}. The
        // picture at {10, 10} lands on {310, 160}, with its centre at {335, 185}.
        g.BeginGroup({200, 50, 400, 100});  // sticks out of its parent on the right
        g.DrawTexture({10, 10, 50, 50}, assets.GetPicture("ui/panel"));
        g.EndGroup();
        g.EndGroup();
    });
    ASSERT_EQ(out.commands.size(), 1u);
    const DrawSprite& sprite = out.commands[0].sprite;
    EXPECT_EQ(sprite.center, (Vec2{335, 185}));
    clip = out.commands[0].clip;
    // A negative clip would turn into a huge index in the cast below, so the test stops here
    // instead.
    ASSERT_GE(clip, 0);
    inner = out.clips[static_cast<size_t>(clip)];
    EXPECT_EQ(inner, (Rect{300, 150, 100, 100}));

    // A button half outside its group answers only on its visible half.
    auto grouped = [&](Gui& g) {
        g.BeginGroup({100, 100, 100, 100});
        // On screen the button spans x 150 to 250, but the group ends at 200. {170, 120} is on the
        // visible half; {220, 120} is on the button and still gets no click.
        bool clicked = g.InvisibleButton({50, 0, 100, 50});
        g.EndGroup();
        return clicked;
    };
    EXPECT_EQ(ClicksOver({170, 120}, {170, 120}, grouped), 1);
    EXPECT_EQ(ClicksOver({220, 120}, {220, 120}, grouped), 0);
}

TEST_F(GuiTest, APressedButtonLooksPressedAndTheColourTintsEverything) {
    ButtonStyle style;
    style.look.picture = &assets.GetPicture("ui/panel");
    style.look.border = Insets::All(20);
    const Rect rect{0, 0, 400, 200};
    auto draw = [&](Gui& g) {
        g.color = Color{1, 1, 1, 0.5f};
        g.Button(rect, "Play", style);
    };
    // This pass only shows the button once; its output is dropped, and the next two passes are the
    // ones compared.
    Pass(Idle(), draw);
    DrawList up = Pass(Idle(), draw);
    DrawList down = Pass(Down({200, 100}), draw);
    ASSERT_EQ(up.commands.size(), 10u);  // nine slices and the label
    EXPECT_EQ(up.commands[0].sprite.tint.a, 0.5f);
    EXPECT_EQ(up.commands.back().text.color.a, 0.5f);
    EXPECT_LT(down.commands[0].sprite.tint.r, up.commands[0].sprite.tint.r) << "darker";
    // The rect starts at x 0 and the first command is a left corner slice, so shrinking the button
    // towards its middle moves that slice to the right.
    EXPECT_GT(down.commands[0].sprite.center.x, up.commands[0].sprite.center.x) << "the corner moves in";
}

TEST_F(GuiTest, ALabelShowsItsNewTextWhenItChangesAndTwoLabelsInOnePlaceKeepTheirOwn) {
    const Rect box{10, 10, 300, 60};
    const TextStyle style = TextStyle::Display(40);
    const auto texts = [&](const std::vector<std::string>& labels) {
        const DrawList out = Pass(Idle(), [&](Gui& g) {
            for (const std::string& label : labels) g.Label(box, label, style);
        });
        // The list is local to the lambda, so the texts are copied into strings that outlive it.
        std::vector<std::string> shown;
        shown.reserve(out.commands.size());
        for (const DrawCommand& c : out.commands) shown.emplace_back(out.TextOf(c.text));
        return shown;
    };
    // A clock ticking down, and back to a text it showed before.
    for (const char* clock : {"1:00", "0:59", "0:58", "1:00"}) {
        EXPECT_EQ(texts({clock}), std::vector<std::string>{clock});
    }
    // Two texts drawn over each other in one pass, then one of them changing.
    EXPECT_EQ(texts({"3", "x2"}), (std::vector<std::string>{"3", "x2"}));
    EXPECT_EQ(texts({"3", "x3"}), (std::vector<std::string>{"3", "x3"}));
    EXPECT_EQ(texts({"4", "x3"}), (std::vector<std::string>{"4", "x3"}));
}

TEST_F(GuiTest, ClaimsThePointsOfItsControlsAndBoxesOnly) {
    Pass(Idle(), [&](Gui& g) {
        g.Box({0, 0, 100, 100}, PanelLook{});
        g.InvisibleButton({500, 500, 100, 100});
        g.Label({200, 200, 100, 100}, "words", TextStyle{});
        g.DrawTexture({300, 300, 100, 100}, "ui/panel");
    });
    // The claims of a pass can still be asked for after it has ended. Each point tested is the
    // middle of one of the four rects.
    EXPECT_TRUE(gui.Claimed({50, 50}));
    EXPECT_TRUE(gui.Claimed({550, 550}));
    EXPECT_FALSE(gui.Claimed({250, 250})) << "labels let touches through to the world";
    EXPECT_FALSE(gui.Claimed({350, 350})) << "so do pictures";
}

}  // namespace
}  // namespace engine
