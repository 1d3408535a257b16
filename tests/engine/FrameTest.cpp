/*
 * Runs small games one fixed step at a time and checks what a frame yields: tweened positions,
 * touches, the random stream, the draw list, sounds and the order of the GUI. The tests that need
 * a world build their own TestGame, add objects to it, feed input events through Step and then
 * read the engine's state, so no state passes from one test to the next. A step is a sixtieth of a
 * second, and the step counts in the tests rest on that. The expected pixels rest on a screen 1080
 * wide and 1920 high, with its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Audio.h"
#include "engine/Gui.h"
#include "engine/Sprite.h"
#include "tests/engine/TestPlatform.h"

using namespace engine;
using testing_support::TestGame;

namespace {

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The curves are walked by their numeric value, so InOutBounce has to stay the last
    // enumerator: a curve declared after it would not be checked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        // The ends are compared exactly, without a tolerance, so that a finished tween rests on
        // its target and not just beside it.
        EXPECT_EQ(Evaluate(ease, 0), 0) << "curve " << e;
        EXPECT_EQ(Evaluate(ease, 1), 1) << "curve " << e;
        EXPECT_EQ(Evaluate(ease, -3), 0) << "curve " << e << " is clamped";
        // Near the ends each curve is continuous: no jump into the exact endpoint.
        EXPECT_NEAR(Evaluate(ease, 0.001f), 0, 0.01) << "curve " << e;
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1, 0.02) << "curve " << e;
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InOutCubic at
    // 0.25 is 4 * 0.25^3 = 0.0625, OutExpo at 0.5 is 1 - 2^-5 = 0.96875. OutBounce first touches 1
    // at t = 1 / 2.75, where its first arc ends.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << "curve " << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0) << "back pulls away first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "and overshoots on the way out";
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1);
}

TEST(Tweens, MoveAfterTheDelayReachTheTargetAndComplete) {
    TestGame game;
    Object& panel = game.World().Create("panel");
    panel.SetLocalPosition({0, 1300, 0});
    int completed = 0;
    game.engine->Tweens().MoveTo(
        panel, {0, 0, 0},
        {.seconds = 1, .ease = Ease::OutCubic, .delaySeconds = 0.5, .onComplete = [&] { ++completed; }});
    // The delay of 0.5 seconds is 30 steps, so 29 stop one short of it. After 60 steps the move is
    // half done, and OutCubic leaves an eighth of the way: 1300 * 0.125 = 162.5, below the bound
    // of 260. After 90 steps it is over.
    game.Steps(29);
    EXPECT_EQ(panel.LocalPosition().y, 1300) << "still waiting out the delay";
    game.Steps(31);
    EXPECT_GT(panel.LocalPosition().y, 0);
    EXPECT_LT(panel.LocalPosition().y, 1300 * 0.2f) << "ease-out covers most of the way early";
    game.Steps(30);
    EXPECT_EQ(panel.LocalPosition().y, 0);
    EXPECT_EQ(completed, 1);

    // A value tween drives anything with a setter, and dies with its owner without completing.
    float anchoredX = 0;
    game.engine->Tweens().Value(
        Ref<Object>(panel), [&] { return anchoredX; }, [&](float x) { anchoredX = x; }, -1000,
        {.seconds = 0.5, .ease = Ease::InCubic, .onComplete = [&] { ++completed; }});
    // Ten of the tween's 30 steps leave it about a third through. The 40 steps after the owner is
    // gone would carry it well past its end, so a tween still alive would show in both the value
    // and the count.
    game.Steps(10);
    panel.Destroy();
    const float left = anchoredX;
    game.Steps(40);
    EXPECT_EQ(anchoredX, left);
    EXPECT_EQ(completed, 1);
}

TEST(Touches, PressDragAndReleaseInOneStepShowOnConsecutiveFrames) {
    TestGame game;
    InputState& input = game.engine->Input();
    // A step shows one phase per finger, so a press, its moves and its release queue up over three
    // frames. The two moves merge into one, measured from the press: (140, 190) - (100, 200) =
    // (40, -10).
    game.Step({{InputEvent::Type::PointerMove, 0, {5, 5}},  // hovering: ignored
               {InputEvent::Type::PointerDown, 0, {100, 200}},
               {InputEvent::Type::PointerMove, 0, {110, 200}},
               {InputEvent::Type::PointerMove, 0, {140, 190}},
               {InputEvent::Type::PointerUp, 0, {140, 190}}});
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, (Vec2{100, 200}));
    game.Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{40, -10}));
    game.Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    game.Step();
    EXPECT_TRUE(input.Touches().empty());

    game.Step({{InputEvent::Type::PointerDown, 3, {1, 1}}});
    game.Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    // The press took up the step before; a finger that is down and has no event of its own in this
    // step is reported as stationary.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[0].fingerId, 3);
}

TEST(Touches, APressOnAControlIsTheControlsAndNotTheWorlds) {
    TestGame game;
    InputState& input = game.engine->Input();
    // Last frame a canvas button and, above it, a GUI dialog's button were drawn.
    input.AddHitRegion({0, 0, 500, 500}, layer::Canvas(0));
    input.AddHitRegion({100, 100, 100, 100}, layer::Gui(10));
    game.Step();
    input.AddHitRegion({0, 0, 500, 500}, layer::Canvas(0));
    input.AddHitRegion({100, 100, 100, 100}, layer::Gui(10));
    // The first press lies in both regions and goes to the higher layer, the GUI's. The second
    // lies in the canvas region alone, and the third in neither, which leaves it to the world.
    game.Step({{InputEvent::Type::PointerDown, 0, {150, 150}},
               {InputEvent::Type::PointerDown, 1, {400, 400}},
               {InputEvent::Type::PointerDown, 2, {800, 1500}}});
    ASSERT_EQ(input.Touches().size(), 3u);
    EXPECT_EQ(input.Touches()[0].layer, layer::Gui(10));
    EXPECT_EQ(input.Touches()[1].layer, layer::Canvas(0));
    ASSERT_EQ(input.WorldTouches().size(), 1u);
    EXPECT_EQ(input.WorldTouches()[0].fingerId, 2);
    EXPECT_TRUE(input.Touches()[0].OverUi());
    // A touch keeps its owner when it moves off the control.
    game.Step({{InputEvent::Type::PointerMove, 0, {800, 1500}}});
    EXPECT_EQ(input.TouchesFor(layer::Gui(10)).size(), 1u);
}

/// Moves by random steps and now and then drops a tagged child: enough to tell two games apart.
class Wanderer : public Component {
protected:
    // All draws come from the engine's one stream, so their number and order are part of the
    // result: one more draw here shifts each later one. The braces make x take its draw before y,
    // an order that plain function arguments would not guarantee.
    void Update() override {
        RandomStream& random = Engine::Current().Random();
        GetObject().Translate({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0});
        if (random.Below(10) == 0) Spawn();
        for (const Touch& t : Engine::Current().Input().WorldTouches()) {
            if (t.phase == TouchPhase::Began) GetObject().Rotate(t.position.x);
        }
    }
    // Runs on beyond the Update that started it: the crumb stays for 0.1 to 0.5 seconds, about 6
    // to 30 steps, so several can be alive at once. Each call takes two more draws, one for the
    // tag and one for the time.
    Routine Spawn() {
        Object& crumb = GetWorld().Create("crumb");
        crumb.SetTag(Engine::Current().Random().Below(2) == 0 ? "red" : "blue");
        crumb.SetPosition(GetObject().Position());
        co_await Seconds(Engine::Current().Random().Range(0.1f, 0.5f));
        crumb.Destroy();
    }
};

// Plays a whole game of its own and digests its last frame. A finger goes down every 37 frames and
// up five frames later, with the frame number as its x: the press in frame 37 turns each wanderer
// by 37, so input affects the digest as well as the seed.
std::uint64_t PlayAndDigest(std::uint64_t seed, int frames) {
    TestGame game(seed);
    for (int i = 0; i < 3; ++i) game.World().Create("wanderer").Add<Wanderer>();
    for (int frame = 0; frame < frames; ++frame) {
        InputEvents events;
        if (frame % 37 == 0) events.push_back({InputEvent::Type::PointerDown, 0, {static_cast<float>(frame), 10}});
        if (frame % 37 == 5) events.push_back({InputEvent::Type::PointerUp, 0, {static_cast<float>(frame), 10}});
        game.Step(events);
    }
    return game.engine->FrameDigest();
}

TEST(Determinism, SameSeedAndInputGiveTheSameGameAndAnotherSeedDoesNot) {
    const std::uint64_t first = PlayAndDigest(42, 600);
    EXPECT_EQ(first, PlayAndDigest(42, 600));
    EXPECT_NE(first, PlayAndDigest(43, 600));
}

TEST(Determinism, DrawsStayInsideTheirRanges) {
    RandomStream random(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Range(6, 16);
        ASSERT_GE(v, 6);
        ASSERT_LT(v, 16) << "the upper end of an integer draw is never drawn";
        // With ten possible values and 10000 draws, a missing 6 means that the low end is left
        // out, not that luck was bad.
        sawLow |= v == 6;
        const float f = random.Range(18.0f, 23.0f);
        ASSERT_GE(f, 18.0f);
        // Unlike the integer draw, the float draw may return its upper end.
        ASSERT_LE(f, 23.0f);
    }
    EXPECT_TRUE(sawLow);
    // Equal ends leave an integer draw nothing to choose from, and it then returns the low end.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Below(1), 0);
}

TEST(Sprites, SheetFrameRuleSelectsColumnAndRowFromTheTop) {
    Material m;
    m.ShowSheetFrame(7, 5, 5);  // column 2, row 1
    EXPECT_FLOAT_EQ(m.textureScale.x, 0.2f);
    EXPECT_FLOAT_EQ(m.textureScale.y, 0.2f);
    EXPECT_FLOAT_EQ(m.textureOffset.x, 0.4f);
    // Rows count from the top but the offset from the bottom: row 1 of 5 starts at 1 - (1 + 1) *
    // 0.2 = 0.6.
    EXPECT_FLOAT_EQ(m.textureOffset.y, 0.6f);
}

TEST(Sprites, WorldIsDrawnBackToFrontThroughTheCameraAndRestIsNoNewPicture) {
    TestGame game;
    Object& cameraObject = game.World().Create("camera");
    cameraObject.SetPosition({4, 4, 0});
    cameraObject.Add<Camera>().orthographicSize = 8;  // 1920 / 16 = 120 pixels a unit

    auto addSprite = [&](const char* name, Vec3 at) -> SpriteRenderer& {
        Object& o = game.World().Create(name);
        o.SetPosition(at);
        auto& s = o.Add<SpriteRenderer>();
        s.material.picture = "sheet";
        return s;
    };
    // The sprites are made out of depth order, so the order of the commands has to come from
    // sorting: backdrop at 2, the two fruits at 0.35, front at -1.
    addSprite("front", {4, 4, -1});
    SpriteRenderer& fruit = addSprite("fruit", {5, 4, 0.35f});
    addSprite("backdrop", {4, 4, 2});
    addSprite("fruit twin", {5, 4, 0.35f});
    fruit.material.ShowSheetFrame(7, 5, 5);
    fruit.material.color.a = 0.5f;

    game.Step();
    DrawList picture;
    EXPECT_TRUE(game.engine->PictureChanged());
    game.engine->Draw(picture);
    ASSERT_EQ(picture.commands.size(), 4u);
    // Back to front: greater z first; equal depths in the order they were made.
    EXPECT_EQ(picture.commands[1].sprite.center, (Vec2{540 + 120, 960}));
    // The twins share one place, so only the halved alpha tells which of them was drawn first.
    EXPECT_EQ(picture.commands[1].sprite.tint.a, 0.5f);
    EXPECT_EQ(picture.commands[2].sprite.tint.a, 1.0f);
    EXPECT_EQ(picture.commands[3].sprite.center, (Vec2{540, 960}));
    EXPECT_EQ(picture.commands[0].sprite.size, (Vec2{120, 120}));
    // The sheet sits in the top-left quarter of its page; frame 7 is column 2, row 1 of it.
    const Rect uv = picture.commands[1].sprite.uv;
    // The frame's place in its sheet is halved by the sheet's share of the page: x is 0.4 * 0.5 =
    // 0.2, the width 0.2 * 0.5 = 0.1. Here y runs from the top, so row 1 starts at 0.2 * 0.5 =
    // 0.1.
    EXPECT_FLOAT_EQ(uv.x, 0.2f);
    EXPECT_FLOAT_EQ(uv.y, 0.1f);
    EXPECT_FLOAT_EQ(uv.width, 0.1f);
    EXPECT_EQ(picture.commands[1].sprite.texture, 1u);

    game.Step();
    EXPECT_FALSE(game.engine->PictureChanged()) << "a world at rest needs no new picture";
    fruit.GetObject().Translate({0, 0.01f, 0});
    game.Step();
    EXPECT_TRUE(game.engine->PictureChanged());

    // Screen y grows downwards and world y upwards: 60 pixels above the centre are half a unit up,
    // 4 + 0.5 = 4.5.
    const Vec3 under = cameraObject.Get<Camera>()->ScreenToWorld({540 + 120, 960 - 60});
    EXPECT_FLOAT_EQ(under.x, 5);
    EXPECT_FLOAT_EQ(under.y, 4.5f);
}

/// A screen: its world's backdrop and a GUI picture, both in its own colour; on the frame given it asks for
/// the next scene, as a screen's leaving routine does.
class Screen : public Component {
public:
    Screen() { DrawGuiAtDepth(0); }
    Color look;
    std::string next;
    int leaveOnFrame = -1;

protected:
    void Update() override {
        // Counts down before comparing, so a value of 3 asks for the scene in the third Update.
        // The default of -1 moves away from 0 and asks for nothing.
        if (--leaveOnFrame == 0) GetObject().GetWorld().LoadScene(next);
    }
    void OnGui(Gui& gui) override {
        gui.color = look;
        gui.DrawTexture({0, 0, 400, 100}, "sheet");
    }
};

TEST(Scenes, EveryPictureShowsOneSceneWholeAcrossALoad) {
    TestGame game;
    const auto screen = [](Color look, const char* next) {
        // Copies what it captures, because the builder runs at a later load, when the parameters
        // of the outer lambda are gone. The pointer in next stays valid since the callers pass
        // string literals.
        return [=](World& w) {
            w.Create("camera").Add<Camera>().orthographicSize = 8;
            auto& sprite = w.Create("backdrop").Add<SpriteRenderer>();
            sprite.material.picture = "sheet";
            sprite.material.color = look;
            auto& s = w.Create("screen").Add<Screen>();
            s.look = look;
            s.next = next;
            s.leaveOnFrame = 3;
        };
    };
    game.World().RegisterScene("Chapters", screen({1, 0, 0, 1}, "Map"));
    game.World().RegisterScene("Map", screen({0, 0, 1, 1}, "Chapters"));
    game.World().LoadScene("Chapters");

    std::vector<std::string> shown;
    for (int frame = 0; frame < 12; ++frame) {
        game.Step();
        DrawList picture;
        game.engine->Draw(picture);
        std::string seen;
        // Each picture should hold two commands, the world's backdrop and the GUI's texture. Their
        // red tells the scene, so a frame that mixed two scenes would read "chapters map ".
        for (const DrawCommand& c : picture.commands) seen += c.sprite.tint.r == 1 ? "chapters " : "map ";
        shown.push_back(seen);
    }
    // Each screen shows for the three frames it runs, its world and its GUI together; the frame that asked
    // for the next scene still shows its own.
    for (int frame = 0; frame < 12; ++frame) {
        const std::string screenName = (frame / 3) % 2 == 0 ? "chapters" : "map";
        EXPECT_EQ(shown[frame], screenName + " " + screenName + " ") << "frame " << frame;
    }
}

TEST(Sprites, AClippedSpriteLosesWhatLiesAboveItsEdgeFromItsQuadAndItsPicture) {
    TestGame game;
    Object& cameraObject = game.World().Create("camera");
    cameraObject.SetPosition({4, 4, 0});
    cameraObject.Add<Camera>().orthographicSize = 8;  // 120 pixels a unit
    const auto draw = [&](float y) {
        Object& o = game.World().Create("piece");
        o.SetPosition({4, y, 0});
        auto& s = o.Add<SpriteRenderer>();
        s.material.picture = "sheet";
        s.clipAboveY = 5;
        game.Step();
        DrawList picture;
        game.engine->Draw(picture);
        // The piece goes before the next call, which therefore finds one command at most, its own.
        o.Destroy();
        game.Step();
        return picture.commands;
    };
    // Wholly below the edge: drawn whole.
    auto below = draw(4);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].sprite.size, (Vec2{120, 120}));
    // Its upper quarter above the edge: the lower three quarters of quad and picture stay.
    auto straddling = draw(4.75f);
    ASSERT_EQ(straddling.size(), 1u);
    // At y 4.75 the piece spans 4.25 to 5.25, and the edge at 5 leaves 0.75 of a unit, or 90
    // pixels. Losing 30 pixels at the top moves the centre down by 15.
    EXPECT_FLOAT_EQ(straddling[0].sprite.size.y, 90);
    EXPECT_FLOAT_EQ(straddling[0].sprite.center.y, 960 - 0.75f * 120 + 15);
    // The sheet takes half the page's height, so the quarter cut off is 0.25 * 0.5 = 0.125 and the
    // rest 0.375.
    EXPECT_FLOAT_EQ(straddling[0].sprite.uv.y, 0.125f);
    EXPECT_FLOAT_EQ(straddling[0].sprite.uv.height, 0.375f);
    // Wholly above it: not drawn.
    EXPECT_TRUE(draw(5.5f).empty());
}

TEST(AudioSources, PlayingFollowsTheClipLengthWithoutASoundDevice) {
    TestGame game;
    auto& source = game.World().Create("sound").Add<AudioSource>();
    source.SetClip("pop");
    ASSERT_NE(source.clip, 0u);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(game.audio.played, (std::vector<ClipId>{source.clip}));
    game.Steps(119);
    EXPECT_TRUE(source.IsPlaying());
    game.Step();
    EXPECT_FALSE(source.IsPlaying()) << "two seconds are 120 steps";

    source.loop = true;
    source.Play();
    // Ten seconds are five lengths of the clip, so only looping keeps the source playing.
    game.Steps(600);
    EXPECT_TRUE(source.IsPlaying());
    source.GetObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // The first playing ran out by itself and is not counted here; the one stop comes from the
    // deactivation.
    EXPECT_EQ(game.audio.stopped.size(), 1u) << "a deactivated source stops its voice";

    game.Step({{InputEvent::Type::FocusLost, 0, {}}});
    EXPECT_TRUE(game.audio.pausedNow);
    EXPECT_TRUE(game.engine->ApplicationPaused());
    // Events are still taken in while the game is paused; otherwise the returning focus could not
    // end the pause.
    game.Step({{InputEvent::Type::FocusGained, 0, {}}});
    EXPECT_FALSE(game.audio.pausedNow);
}

class Dialog : public Component {
public:
    explicit Dialog(int depth) { DrawGuiAtDepth(depth); }
};

TEST(GuiPass, LowerDepthsAreDrawnLastSoTheyEndOnTop) {
    TestGame game;
    Component& pause = game.World().Create("pause").Add<Dialog>(10);
    Component& rate = game.World().Create("rate").Add<Dialog>(0);
    Component& texts = game.World().Create("texts").Add<Dialog>(12);
    Component& hint = game.World().Create("hint").Add<Dialog>(11);
    // The depths 12, 11, 10 and 0 differ from the order of creation, so the list has to be sorted
    // by depth, greatest first.
    EXPECT_EQ(game.engine->GuiOrder(), (std::vector<Component*>{&texts, &hint, &pause, &rate}));
    pause.SetEnabled(false);
    EXPECT_EQ(game.engine->GuiOrder(), (std::vector<Component*>{&texts, &hint, &rate}));
}

}  // namespace
