#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

/// How a stand-in for an outside SDK answers: at once, after a delay, with a failure, or never. Tests
/// script them; the game uses the defaults.
struct AnswerScript {
    enum class Outcome { Answer, Fail, Never };
    Outcome outcome = Outcome::Answer;
    double delaySeconds = 0;
};

/// Threads of a stand-in, joined when it goes, so that no callback runs after its SDK is gone. The
/// stand-ins answer on these threads, as the SDKs they stand for do.
class AnswerThreads {
public:
    AnswerThreads() = default;
    AnswerThreads(const AnswerThreads&) = delete;
    AnswerThreads& operator=(const AnswerThreads&) = delete;
    ~AnswerThreads() {
        std::vector<Answering> all;
        {
            std::lock_guard lock(mutex);
            all.swap(threads);
        }
        // jthread joins; a delayed answer wakes early when asked to stop.
    }

    /// Runs `answer` on a thread of its own after `script.delaySeconds`, unless the script says never.
    /// Threads whose answer has run are joined here, so a long session holds only the ones still waiting.
    void After(const AnswerScript& script, std::function<void()> answer) {
        if (script.outcome == AnswerScript::Outcome::Never) return;
        auto delay = std::chrono::duration<double>(script.delaySeconds);
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::vector<std::jthread> done;
        std::lock_guard lock(mutex);
        // An answer may ask for another; its own thread is not finished yet, so it is never joined by itself.
        for (auto it = threads.begin(); it != threads.end();) {
            if (it->finished->load()) {
                done.push_back(std::move(it->thread));
                it = threads.erase(it);
            } else {
                ++it;
            }
        }
        threads.push_back(
            {finished, std::jthread([delay, finished, answer = std::move(answer)](const std::stop_token& stop) {
                 auto until = std::chrono::steady_clock::now() + delay;
                 while (std::chrono::steady_clock::now() < until) {
                     if (stop.stop_requested()) {
                         finished->store(true);
                         return;
                     }
                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                 }
                 answer();
                 finished->store(true);
             })});
    }

    /// Threads not yet joined: the waiting ones and those finished since the last answer was asked for.
    std::size_t Held() const {
        std::lock_guard lock(mutex);
        return threads.size();
    }

private:
    struct Answering {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    mutable std::mutex mutex;
    std::vector<Answering> threads;
};

}  // namespace host
