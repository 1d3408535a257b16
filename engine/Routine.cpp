#include "engine/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Object.h"
#include "engine/Slots.h"

namespace engine {

namespace {
// Float sums of steps land a hair short of round numbers; a deadline within this is due.
constexpr double kDueSlackSeconds = 1e-9;

// Under the address sanitizer every frame is freed for real, so that a late use of one is caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TG_FRAMES_ARE_FREED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TG_FRAMES_ARE_FREED)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

/// Kept frame blocks in size classes of kFrameGrain bytes; larger frames come and go through the allocator.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

class FrameBlocks {
public:
    FrameBlocks() = default;
    FrameBlocks(const FrameBlocks&) = delete;
    FrameBlocks& operator=(const FrameBlocks&) = delete;
    ~FrameBlocks() {
        closed = true;
        for (FreeBlock*& head : free) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }

    /// The class of a frame of `bytes`; kFrameClasses or more when it is too large to keep.
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + kFrameGrain - 1) / kFrameGrain; }

    void* Take(std::size_t bytes) {
        const std::size_t c = ClassOf(bytes);
        if (c >= kFrameClasses) return ::operator new(bytes);
        if (FreeBlock* block = free[c]) {
            free[c] = block->next;
            return block;
        }
        return ::operator new(c * kFrameGrain);
    }
    void Give(void* frame, std::size_t bytes) noexcept {
        const std::size_t c = ClassOf(bytes);
        if (c >= kFrameClasses || closed) {  // closed: a frame freed as the thread ends
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = free[c];
        free[c] = block;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free[kFrameClasses] = {};
    bool closed = false;
};

// Per thread, as nothing ties an engine to one; a frame freed on another thread joins that thread's blocks.
thread_local FrameBlocks frameBlocks;
}  // namespace

namespace detail {

void* TakeFrame(std::size_t bytes) {
    return kKeepFrames ? frameBlocks.Take(bytes) : ::operator new(bytes);
}

void GiveFrame(void* frame, std::size_t bytes) noexcept {
    if (kKeepFrames) {
        frameBlocks.Give(frame, bytes);
    } else {
        ::operator delete(frame);
    }
}

}  // namespace detail

RoutineScheduler::RoutineScheduler(const GameClock& gameClock) : clock(gameClock) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    // Destroying a frame runs its locals' destructors, which may reach the scheduler: take each out first.
    for (std::uint32_t index = 0; index < slots.size(); ++index) {
        if (!slots[index].inUse) continue;
        std::coroutine_handle<> handle = slots[index].handle;
        slots[index].inUse = false;
        slots[index].handle = {};
        slots[index].generation = detail::NextGeneration(slots[index].generation);
        freeSlots.push_back(index);
        if (handle) handle.destroy();
    }
    order.clear();
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    Slot& slot = slots[id.index];
    return slot.inUse && slot.generation == id.generation ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsDone(RoutineId id) const {
    const Slot* slot = Find(id);
    return slot == nullptr || slot->state == State::Done || slot->stopped;
}

bool RoutineScheduler::RunningStopped() const {
    const Slot* slot = Find(current);
    return slot != nullptr && slot->stopped;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Slot* slot = Find(id)) slot->stopped = true;
}

void RoutineScheduler::StopOwnedBy(SlotId owner) {
    if (owner.IsNull()) return;
    for (Slot& slot : slots) {
        if (slot.inUse && slot.owner == owner) slot.stopped = true;
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        slots.begin(), slots.end(), [](const Slot& s) { return s.inUse && !s.stopped && s.state != State::Done; }));
}

void RoutineScheduler::MakeRunning(Slot& slot, RoutineId id) {
    slot.state = State::Running;
    slot.previousRunning = current;
    slot.previousAmbient = ambient;
    current = id;
    ambient = slot.owner;
}

RoutineId RoutineScheduler::Begin(std::coroutine_handle<> handle, SlotId owner) {
    const std::uint32_t index = detail::TakeSlot(slots, freeSlots);
    // Room for every slot to come free, taken now, as the table grows, so that Reap never allocates.
    if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
    Slot& slot = slots[index];
    slot.handle = handle;
    slot.owner = owner;
    slot.stopped = false;
    slot.inUse = true;
    slot.wait = {};
    slot.continuation = {};
    RoutineId id{index, slot.generation};
    order.push_back(index);
    // The first step runs now, inside the call that started the routine.
    MakeRunning(slot, id);
    return id;
}

void RoutineScheduler::Suspend(RoutineId id, Wait wait) {
    Slot* slot = Find(id);
    if (slot == nullptr) return;
    if (wait.kind == Wait::Kind::Routine) {
        if (Slot* target = Find(wait.target)) target->continuation = id;
    }
    if (wait.kind == Wait::Kind::Condition) wait.nextCheck = clock.FixedSeconds() + wait.intervalSeconds;
    slot->wait = std::move(wait);
    slot->state = State::Waiting;
    slot->suspendedFrame = clock.Frame();
    current = slot->previousRunning;
    ambient = slot->previousAmbient;
}

