#pragma once

#include <chrono>

#include "engine/Platform.h"

namespace host {

/// The machine's clocks: real time counts from the clock's creation.
class SystemClock : public engine::IClock {
public:
    double RealSeconds() const override;
    std::int64_t UnixMilliseconds() const override;
    int LocalOffsetMinutes() const override;

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace host
