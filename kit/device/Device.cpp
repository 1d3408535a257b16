/*
 * Implements the plain device from the engine's platform facts and the install records in the
 * preferences, then the iPhone and editor variants, and last the choice of the one device the
 * process uses. Constructing a device already has effects: it updates the stored version and
 * times, and the iPhone's constructor also asks for the advertising id. DeviceManager::Device()
 * therefore builds it once, on first use, and keeps it in an engine service.
 */
#include "kit/device/Device.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <ctime>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "kit/device/ConsentManager.h"

namespace Kelvora::Quillmere::Device {

namespace {

constexpr std::string_view kInstallId = "install_id";
constexpr std::string_view kLastVersion = "last_version";
constexpr std::string_view kLastUpdateTime = "last_update_time";
constexpr std::string_view kFirstInstallTime = "first_install_time";

// The whole text must be a number: an empty text, "12x" or a leading space all give 0, which
// callers see as an unknown time.
std::int64_t ParseStoredTime(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string_view PlatformName(Platforms platform) {
    switch (platform) {
        case Platforms::Editor:
            return "Editor";
        case Platforms::IOS:
            return "IOS";
        case Platforms::GooglePlay:
            return "GooglePlay";
        case Platforms::Amazon:
            return "Amazon";
        case Platforms::Huawei:
            return "Huawei";
        // Takes Unknown and any number outside the enumeration, so the result is never empty.
        default:
            return "Unknown";
    }
}

Device::Device(engine::Engine& engine) : engine(engine) {
    engine::Preferences& prefs = engine.Prefs();
    // Unix time in whole seconds, kept as text; ParseStoredTime turns it back into a number.
    std::string now = std::to_string(engine.Time().UnixMilliseconds() / 1000);
    // A first run has no stored version, so it normally counts as an update as well. Installing
    // 1.0 at second 1000 stores 1000 for both times; starting 1.1 at second 5000 moves only the
    // update time to 5000.
    if (prefs.GetString(kLastVersion, "") != Version()) {
        prefs.SetString(kLastUpdateTime, now);
        prefs.SetString(kLastVersion, Version());
        prefs.Save();
    }
    // Written once and then left alone, so later versions keep the original install time.
    if (prefs.GetString(kFirstInstallTime, "").empty()) {
        prefs.SetString(kFirstInstallTime, now);
        prefs.Save();
    }
}

// Looks in the field, then in the preferences, and makes a new GUID only when both are empty.
// Saving at once keeps the id the same on the next start.
std::string Device::Id() {
    engine::Preferences& prefs = engine.Prefs();
    if (installId.empty()) installId = prefs.GetString(kInstallId, "");
    if (installId.empty()) {
        installId = engine::NewGuid();
        prefs.SetString(kInstallId, installId);
        prefs.Save();
    }
    return installId;
}

std::string Device::Version() {
    return engine.GetPlatform().facts.applicationVersion;
}

int Device::Build() {
    return Setting::QuillmereSettings::BuildVersion();
}

std::string Device::Bundle() {
    return Setting::QuillmereSettings::ApplicationIdentifier();
}

std::string Device::Locale() {
    return engine.GetPlatform().facts.cultureName;
}

std::string Device::Cpu() {
    return engine.GetPlatform().facts.processorType;
}

std::string Device::Gpu() {
    return engine.GetPlatform().facts.graphicsDeviceName;
}

std::string Device::Model() {
    return engine.GetPlatform().facts.deviceModel;
}

float Device::ScreenDpi() {
    return engine.GetPlatform().facts.dpi;
}

int Device::ScreenWidth() {
    return engine.GetPlatform().facts.screenHeight;
}

int Device::ScreenHeight() {
    return engine.GetPlatform().facts.screenWidth;
}

int Device::SystemMemory() {
    return engine.GetPlatform().facts.systemMemoryMegabytes;
}

int Device::GpuMemory() {
    return engine.GetPlatform().facts.graphicsMemoryMegabytes;
}

std::string Device::InstallMode() {
    return engine.GetPlatform().facts.platform == engine::PlatformKind::Editor ? "Editor" : "Unknown";
}

std::string Device::OperatingSystem() {
    return engine.GetPlatform().facts.operatingSystem;
}

std::int64_t Device::FirstInstallTime() {
    return ParseStoredTime(engine.Prefs().GetString(kFirstInstallTime, ""));
}

std::int64_t Device::LastUpdateTime() {
    return ParseStoredTime(engine.Prefs().GetString(kLastUpdateTime, ""));
}

// Shifts the UTC clock by the local offset and adds the delay. At 12:00 UTC with an offset of 120
// minutes, a delay of 1 hour 30 minutes gives 15:30. The 64-bit factors matter: 600 hours are
// 2,160,000,000 milliseconds, more than a 32-bit int holds.
std::int64_t Device::FireTimeLocalMilliseconds(int hours, int minutes, int seconds) const {
    const engine::GameClock& clock = engine.Time();
    std::int64_t local = clock.UnixMilliseconds() + std::int64_t{clock.LocalOffsetMinutes()} * 60'000;
    return local + std::int64_t{hours} * 3'600'000 + std::int64_t{minutes} * 60'000 + std::int64_t{seconds} * 1000;
}

// Sends nothing; it logs the time at which the notification would fire.
void Device::ScheduleNotification(std::string, std::string, int hours, int minutes, int seconds) {
    std::time_t fire = static_cast<std::time_t>(FireTimeLocalMilliseconds(hours, minutes, seconds) / 1000);
    std::tm parts{};
    // A conversion by localtime_r would add the offset a second time.
    gmtime_r(&fire, &parts);  // already shifted to local time
    // Turns the 24-hour value into a 12-hour one: 0 and 12 both give 12, and 15 gives 3.
    int hour12 = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    // The month counts from 0 and the year from 1900, so 2025 is held as 125 and printed as 25.
    spdlog::info("Notification scheduled for: {:02}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_mday, parts.tm_mon + 1,
                 parts.tm_year % 100, hour12, parts.tm_min, parts.tm_sec);
}

IosDevice::IosDevice(engine::Engine& engine) : Device(engine) {
    CancelNotifications();
    if (!IsTrackingAuthorised()) {
        isReadyNow = true;
        return;
    }
    spdlog::info("Request advertising id");
    IAdvertisingIdSource* source = CurrentSdks().advertisingId;
    if (source == nullptr) return;  // no answer can come: the device stays not ready, as when the platform is silent
    std::shared_ptr<engine::MainThreadQueue> queue = engine.MainThread();
    // The answer is applied on the main thread; the device lives as long as the engine that drains the queue.
    source->Request([queue, this](std::string id, bool trackingEnabled, const std::string&) {
        queue->Post([this, id = std::move(id), trackingEnabled]() mutable {
            SetAdvertisingId(std::move(id));
            // The platform reports whether tracking is allowed while the kit keeps whether it is
            // limited, hence the negation.
            SetLimitedTrackingEnabled(!trackingEnabled);
            // Set last, so a device that reports ready already has its id and tracking flag.
            isReadyNow = true;
        });
    });
}

bool EditorDevice::IsReady() {
    // The first call also starts the consent flow, since Instance() does.
    return ConsentManager::Instance().IsReady();
}

namespace {

/// The process-wide device.
struct DeviceSlot {
    // Owned by the engine's service, so the device goes when the engine does and its engine
    // reference stays valid until then.
    std::unique_ptr<IDevice> device;
};

std::unique_ptr<IDevice> MakeDevice(engine::Engine& engine) {
    engine::PlatformKind platform = engine.GetPlatform().facts.platform;
    if (platform == engine::PlatformKind::Android) {
        AndroidStores store = Setting::QuillmereSettings::AndroidStore();
        // A store other than these three gives an empty name, which skips the plug-in and the
        // error message and ends in the plain device.
        std::string_view storeName = store == AndroidStores::Huawei       ? "Huawei"
                                     : store == AndroidStores::Amazon     ? "Amazon"
                                     : store == AndroidStores::GooglePlay ? "GooglePlay"
                                                                          : "";
        IDevicePluginClass* pluginClass = CurrentSdks().devicePlugin;
        std::shared_ptr<IDevicePlugin> plugin;
        if (!storeName.empty() && pluginClass) plugin = pluginClass->GetInstance(AndroidDevice::PluginName, storeName);
        // Without its plug-in an Android device could answer nothing: the plain device stands in.
        if (!storeName.empty() && !plugin) spdlog::error("The device plug-in is not available; the device is unknown.");
        if (plugin) {
            if (store == AndroidStores::Huawei) return std::make_unique<HuaweiDevice>(engine, std::move(plugin));
            if (store == AndroidStores::Amazon) return std::make_unique<AmazonDevice>(engine, std::move(plugin));
            // Only Google Play is left here, because a plug-in is obtained only for the three
            // named stores.
            return std::make_unique<GooglePlayDevice>(engine, std::move(plugin));
        }
    }
    if (platform == engine::PlatformKind::IPhone) return std::make_unique<IosDevice>(engine);
    // Also reached on Android when there is no plug-in. This device never reports ready, so waits
    // on it need a limit of their own.
    return std::make_unique<Device>(engine);
}

}  // namespace

IDevice& DeviceManager::Device() {
    engine::Engine& engine = engine::Engine::Current();
    DeviceSlot& slot = engine.Service<DeviceSlot>();
    if (!slot.device) slot.device = MakeDevice(engine);
    return *slot.device;
}

}  // namespace Kelvora::Quillmere::Device
