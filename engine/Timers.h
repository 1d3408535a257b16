#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

/// Repeating and one-shot timers that call a component's member by name, on logic time. A timer is
/// dropped when its component is destroyed or its object deactivated, and can be cancelled by name.
class TimerTable {
public:
    explicit TimerTable(const GameClock& clock) : clock(clock) {}

    void Add(SlotId owner, std::string name, std::function<void()> call, double firstSeconds, double everySeconds);
    void Cancel(SlotId owner, std::string_view name);
    void CancelOwnedBy(SlotId owner);
    bool IsRunning(SlotId owner, std::string_view name) const;
    /// Calls each timer that is due, at most once per frame, in the order the timers were made.
    /// `call` runs each callback with its owner marked as running.
    void RunFrame(const std::function<void(SlotId owner, const std::function<void()>&)>& call);
    std::size_t Count() const { return timers.size(); }

private:
    struct Timer {
        SlotId owner;
        std::string name;
        std::function<void()> call;
        double dueSeconds = 0;
        double everySeconds = 0;
        bool cancelled = false;
    };
    const GameClock& clock;
    std::vector<Timer> timers;
};

}  // namespace engine
