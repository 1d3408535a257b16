/*
 * Callbacks gather in pending under the mutex, and Drain swaps them out and runs them unlocked, so
 * a callback may itself post without deadlock.
 */
#include "engine/MainThreadQueue.h"

#include "engine/Routine.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback) {
    Add({}, std::move(callback));
}

void MainThreadQueue::Add(SlotId receiver, std::function<void()> callback) {
    std::lock_guard lock(mutex);
    if (!closed) pending.push_back({receiver, std::move(callback)});
}

void MainThreadQueue::Drain() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
    }
    for (Entry& entry : batch) {
        if (entry.receiver.IsNull()) {
            entry.callback();
            continue;
        }
        // Looked up just before its own callback, so a receiver destroyed by an earlier entry of
        // this batch is skipped.
        if (detail::ResolveComponent(entry.receiver) == nullptr) continue;
        RoutineScheduler::OwnerScope scope(detail::Scheduler(), entry.receiver);
        entry.callback();
    }
}

void MainThreadQueue::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    pending.clear();
}

}  // namespace engine
