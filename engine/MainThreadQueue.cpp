#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex);
    if (!closed) pending.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
    }
    for (auto& callback : batch) callback();
}

void MainThreadQueue::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    pending.clear();
}

}  // namespace engine