std::coroutine_handle<> RoutineScheduler::Finish(RoutineId id) {
    Slot* slot = Find(id);
    if (slot == nullptr) return std::noop_coroutine();
    slot->state = State::Done;
    current = slot->previousRunning;
    ambient = slot->previousAmbient;
    // Whoever waits on this routine goes on at once rather than a frame later.
    Slot* waiter = Find(slot->continuation);
    if (waiter && waiter->state == State::Waiting && !waiter->stopped && waiter->wait.kind == Wait::Kind::Routine &&
        waiter->wait.target == id && !OwnerGone(*waiter)) {
        MakeRunning(*waiter, slot->continuation);
        return waiter->handle;
    }
    return std::noop_coroutine();
}

void RoutineScheduler::Fail(RoutineId id) {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("A routine stopped on an error: {}", e.what());
    } catch (...) {
        spdlog::error("A routine stopped on an unknown error");
    }
    Stop(id);
}

bool RoutineScheduler::OwnerGone(const Slot& slot) const {
    if (slot.owner.IsNull()) return false;
    Component* owner = detail::ResolveComponent(slot.owner);
    return owner == nullptr || !owner->GetObject().ActiveInHierarchy();
}

bool RoutineScheduler::Satisfied(Slot& slot) {
    Wait& wait = slot.wait;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::LogicTime:
            return clock.FixedSeconds() + kDueSlackSeconds >= wait.until;
        case Wait::Kind::RealTime:
            return clock.RealSeconds() >= wait.until;
        case Wait::Kind::Routine:
            return IsDone(wait.target);
        case Wait::Kind::Condition: {
            const double now = clock.FixedSeconds();
            if (wait.until >= 0 && now + kDueSlackSeconds >= wait.until) return true;
            if (wait.intervalSeconds > 0) {
                if (now + kDueSlackSeconds < wait.nextCheck) return false;
                wait.nextCheck += wait.intervalSeconds;
            }
            return wait.condition();
        }
    }
    return false;
}

void RoutineScheduler::RunFrame() {
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order[i];
        Slot& slot = slots[index];
        if (!slot.inUse || slot.state != State::Waiting || slot.stopped) continue;
        if (slot.suspendedFrame == clock.Frame()) continue;
        if (OwnerGone(slot)) {
            slot.stopped = true;
            continue;
        }
        if (!Satisfied(slot)) continue;
        RoutineId id{index, slot.generation};
        MakeRunning(slots[index], id);
        std::coroutine_handle<> handle = slots[index].handle;
        handle.resume();  // may start routines and so grow `slots`: no references held across it
    }
    Reap();
}

void RoutineScheduler::Reap() {
    if (!current.IsNull()) return;
    bool any = false;
    for (std::uint32_t index = 0; index < slots.size(); ++index) {
        Slot& slot = slots[index];
        if (!slot.inUse) continue;
        // A routine its owner started while being destroyed is never stopped, yet must not outlive it.
        const bool ownerDestroyed = !slot.owner.IsNull() && detail::ResolveComponent(slot.owner) == nullptr;
        if (slot.state == State::Done || (slot.state == State::Waiting && (slot.stopped || ownerDestroyed))) {
            std::coroutine_handle<> handle = slot.handle;
            slot.inUse = false;
            slot.handle = {};
            slot.wait = {};
            slot.generation = detail::NextGeneration(slot.generation);
            freeSlots.push_back(index);
            any = true;
            // Destroying the frame runs its locals' destructors, which may stop or even start routines.
            handle.destroy();
        }
    }
    if (any) {
        std::erase_if(order, [this](std::uint32_t index) { return !slots[index].inUse; });
    }
}

// ---- waits ----

WaitFor NextFrame() {
    return {};
}

WaitFor Seconds(double seconds) {
    WaitFor w;
    w.wait.kind = Wait::Kind::LogicTime;
    w.wait.until = detail::Clock().FixedSeconds() + seconds;
    return w;
}

WaitFor RealSeconds(double seconds) {
    WaitFor w;
    w.wait.kind = Wait::Kind::RealTime;
    w.wait.until = detail::Clock().RealSeconds() + seconds;
    return w;
}

WaitFor Until(std::function<bool()> condition, double everySeconds) {
    WaitFor w;
    w.wait.kind = Wait::Kind::Condition;
    w.wait.until = -1;
    w.wait.intervalSeconds = everySeconds;
    w.ready = condition();
    w.wait.condition = std::move(condition);
    return w;
}

WaitFor While(std::function<bool()> condition, double everySeconds) {
    return Until([condition = std::move(condition)] { return !condition(); }, everySeconds);
}

WaitFor UntilWithin(std::function<bool()> condition, double timeoutSeconds, double everySeconds) {
    WaitFor w = Until(std::move(condition), everySeconds);
    w.wait.until = detail::Clock().FixedSeconds() + timeoutSeconds;
    return w;
}

}  // namespace engine
