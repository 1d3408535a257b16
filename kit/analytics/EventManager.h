#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Kelvora::Quillmere::Analytics {

/// Reports game events and ad revenue to the kit's web API, and to the analytics SDK when the
/// configuration enables it. Each report is one task; nothing is queued or retried. Lives on an object of
/// its own, "Event Manager", kept across scene loads.
class EventManager : public engine::Component {
public:
    enum class Events : std::int32_t { LevelUp = 0, ConversionValue = 1 };
    static std::string_view EventName(Events event);

    static EventManager& Instance();

    void LogEvent(Events eventName, std::string parameter, std::int64_t value);
    void LogAdRevenue(std::string mediation, std::string network, std::string adUnit, std::string adFormat,
                      std::string currency, double revenue, std::string precision);

private:
    engine::Task SendEvent(Events eventName, std::string parameter, std::int64_t value);
    engine::Task SendAdRevenue(std::string mediation, std::string network, std::string adUnit, std::string adFormat,
                               std::string currency, double revenue, std::string precision);
};

}  // namespace Kelvora::Quillmere::Analytics
