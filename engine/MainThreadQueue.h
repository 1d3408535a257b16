#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Hands callbacks from other threads (SDK callbacks, web workers) to the main thread, which runs them
/// at one fixed point of the frame, before the components update. Posting is safe from any thread, and
/// after the engine has gone a post is dropped.
class MainThreadQueue {
public:
    void Post(std::function<void()> callback);
    /// Main thread only: runs what has been posted so far, in order. Posts made while it runs wait for
    /// the next frame.
    void Drain();
    /// No more posts are taken; what is queued is dropped.
    void Close();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    bool closed = false;
};

}  // namespace engine
