/*
 * Checks when routines, tasks, repeating timers, posted callbacks and tween completions run, and
 * what stops them. Each test gets a fresh engine, starts some work, moves it on with Step at 60
 * frames a second and then compares what the work wrote down. Ownership runs through it all: a
 * routine belongs to the component whose code, or whose OwnerScope, started it, and stops when
 * that component's object is destroyed or deactivated. Tasks belong to the engine and go on across
 * scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/engine/TestPlatform.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The routines here report into the test's own locals, which outlive every routine of the test.
// NOLINTBEGIN(cppcoreguidelines-avoid-reference-coroutine-parameters)

/// A component whose routines write their steps down.
class Walker : public Component {
public:
    std::vector<std::string> steps;
    int ticks = 0;

    // Has two waits and so three parts: the first runs inside the call, the others in the next two
    // frames, and it is done once the third has run.
    Routine Walk() {
        steps.push_back("walk 1");
        co_await NextFrame();
        steps.push_back("walk 2");
        co_await NextFrame();
        steps.push_back("walk 3");
    }
    // Has no end of its own, so when it is done, something else must have stopped it.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine DestroySelf() {
        steps.push_back("before");
        // Stops this routine, but the code up to the next co_await still runs. The component has
        // to stay in memory that long, because the next line writes to its own steps.
        GetObject().Destroy();
        steps.push_back("after, same step");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine HideSelf() {
        GetObject().SetActive(false);
        steps.push_back("hidden, same step");
        co_await NextFrame();
        steps.push_back("never");
    }
    /// Destroys or deactivates its own object, then meets a wait that holds already.
    Routine StopSelfThenWait(bool destroy, bool onFinishedRoutine) {
        if (destroy) {
            GetObject().Destroy();
        } else {
            GetObject().SetActive(false);
        }
        if (onFinishedRoutine) {
            // Finished has already ended when it is awaited, so this wait has nothing to wait for.
            // The routine must stop here all the same, as its owner is gone or inactive.
            co_await Finished();
        } else {
            co_await Until([] { return true; });
        }
        steps.push_back("never");
    }
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    Routine Finished() { co_return; }
    // Waits on a routine of the same component; Walk's first part runs before Outer is suspended.
    Routine Outer() {
        steps.push_back("outer starts");
        co_await Walk();
        steps.push_back("outer after walk");
    }
    // Writes down the number of the frame it went on in, so a test can read off exactly how long
    // the wait took.
    Routine Pause(double seconds) {
        co_await Seconds(seconds);
        steps.push_back("paused " + std::to_string(game->Time().Frame()));
    }
    // Read by Pause after its wait, so it must be set before then; MakeWalker does so.
    Engine* game = nullptr;
};

// googletest builds a new fixture for each test, so objects, time and routines start afresh every
// time.
class RoutineTest : public ::testing::Test {
protected:
    Walker& MakeWalker(const char* name = "walker") {
        Walker& w = game.World().Create(name).Add<Walker>();
        w.game = game.engine.get();
        return w;
    }
    TestGame game;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCallThenOneStepAFrame) {
    Walker& w = MakeWalker();
    Routine r = w.Walk();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"walk 1"}));
    game.Step();
    EXPECT_EQ(w.steps.back(), "walk 2");
    // The second wait is still pending here; the routine is done only when its body has run to the
    // end.
    EXPECT_FALSE(r.Done());
    game.Step();
    EXPECT_EQ(w.steps.back(), "walk 3");
    EXPECT_TRUE(r.Done());
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheOwnerStopsItsRoutines) {
    Walker& destroyed = MakeWalker();
    Walker& hidden = MakeWalker();
    Routine a = destroyed.Tick();
    Routine b = hidden.Tick();
    game.Step();
    destroyed.GetObject().Destroy();
    hidden.GetObject().SetActive(false);
    // Both are done as soon as the owner goes, without waiting for a frame.
    EXPECT_TRUE(a.Done());
    EXPECT_TRUE(b.Done());
    // Only the hidden walker is read from here on. It still exists, while the destroyed one may be
    // released by the steps that follow.
    const int hiddenTicks = hidden.ticks;
    game.Steps(3);
    EXPECT_EQ(hidden.ticks, hiddenTicks);
    EXPECT_EQ(game.engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnOwnerRunsOnToItsNextWaitAndNoFurther) {
    Walker& w = MakeWalker();
    Ref<Walker> ref(w);
    Routine r = w.DestroySelf();
    // Reading w after Destroy is possible only because the object is released in a later step. The
    // Ref below already turns false.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"before", "after, same step"}));
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(ref);
    game.Steps(2);  // releases the object and the routine's frame; ASan would see a use after free
    EXPECT_EQ(game.engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerStopsAtItsNextWait) {
    Walker& w = MakeWalker();
    // The routine handle is dropped here. That does not matter, since it is the owner and not the
    // handle that decides how long a routine runs.
    w.HideSelf();
    game.Steps(2);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"hidden, same step"}));
}

// A wait whose condition is already met could go straight on without giving the scheduler a chance
// to end the routine. The four rounds pair both ways of stopping the owner with both kinds of wait
// that are over at once, each on a new walker so that steps begins empty.
TEST_F(RoutineTest, AStoppedRoutineStopsEvenAtAWaitThatHoldsAlready) {
    for (const bool destroy : {true, false}) {
        for (const bool onFinishedRoutine : {true, false}) {
            Walker& w = MakeWalker();
            w.StopSelfThenWait(destroy, onFinishedRoutine);
            EXPECT_TRUE(w.steps.empty()) << (destroy ? "destroyed" : "deactivated") << ", waiting on "
                                         << (onFinishedRoutine ? "a finished routine" : "a condition that holds");
            game.Steps(2);
            EXPECT_EQ(game.engine->Routines().Count(), 0u);
        }
    }
}

TEST_F(RoutineTest, PooledObjectReactivatedCarriesNoOldRoutine) {
    Walker& piece = MakeWalker("piece");
    piece.Tick();
    game.Step();
    // No frame passes between switching off and on. The routine has to be stopped by
    // SetActive(false) itself, because a check made in the next frame would find the object active
    // and let the old routine go on.
    piece.GetObject().SetActive(false);  // back to the pool
    piece.GetObject().SetActive(true);   // out again for its next life
    const int before = piece.ticks;
    game.Steps(3);
    EXPECT_EQ(piece.ticks, before);
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineGoesOnInTheFrameItEnds) {
    Walker& w = MakeWalker();
    w.Outer();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"outer starts", "walk 1"}));
    // The first step writes "walk 2". The second writes "walk 3", which ends Walk, and Outer goes
    // on in that same step; one frame later would be too late for the comparison below.
    game.Step();
    game.Step();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"outer starts", "walk 1", "walk 2", "walk 3", "outer after walk"}));
}

TEST_F(RoutineTest, WaitingOnARoutineWhoseOwnerDiesEndsTheWait) {
    Walker& waiter = MakeWalker("waiter");
    Walker& other = MakeWalker("other");
    std::vector<std::string> seen;
    // A coroutine lambda that takes what it needs as parameters. Those are kept in the coroutine's
    // frame, while captures would stay in the lambda object and be lost with it.
    auto wait = [](Routine target, std::vector<std::string>& out) -> Routine {
        co_await target;
        out.push_back("target over");
    };
    // Started through other's own member function and outside the scope below, so it belongs to
    // other while the routine waiting on it belongs to waiter.
    Routine inner = other.Tick();
    {
        // The lambda is no component's member, so the scope names its owner. It is needed only
        // while the routine starts; the wait goes on after the scope has closed.
        RoutineScheduler::OwnerScope scope(game.engine->Routines(), waiter.Id());
        wait(inner, seen);
    }
    game.Step();
    EXPECT_TRUE(seen.empty());
    // Stopping the target counts as its end. Without that, the waiting routine, whose owner is
    // still alive, would hang for good.
    other.GetObject().Destroy();
    game.Steps(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"target over"}));
}

TEST_F(RoutineTest, SecondsCountLogicTimeAndEveryWaitTakesAtLeastAFrame) {
    Walker& w = MakeWalker();
    w.Pause(0.5);
    // Started second, yet it reports first: a wait of zero still holds until the next frame, which
    // is frame 1.
    w.Pause(0);
    game.Steps(40);
    // Started before frame 1 (time 0): half a second is 30 steps.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"paused 1", "paused 30"}));
}

// Logic time moves with the steps, but RealSeconds follows the clock that the test sets by hand.
// The first half of the test therefore moves frames and the second half moves the clock.
TEST_F(RoutineTest, ConditionIsCheckedAtOnceThenEachIntervalAndRealTimeFollowsTheHostClock) {
    Walker& w = MakeWalker();
    struct Gate {
        int checks = 0;
        bool open = false;
    } gate;
    std::vector<std::string> log;
    auto poll = [](Gate& g, std::vector<std::string>& out) -> Routine {
        co_await Until(
            [&] {
                ++g.checks;
                return g.open;
            },
            0.2);
        out.push_back("open");
        co_await RealSeconds(5);
        out.push_back("five real seconds");
    };
    {
        RoutineScheduler::OwnerScope scope(game.engine->Routines(), w.Id());
        poll(gate, log);
    }
    EXPECT_EQ(gate.checks, 1) << "checked at once";
    game.Steps(30);  // half a second: checks at 0.2 and 0.4
    EXPECT_EQ(gate.checks, 3);
    // Opening the gate wakes nothing by itself. The next check is due at 0.6 s, about frame 36,
    // and the 12 steps reach frame 42.
    gate.open = true;
    game.Steps(12);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
    // The real wait began with the clock at 0, so 4.9 is just short of five seconds and 5.1 just
    // past it. The 42 frames stepped so far count for nothing here.
    game.clock.seconds = 4.9;
    game.Step();
    EXPECT_EQ(log.size(), 1u);
    game.clock.seconds = 5.1;
    game.Step();
    EXPECT_EQ(log.back(), "five real seconds");
}

// Kit tasks belong to the engine: they outlive the scene of whoever started them.
Task PollEvery50Milliseconds(int& polls, bool& finished) {
    // Ten polls 0.05 s apart take half a second, about 30 frames, so a scene change right after
    // the start falls in the middle of them.
    for (int i = 0; i < 10; ++i) {
        ++polls;
        co_await Seconds(0.05);
    }
    finished = true;
}

Task SlowLoad(bool& loaded) {
    co_await Seconds(5);
    loaded = true;
}

// Race gives true if the load ends within 3 seconds. The load takes 5, so the wait is given up
// while the load itself goes on.
Task StartUp(std::vector<std::string>& out, bool& loaded) {
    const bool inTime = co_await Race(SlowLoad(loaded), 3);
    out.push_back(inTime ? "loaded in time" : "gave up waiting");
}

TEST_F(RoutineTest, TasksOutliveScenesAndARaceLeavesTheLoserRunning) {
    game.World().RegisterScene("A", [](World& w) { w.Create("screen"); });
    game.World().RegisterScene("B", [](World&) {});
    game.World().LoadScene("A");
    game.Step();
    int polls = 0;
    bool finished = false;
    bool loaded = false;
    std::vector<std::string> log;
    {
        // Started from a screen's code, yet owned by the engine.
        Walker& screen = MakeWalker("screen code");
        // The scope would make a routine belong to the screen's component. A Task must not follow
        // it, or both would end when scene B replaces A.
        RoutineScheduler::OwnerScope scope(game.engine->Routines(), screen.Id());
        PollEvery50Milliseconds(polls, finished);
        StartUp(log, loaded);
    }
    game.World().LoadScene("B");
    // 200 frames are about 3.3 s: past the 3 s limit of the race but short of the 5 s load. The
    // 120 further down bring the total to about 5.3 s, which lets the load finish.
    game.Steps(200);
    EXPECT_EQ(polls, 10);
    EXPECT_TRUE(finished);
    EXPECT_EQ(log, (std::vector<std::string>{"gave up waiting"}));
    EXPECT_FALSE(loaded);
    game.Steps(120);
    EXPECT_TRUE(loaded) << "the load goes on in the background";
}

class Spawner : public Component {
public:
    int spawns = 0;
    // Points to a counter owned by the test, so the count can still be read after the object is
    // destroyed. It must be set before the first AddCloud at about 2 s, which writes through it.
    int* clouds = nullptr;
    void Spawn() { ++spawns; }
    void AddCloud() { ++*clouds; }

protected:
    void OnStart() override {
        // The first number is the delay before the first call and the second the time between
        // calls. Both timers first fire 2 s after the start, then every 2 s and every 10 s.
        Repeat("Spawn", &Spawner::Spawn, 2.0, 2.0);
        Repeat("AddCloud", &Spawner::AddCloud, 2.0, 10.0);
    }
};

TEST_F(RoutineTest, RepeatingTimersCallByNameAndCancelByName) {
    int clouds = 0;
    Spawner& s = game.World().Create("menu").Add<Spawner>();
    s.clouds = &clouds;
    game.Steps(60 * 13);  // frame 1 starts the timers at time 1/60
    // In 13 s Spawn fires at about 2, 4, 6, 8, 10 and 12 s, and AddCloud at about 2 and 12 s.
    EXPECT_EQ(s.spawns, 6);
    EXPECT_EQ(clouds, 2);
    EXPECT_TRUE(s.IsTimerRunning("Spawn"));
    s.CancelTimer("Spawn");
    EXPECT_FALSE(s.IsTimerRunning("Spawn"));
    game.Steps(60 * 10);
    EXPECT_EQ(s.spawns, 6);
    // Cancelling by name leaves the other timer alone: AddCloud fires again at about 22 s. Its
    // next call would come at about 32 s, within the last 10 s stepped, so an unchanged 3 shows
    // that destroying the object stopped it.
    EXPECT_EQ(clouds, 3);
    s.GetObject().Destroy();
    game.Steps(60 * 10);
    EXPECT_EQ(clouds, 3);
    EXPECT_EQ(game.engine->Timers().Count(), 0u);
}

class Counting : public Component {
public:
    // Shares one list with the posted callbacks, so the order between them and the update can be
    // seen. It must be set before the first step, as Update writes through it.
    std::vector<std::string>* seen = nullptr;

protected:
    void Update() override { seen->push_back("update"); }
};

TEST_F(RoutineTest, OtherThreadsCallbacksRunOnTheMainThreadBeforeTheUpdates) {
    std::vector<std::string> seen;
    game.World().Create("c").Add<Counting>().seen = &seen;
    // This share of the queue outlives the engine, which lets the test post once more after the
    // engine has gone.
    std::shared_ptr<MainThreadQueue> queue = game.engine->MainThread();
    const std::thread::id mainThread = std::this_thread::get_id();
    bool ranOnMain = false;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the loop has moved on, and its thread has ended, by
            // the time the callback runs.
            queue->Post([&, i] {
                seen.push_back("callback " + std::to_string(i));
                ranOnMain = std::this_thread::get_id() == mainThread;
            });
        }
    });
    // After the join all three callbacks are certainly queued, so an empty list shows that posting
    // alone runs nothing.
    worker.join();
    EXPECT_TRUE(seen.empty());
    game.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"callback 0", "callback 1", "callback 2", "update"}));
    EXPECT_TRUE(ranOnMain);

    game.engine.reset();
    queue->Post([&] { seen.push_back("too late"); });  // dropped, not a crash
}

// Not a member of any component: it belongs to whichever component's code starts it.
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, ACallbackPostedForAReceiverIsDroppedWithItAndOwnsWhatItStarts) {
    Walker& stays = MakeWalker("stays");
    Walker& goes = MakeWalker("goes");
    std::shared_ptr<MainThreadQueue> queue = game.engine->MainThread();
    int frames = 0;
    std::vector<std::string> calls;
    // The callback runs as if it were the receiver's own code, so CountFrames, which is no member
    // of any component, belongs to stays.
    queue->Post(Ref<Walker>(stays), [&] {
        calls.push_back("stays");
        CountFrames(frames);
    });
    queue->Post(Ref<Walker>(goes), [&] { calls.push_back("goes"); });
    queue->Post([&] { calls.push_back("engine"); });
    // Destroyed before any step, so its callback is still queued and must be dropped when the
    // queue is emptied. The one posted without a receiver belongs to the engine and runs.
    goes.GetObject().Destroy();
    game.Steps(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "engine"}));
    // One count comes from the callback in the first step, where the routine starts at once, and
    // one from each of the two steps after it.
    EXPECT_EQ(frames, 3);
    stays.GetObject().Destroy();
    game.Steps(3);
    EXPECT_EQ(frames, 3) << "the routine went with the receiver of the callback that started it";
}

// Both tweens move the same panel, which lives on, so what happens to a completion can depend only
// on the component in whose scope the tween was made.
TEST_F(RoutineTest, ATweenCompletionBelongsToTheComponentThatMadeTheTween) {
    Walker& dialog = MakeWalker("dialog");
    Object& panel = game.World().Create("panel", &dialog.GetObject());
    Walker& closedEarly = MakeWalker("closed early");
    int frames = 0;
    int completions = 0;
    {
        RoutineScheduler::OwnerScope scope(game.engine->Routines(), dialog.Id());
        game.engine->Tweens().ScaleTo(panel, {2, 2, 1}, {.seconds = 0.1, .onComplete = [&] {
                                                             ++completions;
                                                             CountFrames(frames);
                                                         }});
    }
    {
        RoutineScheduler::OwnerScope scope(game.engine->Routines(), closedEarly.Id());
        game.engine->Tweens().ScaleTo(panel, {3, 3, 1}, {.seconds = 0.2, .onComplete = [&] { ++completions; }});
    }
    closedEarly.GetObject().Destroy();
    // 20 steps are about 0.33 s, longer than both tweens, so the second completion had its chance
    // to run and was left out only because its maker is gone.
    game.Steps(20);
    EXPECT_EQ(completions, 1) << "a completion whose maker is gone is not called";
    EXPECT_GT(frames, 0);
    const int counted = frames;
    dialog.GetObject().Destroy();
    game.Steps(3);
    EXPECT_EQ(frames, counted) << "a routine started by the completion went with the dialog";
}

/// Slides a value out with a tween and, after a wait of the tween's length, puts it at the far side.
class PageTurner : public Component {
public:
    float x = 0;
    Routine Turn() {
        Engine::Current().Tweens().Value(
            Ref<Object>(GetObject()), [this] { return x; }, [this](float v) { x = v; }, -1000,
            {.seconds = 0.5, .ease = Ease::InCubic, .delaySeconds = 0, .onComplete = {}});
        // The tween and the wait fall due in the same frame. The 1000 set below stays only if the
        // tween writes its final -1000 before the routine goes on.
        co_await Seconds(0.5);
        x = 1000;
    }
};

TEST_F(RoutineTest, AWaitAsLongAsATweenEndsAfterItSoWhatTheRoutineSetsThenStays) {
    PageTurner& turner = game.World().Create("page").Add<PageTurner>();
    turner.Turn();
    // The turn is over after about 30 steps; the other ten would show a tween that still wrote to
    // x.
    game.Steps(40);
    EXPECT_EQ(turner.x, 1000) << "the tween's last step wrote over the routine";
}

// NOLINTEND(cppcoreguidelines-avoid-reference-coroutine-parameters)

}  // namespace
