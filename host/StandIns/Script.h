#pragma once

#include <chrono>
#include <functional>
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
        std::vector<std::jthread> all;
        {
            std::lock_guard lock(mutex);
            all.swap(threads);
        }
        // jthread joins; a delayed answer wakes early when asked to stop.
    }

    /// Runs `answer` on a thread of its own after `script.delaySeconds`, unless the script says never.
    void After(const AnswerScript& script, std::function<void()> answer) {
        if (script.outcome == AnswerScript::Outcome::Never) return;
        auto delay = std::chrono::duration<double>(script.delaySeconds);
        std::lock_guard lock(mutex);
        threads.emplace_back([delay, answer = std::move(answer)](const std::stop_token& stop) {
            auto until = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < until) {
                if (stop.stop_requested()) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            answer();
        });
    }

private:
    std::mutex mutex;
    std::vector<std::jthread> threads;
};

}  // namespace host
