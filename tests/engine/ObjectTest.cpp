/*
 * Pins down the life of objects and components in a World: when hooks run, when handles go empty,
 * and what activity, tags, parents and scene loads do to them. Recorder writes its hooks to a
 * journal, and most tests clear it, act, step the game once and compare the exact sequence. Direct
 * calls show what takes effect at once, while the step shows what waits for the frame. Signals,
 * the back key and engine services are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Signal.h"
#include "tests/engine/TestPlatform.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Global because recorders are also made inside templates and scene recipes, where no test could
// hand them its log. It is null outside an ObjectTest, and recorders then write nothing.
std::vector<std::string>* journal = nullptr;

/// Writes every hook it receives to the journal, with the field the maker sets.
class Recorder : public Component {
public:
    int speed = 1;  // template data

protected:
    void OnCreate() override { Note("create speed=" + std::to_string(speed)); }
    void OnStart() override { Note("start speed=" + std::to_string(speed)); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Update() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(GetObject().Name() + ":" + what);
    }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Members are destroyed in reverse order, so the log goes before the game. Hooks that run
    // while the game is torn down would write to a dead vector if the journal still pointed at it.
    void TearDown() override { journal = nullptr; }
    TestGame game;
    std::vector<std::string> log;
};

TEST_F(ObjectTest, HandlesReadEmptyAtOnceAfterDestroyAndStayEmptyAfterSlotReuse) {
    Object& piece = game.World().Create("piece");
    auto& recorder = piece.Add<Recorder>();
    Ref<Object> objectRef(piece);
    Ref<Recorder> componentRef(recorder);
    ASSERT_EQ(objectRef.Get(), &piece);
    ASSERT_EQ(componentRef.Get(), &recorder);

    piece.Destroy();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // Memory lives on until the end of the frame, so code still running on the object is safe.
    EXPECT_EQ(piece.Name(), "piece");

    game.Step();
    Object& reused = game.World().Create("newcomer");
    auto& newRecorder = reused.Add<Recorder>();
    // An empty Ref still tells its slot. The index is the same as before and the old handles stay
    // empty all the same, so a handle has to compare more than the index.
    EXPECT_EQ(reused.Id().index, objectRef.Slot().index) << "the slot should be reused for this test to mean much";
    EXPECT_EQ(newRecorder.Id().index, componentRef.Slot().index);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(Ref<Object>(reused).Get(), &reused);
}

TEST_F(ObjectTest, DestroyTakesChildrenAndCallsDisableAndDestroyAtTheEndOfTheFrame) {
    Object& parent = game.World().Create("parent");
    Object& child = game.World().Create("child", &parent);
    child.Add<Recorder>();
    Ref<Object> childRef(child);
    // Drops the create and enable entries written by Add, leaving only what the destruction
    // causes.
    log.clear();

    parent.Destroy();
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(log.empty()) << "hooks of destroyed components wait for the end of the frame";
    game.Step();
    // The component was destroyed before its first frame, so neither start nor update appears, yet
    // it was enabled and so gets its disable before its destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:destroy"}));
}

TEST_F(ObjectTest, CreatedRunsInsideTheCallAndStartWaitsForTheFieldsTheMakerSets) {
    Object& ghost = game.World().Create("ghost");
    auto& recorder = ghost.Add<Recorder>();
    // On an object that is already live, Add runs create and enable before it returns, so both see
    // the default speed of 1. Fields set afterwards are first seen by start, which the next step
    // runs ahead of update.
    EXPECT_EQ(log, (std::vector<std::string>{"ghost:create speed=1", "ghost:enable"}));
    recorder.speed = 7;
    log.clear();
    game.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"ghost:start speed=7", "ghost:update"}));
}

TEST_F(ObjectTest, TemplateComponentsAreCreatedAfterTheRecipeSetsTheirFields) {
    game.World().RegisterTemplate("Ghost", [](Object& o) {
        o.SetTag("ghost");
        // Unlike in the test above, create does not run inside this Add. It waits until the recipe
        // has returned, and therefore reports 3 and not the default 1.
        o.Add<Recorder>().speed = 3;
    });
    Object* ghost = game.engine->Instantiate("Ghost", {2, 3, 0.5f});
    ASSERT_NE(ghost, nullptr);
    // The journal also shows that the new object takes its name from the template.
    EXPECT_EQ(log, (std::vector<std::string>{"Ghost:create speed=3", "Ghost:enable"}));
    EXPECT_EQ(ghost->Position(), (Vec3{2, 3, 0.5f}));
    EXPECT_EQ(game.World().FindWithTag("ghost"), ghost);

    EXPECT_EQ(game.engine->Instantiate("Gohst", {}), nullptr) << "an unknown template is no object";
}

TEST_F(ObjectTest, DeactivatingAParentDisablesChildrenWithoutRestarting) {
    Object& parent = game.World().Create("parent");
    game.World().Create("child", &parent).Add<Recorder>();
    // Lets the start and the first update pass before the log is cleared, so a second start would
    // stand out below.
    game.Step();
    log.clear();
    parent.SetActive(false);
    game.Step();
    parent.SetActive(true);
    game.Step();
    // The step taken while the parent was inactive adds no update, and waking up adds no second
    // start.
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:enable", "child:update"}));
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryFlagAndParentAlongTheChain) {
    World& world = game.World();
    Object& root = world.Create("root");
    Object& middle = world.Create("middle", &root);
    Object& leaf = world.Create("leaf", &middle);
    Object& other = world.Create("other");
    const auto seen = [&] {
        return std::vector<bool>{root.ActiveInHierarchy(), middle.ActiveInHierarchy(), leaf.ActiveInHierarchy()};
    };
    root.SetActive(false);
    EXPECT_EQ(seen(), (std::vector<bool>{false, false, false})) << "a grandparent hides the leaf";
    // The leaf's own flag is still set at this point; only the root is off, so the new object has
    // to take the state of the whole chain.
    Object& late = world.Create("late", &leaf);
    EXPECT_FALSE(late.ActiveInHierarchy()) << "made under a hidden parent";
    middle.SetActive(false);
    // The root is on again but the middle is now off, so the change must stop there and not switch
    // on everything below.
    root.SetActive(true);
    EXPECT_EQ(seen(), (std::vector<bool>{true, false, false})) << "its own parent still hides it";
    leaf.SetParent(&other);
    EXPECT_TRUE(leaf.ActiveInHierarchy()) << "moved under an active parent";
    EXPECT_TRUE(late.ActiveInHierarchy()) << "its children come along";
    other.SetActive(false);
    EXPECT_FALSE(late.ActiveInHierarchy());
    leaf.SetParent(nullptr);
    EXPECT_TRUE(late.ActiveInHierarchy()) << "at the root only its own flags count";
    leaf.Destroy();
    EXPECT_FALSE(late.ActiveInHierarchy()) << "destroyed with its parent";
}

TEST_F(ObjectTest, TagIndexFollowsDestroyTagChangesAndActivity) {
    World& world = game.World();
    Object& a = world.Create("a");
    Object& b = world.Create("b");
    Object& c = world.Create("c");
    for (Object* o : {&a, &b, &c}) o->SetTag("vegetable");
    EXPECT_EQ(world.CountWithTag("vegetable"), 3);

    // Three different ways out of the index, one for each object: destroyed, given another tag,
    // and made inactive. None of them waits for the end of the frame.
    a.Destroy();
    b.SetTag("fish");
    c.SetActive(false);
    EXPECT_EQ(world.CountWithTag("vegetable"), 0);
    EXPECT_EQ(world.FindWithTag("vegetable"), nullptr);
    EXPECT_EQ(world.FindWithTag("fish"), &b);

    c.SetActive(true);
    // Only c returns: it kept its tag while inactive, whereas b now carries another one and a is
    // gone.
    EXPECT_EQ(world.FindAllWithTag("vegetable"), (std::vector<Object*>{&c}));
    game.Step();  // the destroyed object's slot is released; the index must not point at its successor
    world.Create("d").SetTag("glass");
    EXPECT_EQ(world.CountWithTag("vegetable"), 1);
}

TEST_F(ObjectTest, SceneLoadsAtTheEndOfTheFrameAndKeepsWhatAskedToStay) {
    World& world = game.World();
    world.RegisterScene("Loading", [](World& w) { w.Create("loading screen"); });
    world.RegisterScene("LevelMenu", [](World& w) { w.Create("menu").Add<Recorder>(); });
    // The number is the place in the order of registration, so 0 is Loading. True means the load
    // was accepted, not that it has happened.
    ASSERT_TRUE(world.LoadScene(0));
    game.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Loading");

    Object& sound = world.Create("sound service");
    sound.KeepAcrossLoads();
    // This child does not ask to be kept itself; it survives the load because its parent does.
    world.Create("child of kept", &sound);
    Ref<Object> screen(world.FindByName("loading screen"));
    ASSERT_TRUE(screen);

    ASSERT_TRUE(world.LoadScene("LevelMenu"));
    EXPECT_TRUE(screen) << "nothing changes before the end of the frame";
    EXPECT_EQ(world.ActiveSceneName(), "Loading");
    game.Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(world.ActiveSceneName(), "LevelMenu");
    EXPECT_NE(world.FindByName("sound service"), nullptr);
    EXPECT_NE(world.FindByName("child of kept"), nullptr);
    EXPECT_NE(world.FindByName("menu"), nullptr);
    // The load comes at the end of the step, after that frame's time has been counted, so the new
    // scene starts at exactly 0.
    EXPECT_EQ(game.engine->Time().SinceSceneLoadSeconds(), 0);

    EXPECT_FALSE(world.LoadScene("Nowhere"));
    // Only two scenes are registered, so 7 is out of range and is refused just like an unknown
    // name.
    EXPECT_FALSE(world.LoadScene(7));
}

TEST_F(ObjectTest, KeepingAChildKeepsItsRootAndAnObjectMadeUnderADestroyedParentIsBornDestroyed) {
    World& world = game.World();
    world.RegisterScene("Map", [](World&) {});
    Object& hud = world.Create("hud");
    Object& music = world.Create("music", &hud);
    // The request goes up to the root: if only the child were marked, the load would destroy the
    // hud and take the child with it.
    music.KeepAcrossLoads();
    EXPECT_TRUE(hud.KeptAcrossLoads());

    Object& closing = world.Create("closing dialog");
    closing.Destroy();
    Object& late = world.Create("late button", &closing);
    // Add still returns a component on an object that was born destroyed, so code that builds a
    // button under a closing dialog needs no special case.
    late.Add<Recorder>();
    EXPECT_TRUE(late.IsDestroyed());
    EXPECT_EQ(world.FindByName("late button"), nullptr);
    EXPECT_EQ(late.Parent(), nullptr);

    world.LoadScene("Map");
    game.Step();
    EXPECT_NE(world.FindByName("hud"), nullptr);
    EXPECT_NE(world.FindByName("music"), nullptr);
    EXPECT_TRUE(log.empty()) << "a component of an object born destroyed never runs";
}

TEST_F(ObjectTest, WorldTransformFollowsTheParentChain) {
    Object& parent = game.World().Create("parent");
    parent.SetLocalPosition({1, 2, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Object& child = game.World().Create("child", &parent);
    child.SetLocalPosition({1, 0, 0.5f});

    // The local {1, 0} is scaled by 2 to {2, 0}, turned by 90 degrees to {0, 2} and moved by {1,
    // 2}, which gives {1, 4}. The z scale is 1, so 0.5 stays.
    const Vec3 p = child.Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
    EXPECT_EQ(child.Scale(), (Vec3{2, 2, 1}));

    // Setting a world position needs the inverse: {5, 2} less the parent's {1, 2} is {4, 0},
    // turned back it is {0, -4}, and halved the local position is {0, -2}.
    child.SetPosition({5, 2, 0});
    const Vec3 back = child.Position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 2, 1e-5);

    // With true the child keeps its place in the world as it leaves, so its own scale has to
    // become the {2, 2, 1} it had through the parent.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.Position().x, 5, 1e-5);
    EXPECT_EQ(child.Scale(), (Vec3{2, 2, 1}));
    parent.SetParent(&child);
    child.SetParent(&parent);  // would be a loop: refused
    EXPECT_EQ(child.Parent(), nullptr);
}

class Listener : public Component {
public:
    void Hear(int value) { heard += value; }
    int heard = 0;
};

TEST_F(ObjectTest, SignalDropsSubscriptionsWhoseReceiverIsGone) {
    Signal<int> swiped;
    auto& stays = game.World().Create("stays").Add<Listener>();
    auto& goes = game.World().Create("goes").Add<Listener>();
    int unbound = 0;
    swiped.Subscribe(stays, &Listener::Hear);
    swiped.Subscribe(goes, &Listener::Hear);
    // This subscription names no receiver, so there is nothing whose end could drop it, and it is
    // still among the two counted below.
    swiped.Subscribe([&](int v) { unbound += v; });
    swiped.Emit(2);
    // No step follows, so the listener's memory is still there and its count can be read; the
    // signal must pass it over at once, not from the next frame on.
    goes.GetObject().Destroy();
    swiped.Emit(3);
    EXPECT_EQ(stays.heard, 5);
    EXPECT_EQ(goes.heard, 2);
    EXPECT_EQ(unbound, 5);
    EXPECT_EQ(swiped.Count(), 2u);
}

TEST_F(ObjectTest, UnsubscribingAComponentLeavesAnObjectOfTheSameSlotSubscribed) {
    Signal<int> swiped;
    Object& board = game.World().Create("board");
    auto& listener = game.World().Create("listener").Add<Listener>();
    // The board is the first object and the listener the first component, so both ids are equal.
    // Unsubscribe would remove the board too if it compared ids without regard to the kind.
    ASSERT_EQ(board.Id(), listener.Id()) << "objects and components number their slots apart";
    int boardHeard = 0;
    swiped.Subscribe(Ref<Object>(board), std::function<void(int)>([&](int v) { boardHeard += v; }));
    swiped.Subscribe(listener, &Listener::Hear);
    swiped.Unsubscribe(listener);
    swiped.Emit(4);
    EXPECT_EQ(boardHeard, 4);
    EXPECT_EQ(listener.heard, 0);
    swiped.Unsubscribe(board);
    swiped.Emit(1);
    EXPECT_EQ(boardHeard, 4);
}

class Dialog : public Component {
public:
    // Each dialog becomes a screen as it is constructed, so the one made last, pause, is the
    // topmost.
    Dialog() { MakeScreen(); }
    int backs = 0;

protected:
    void Update() override { backs += BackPressed() ? 1 : 0; }
};

TEST_F(ObjectTest, OnlyTheTopmostScreenSeesTheBackKey) {
    auto& map = game.World().Create("map").Add<Dialog>();
    auto& pause = game.World().Create("pause").Add<Dialog>();
    // Key down and key up share one frame, so the key is not left held and the same events count
    // as a new press when they are sent again.
    const InputEvents escape{{InputEvent::Type::KeyDown, 0, {}, Key::Escape},
                             {InputEvent::Type::KeyUp, 0, {}, Key::Escape}};
    game.Step(escape);
    EXPECT_EQ(map.backs, 0);
    EXPECT_EQ(pause.backs, 1);

    pause.GetObject().Destroy();
    game.Step(escape);
    EXPECT_EQ(map.backs, 1);
}

struct Counter {
    explicit Counter(Engine& e) : engine(e) { ++made; }
    ~Counter() { ++dropped; }
    Engine& engine;
    int value = 0;
    static inline int made = 0;
    static inline int dropped = 0;
};

TEST(EngineServices, ServiceIsMadeOnFirstUseAndDroppedWithItsEngine) {
    // The counters are static and outlive every engine, so they are set back in case the test runs
    // more than once in a process.
    Counter::made = Counter::dropped = 0;
    {
        TestGame first;
        // The first call constructs the Counter with this engine. The later calls return the same
        // instance, which is why the 5 is still there and `made` stays at 1.
        first.engine->Service<Counter>().value = 5;
        EXPECT_EQ(&first.engine->Service<Counter>().engine, first.engine.get());
        EXPECT_EQ(first.engine->Service<Counter>().value, 5);
        EXPECT_EQ(Counter::made, 1);
    }
    EXPECT_EQ(Counter::dropped, 1);
    TestGame restarted;
    EXPECT_EQ(restarted.engine->Service<Counter>().value, 0) << "a new engine is a restart";
}

}  // namespace
