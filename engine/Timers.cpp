/*
 * Keeps named callbacks in one list and runs the due ones against the fixed-step clock. Cancelling
 * and finishing only set a flag; RunFrame skips flagged entries and erases them after its loop, so
 * its indexes stay valid while callbacks add or cancel timers. A timer whose owner no longer
 * resolves is dropped without a call.
 */
#include "engine/Timers.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine {

namespace {
// Absorbs rounding in the summed times, which could otherwise make a timer one frame late.
constexpr double kDueSlackSeconds = 1e-9;
}

void TimerTable::Add(SlotId owner, std::string name, std::function<void()> call, double firstSeconds,
                     double everySeconds) {
    timers.push_back({owner, std::move(name), std::move(call), clock.FixedSeconds() + std::max(0.0, firstSeconds),
                      everySeconds, false});
}

void TimerTable::Cancel(SlotId owner, std::string_view name) {
    for (Timer& t : timers) {
        if (t.owner == owner && t.name == name) t.cancelled = true;
    }
}

void TimerTable::CancelOwnedBy(SlotId owner) {
    for (Timer& t : timers) {
        if (t.owner == owner) t.cancelled = true;
    }
}

bool TimerTable::IsRunning(SlotId owner, std::string_view name) const {
    return std::any_of(timers.begin(), timers.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

void TimerTable::RunFrame(const std::function<void(SlotId, const std::function<void()>&)>& call) {
    const double now = clock.FixedSeconds();
    const std::size_t count = timers.size();  // timers started by a callback first run next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (timers[i].cancelled || now + kDueSlackSeconds < timers[i].dueSeconds) continue;
        if (detail::ResolveComponent(timers[i].owner) == nullptr) {
            timers[i].cancelled = true;
            continue;
        }
        if (timers[i].everySeconds > 0) {
            // Stepping from the due time, not from now, keeps the average rate: a 0.025 s repeat
            // first due at 0.025 s runs on frames 2, 3, 5 and 6.
            timers[i].dueSeconds += timers[i].everySeconds;
        } else {
            timers[i].cancelled = true;
        }
        std::function<void()> callback = timers[i].call;  // the table may grow while it runs
        call(timers[i].owner, callback);
    }
    std::erase_if(timers, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
