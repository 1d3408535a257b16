#pragma once

#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"

namespace engine {

/// Hands callbacks from other threads (SDK callbacks, web workers) to the main thread, which runs them
/// at one fixed point of the frame, before the components update. Posting is safe from any thread, and
/// after the engine has gone a post is dropped.
class MainThreadQueue {
public:
    /// Engine-owned work: runs whatever has become of the scene.
    void Post(std::function<void()> callback);
    /// Work for a component: dropped if the component is gone by the time it would run, and run as that
    /// component's code, so a routine it starts belongs to the component.
    template <class T>
    void Post(Ref<T> receiver, std::function<void()> callback) {
        static_assert(std::is_base_of_v<Component, T>, "a receiver is a component");
        Add(receiver.Slot(), std::move(callback));
    }
    /// Main thread only: runs what has been posted so far, in order. Posts made while it runs wait for
    /// the next frame.
    void Drain();
    /// No more posts are taken; what is queued is dropped.
    void Close();

private:
    struct Entry {
        SlotId receiver;  // null: the engine's own
        std::function<void()> callback;
    };
    void Add(SlotId receiver, std::function<void()> callback);

    std::mutex mutex;
    std::vector<Entry> pending;
    bool closed = false;
};

}  // namespace engine
