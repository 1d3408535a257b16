#include "host/SystemClock.h"

#include <ctime>

namespace host {

double SystemClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t SystemClock::UnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::LocalOffsetMinutes() const {
    // Asked each time: the offset changes with daylight saving while the game runs.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace host
