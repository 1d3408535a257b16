#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "kit/analytics/EventManager.h"

namespace Kelvora::Quillmere::Analytics {

/// The bridge to the analytics SDK: starts it, sets the user id, logs events and paid-ad events, and holds
/// the SDK's remote values, which the configuration lookups may prefer to the kit's own settings.
class FirebaseManager {
public:
    /// The bridge; the first call starts it.
    static FirebaseManager& Instance();

    /// The SDK can be used, and its remote values are in when they were asked for.
    bool IsReady() const { return isReady; }
    /// The SDK's remote value for the key; "" when there is none.
    std::string GetRemoteConfig(std::string_view key) const;

    void LogEvent(EventManager::Events eventName, std::string_view parameterName, std::int64_t value);
    void OnAdPaidEvent(std::string_view adPlatform, std::string_view network, std::string_view adUnit,
                       std::string_view adFormat, std::string_view currency, float value);

private:
    void Init();
    void OnDependencies(const std::string& status);
    void OnRemoteValues();

    bool started = false;
    bool isReady = false;
    std::map<std::string, std::string, std::less<>> remoteConfig;
};

}  // namespace Kelvora::Quillmere::Analytics
