#pragma once

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "kit/Sdk.h"

namespace host {

/// The kit's Android plug-in, answered from this machine's facts. Ready at once; no advertising id (the
/// machine has none, so tracking reads as limited); the install referrer is empty.
class MachineDevicePlugin : public Kelvora::Quillmere::IDevicePlugin {
public:
    explicit MachineDevicePlugin(engine::DeviceFacts facts);

    void RequestInstallReferrer() override { referrerRequested = true; }
    void OpenAppReview() override;
    bool IsReady() override { return true; }
    std::optional<std::string> GetAdvertisingId() override { return std::string(kNoAdvertisingId); }
    std::optional<std::string> GetAppSetId() override { return facts.uniqueDeviceId; }
    std::optional<std::string> GetInstallReferrer() override;
    std::optional<std::string> GetUserAgent() override { return userAgent; }
    std::optional<std::string> GetLocale() override { return locale; }
    std::optional<std::string> GetBrand() override { return vendor; }
    std::optional<std::string> GetManufacturer() override { return vendor; }
    std::optional<std::string> GetModel() override { return facts.deviceModel; }
    std::optional<std::string> GetOperatingSystemVersion() override { return osRelease; }
    bool IsLimitedTrackingEnabled() override { return true; }
    bool IsGooglePlayServicesAvailable() override { return false; }
    float GetScreenDensity() override { return facts.dpi / 160.0f; }
    int GetScreenSize() override;
    int GetApiVersion() override { return 0; }
    std::int64_t GetFirstInstallTime() override { return installedMilliseconds; }
    std::int64_t GetLastUpdateTime() override { return installedMilliseconds; }

    /// What an advertising id reads as when the user has limited tracking.
    static constexpr std::string_view kNoAdvertisingId = "00000000-0000-0000-0000-000000000000";

private:
    engine::DeviceFacts facts;
    std::string vendor;
    std::string osRelease;
    std::string locale;
    std::string userAgent;
    std::int64_t installedMilliseconds = 0;
    bool referrerRequested = false;
};

/// The plug-in's class: one object for each store it knows.
class MachineDevicePluginClass : public Kelvora::Quillmere::IDevicePluginClass {
public:
    explicit MachineDevicePluginClass(engine::DeviceFacts facts) : facts(std::move(facts)) {}
    std::shared_ptr<Kelvora::Quillmere::IDevicePlugin> GetInstance(std::string_view className,
                                                                   std::string_view store) override;

private:
    engine::DeviceFacts facts;
};

}  // namespace host
