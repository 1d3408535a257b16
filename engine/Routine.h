#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

using RoutineId = SlotId;

/// What a suspended routine waits for.
struct Wait {
    enum class Kind : std::uint8_t { NextFrame, LogicTime, RealTime, Condition, Routine };
    Kind kind = Kind::NextFrame;
    double until = 0;  // LogicTime, RealTime; for Condition a deadline on logic time (< 0: none)
    std::function<bool()> condition;
    double intervalSeconds = 0;  // Condition: 0 checks every frame
    double nextCheck = 0;
    RoutineId target;  // Routine
};

/// Runs the engine's routines: C++20 coroutines that belong to a component (its routines stop when it
/// is destroyed or its object deactivated) or to the engine itself (tasks, which outlive scenes).
/// A routine's first step runs inside the call that starts it; later steps run once a frame, after the
/// components' updates, when what they wait for has come.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The component that new routines belong to when nothing says otherwise: the one whose hook or
    /// routine is running. Null outside any of them.
    SlotId AmbientOwner() const { return ambient; }
    /// Marks a component hook as running for the routines it starts.
    class OwnerScope {
    public:
        OwnerScope(RoutineScheduler& s, SlotId owner) : scheduler(s), saved(s.ambient) { s.ambient = owner; }
        ~OwnerScope() { scheduler.ambient = saved; }
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        RoutineScheduler& scheduler;
        SlotId saved;
    };

    bool IsDone(RoutineId id) const;
    void Stop(RoutineId id);
    void StopOwnedBy(SlotId owner);
    /// Resumes every routine whose wait is over. Waits that began this frame are looked at next frame.
    void RunFrame();
    /// Frees finished and stopped routines; only between routine steps.
    void Reap();
    std::size_t Count() const;
    /// Frees every routine, running or not; only when no routine step is on the stack (shutdown).
    void Clear();

    // Used by the coroutine machinery below.
    RoutineId Begin(std::coroutine_handle<> handle, SlotId owner);
    void Suspend(RoutineId id, Wait wait);
    std::coroutine_handle<> Finish(RoutineId id);
    void Fail(RoutineId id);
    RoutineId Running() const { return current; }
    /// The routine that is running has been stopped: it must not go past its next wait, even one that holds.
    bool RunningStopped() const;

private:
    enum class State : std::uint8_t { Running, Waiting, Done };
    struct Slot {
        std::coroutine_handle<> handle;
        std::uint32_t generation = 1;
        SlotId owner;
        State state = State::Done;
        bool stopped = false;
        bool inUse = false;
        Wait wait;
        std::uint64_t suspendedFrame = 0;
        RoutineId continuation;
        RoutineId previousRunning;
        SlotId previousAmbient;
    };

    Slot* Find(RoutineId id);
    const Slot* Find(RoutineId id) const;
    bool Satisfied(Slot& slot);
    bool OwnerGone(const Slot& slot) const;
    void MakeRunning(Slot& slot, RoutineId id);

    const GameClock& clock;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // start order, which is also resume order
    RoutineId current;
    SlotId ambient;
};

namespace detail {
/// Memory for coroutine frames. A finished routine's block is kept, by size, for the next routine of that size,
/// so routines that come and go on a still board (a hint's pulse) allocate nothing once one like them has run.
void* TakeFrame(std::size_t bytes);
void GiveFrame(void* frame, std::size_t bytes) noexcept;

RoutineScheduler& Scheduler();
const GameClock& Clock();
SlotId OwnerOf(const Component& component);

struct RoutineAwaiter {
    RoutineId target;
    bool await_ready() const {
        return (target.IsNull() || Scheduler().IsDone(target)) && !Scheduler().RunningStopped();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Wait wait;
        wait.kind = Wait::Kind::Routine;
        wait.target = target;
        Scheduler().Suspend(h.promise().id, std::move(wait));
    }
    void await_resume() const {}
};

template <class P>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        return Scheduler().Finish(h.promise().id);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// A routine started by calling a coroutine function. The value is a non-owning handle: the engine owns
/// the coroutine and frees it once it ends or is stopped. A member function of a component belongs to
/// that component; any other coroutine belongs to the component whose code started it. `Task` belongs
/// to the engine and runs on across scene loads (the kit's long waits).
template <bool EngineOwned>
class BasicRoutine {
public:
    struct promise_type {
        RoutineId id;
        SlotId owner;

        promise_type() : owner(EngineOwned ? SlotId{} : detail::Scheduler().AmbientOwner()) {}
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) : promise_type() {
            if constexpr (!EngineOwned && std::derived_from<std::remove_cvref_t<First>, Component>) {
                owner = detail::OwnerOf(first);
            }
        }

        static void* operator new(std::size_t bytes) { return detail::TakeFrame(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { detail::GiveFrame(frame, bytes); }

        BasicRoutine get_return_object() {
            id = detail::Scheduler().Begin(std::coroutine_handle<promise_type>::from_promise(*this), owner);
            return BasicRoutine(id);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { detail::Scheduler().Fail(id); }
    };

    BasicRoutine() = default;
    explicit BasicRoutine(RoutineId routine) : id(routine) {}

    RoutineId Id() const { return id; }
    /// Finished, stopped, or never started.
    bool Done() const { return id.IsNull() || detail::Scheduler().IsDone(id); }
    void Stop() const {
        if (!id.IsNull()) detail::Scheduler().Stop(id);
    }

    /// Waiting on a routine resumes when it ends, however it ends.
    detail::RoutineAwaiter operator co_await() const { return {id}; }

private:
    RoutineId id;
};

using Routine = BasicRoutine<false>;
using Task = BasicRoutine<true>;

/// The awaitable behind every wait below.
struct WaitFor {
    Wait wait;
    bool ready = false;

    bool await_ready() const { return ready && !detail::Scheduler().RunningStopped(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Scheduler().Suspend(h.promise().id, wait);  // a copy: await_resume asks the condition again
    }
    /// For conditions: whether the condition held (false when the deadline came first).
    bool await_resume() const { return ready || !wait.condition || wait.condition(); }
};

/// Resumes in the next frame.
WaitFor NextFrame();
/// Resumes once this many logic seconds have passed (at least one frame later).
WaitFor Seconds(double seconds);
/// Resumes once this many real seconds have passed on the host's clock.
WaitFor RealSeconds(double seconds);
/// Goes on at once when the condition holds, else checks it each frame (or every `everySeconds`).
WaitFor Until(std::function<bool()> condition, double everySeconds = 0);
WaitFor While(std::function<bool()> condition, double everySeconds = 0);
/// As Until, but gives up after `timeoutSeconds` of logic time; `co_await` yields whether it held.
WaitFor UntilWithin(std::function<bool()> condition, double timeoutSeconds, double everySeconds = 0);
/// Races a routine against a delay; the routine goes on in the background if the delay wins.
/// `co_await` yields true when the routine finished first.
template <bool Owned>
WaitFor Race(BasicRoutine<Owned> routine, double timeoutSeconds) {
    return UntilWithin([routine] { return routine.Done(); }, timeoutSeconds);
}

}  // namespace engine
