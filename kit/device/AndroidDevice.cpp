/*
 * Answers device questions on Android by passing them to the plug-in, with an absent text turned
 * into an empty one. The install referrer also goes through the stored preferences, so the plug-in
 * is asked to look it up only while none is stored. Notifications bypass the plug-in and use the
 * notification SDK, doing nothing when there is none. The store classes at the end differ in how
 * they bring the player to a review.
 */
#include "engine/Engine.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Device {

namespace {

constexpr std::string_view kInstallReferrer = "install_referrer";
constexpr std::string_view kChannelId = "channel_id";

/// The notification channel, registered once per process.
struct ChannelSlot {
    // An empty id means the channel is not registered yet; ScheduleNotification fills it in before
    // the first send.
    NotificationChannel channel;
};

std::string Text(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace

AndroidDevice::AndroidDevice(engine::Engine& engine, std::shared_ptr<IDevicePlugin> plugin) : Device(engine) {
    // Runs while DevicePlugin is still null, which works because cancelling touches only the
    // notification SDK.
    CancelNotifications();
    DevicePlugin = std::move(plugin);
    // Starts the lookup ahead of the first InstallReferrer() call. Once an answer is stored that
    // method no longer asks the plug-in, so the request is skipped.
    if (!engine.Prefs().HasKey(kInstallReferrer)) DevicePlugin->RequestInstallReferrer();
}

bool AndroidDevice::IsReady() {
    return DevicePlugin->IsReady();
}
std::string AndroidDevice::AdvertisingId() {
    return Text(DevicePlugin->GetAdvertisingId());
}
bool AndroidDevice::LimitedTrackingEnabled() {
    return DevicePlugin->IsLimitedTrackingEnabled();
}
std::string AndroidDevice::VendorId() {
    return Text(DevicePlugin->GetAppSetId());
}

std::string AndroidDevice::InstallReferrer() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // The first answer is kept for good, an empty one too.
    if (!prefs.HasKey(kInstallReferrer)) {
        prefs.SetString(kInstallReferrer, Text(DevicePlugin->GetInstallReferrer()));
        prefs.Save();
    }
    return prefs.GetString(kInstallReferrer, "");
}

std::string AndroidDevice::Locale() {
    return Text(DevicePlugin->GetLocale());
}
std::string AndroidDevice::UserAgent() {
    return Text(DevicePlugin->GetUserAgent());
}
std::string AndroidDevice::Brand() {
    return Text(DevicePlugin->GetBrand());
}
std::string AndroidDevice::Manufacturer() {
    return Text(DevicePlugin->GetManufacturer());
}
std::string AndroidDevice::Model() {
    return Text(DevicePlugin->GetModel());
}
float AndroidDevice::ScreenDensity() {
    return DevicePlugin->GetScreenDensity();
}
int AndroidDevice::ScreenSize() {
    return DevicePlugin->GetScreenSize();
}
std::string AndroidDevice::OperatingSystemVersion() {
    return Text(DevicePlugin->GetOperatingSystemVersion());
}
int AndroidDevice::AndroidApiVersion() {
    return DevicePlugin->GetApiVersion();
}
std::int64_t AndroidDevice::FirstInstallTime() {
    return DevicePlugin->GetFirstInstallTime();
}
std::int64_t AndroidDevice::LastUpdateTime() {
    return DevicePlugin->GetLastUpdateTime();
}
bool AndroidDevice::IsGooglePlayServicesAvailable() {
    return DevicePlugin->IsGooglePlayServicesAvailable();
}

void AndroidDevice::ScheduleNotification(std::string title, std::string text, int hours, int minutes, int seconds) {
    ILocalNotifications* notifications = CurrentSdks().notifications;
    if (notifications == nullptr) return;
    NotificationChannel& channel = GetEngine().Service<ChannelSlot>().channel;
    // The slot belongs to the engine, not to this device, so only the first notification registers
    // the channel and later ones go straight to sending.
    if (channel.id.empty()) {
        channel.id = kChannelId;
        channel.name = "Notifications";
        channel.description = "Generic notifications";
        channel.importance = 3;
        channel.canBypassDoNotDisturb = false;
        channel.canShowBadge = true;
        channel.enableLights = true;
        channel.enableVibration = true;
        channel.lockScreenVisibility = 0;
        notifications->RegisterChannel(channel);
    }
    // The last value is a point on the local clock, not a delay: 1 hour, 30 minutes and 0 seconds
    // give the local time now plus 5,400,000 milliseconds.
    LocalNotification notification{std::move(title), std::move(text), "notification_icon_id",
                                   "notification_large_icon_id", FireTimeLocalMilliseconds(hours, minutes, seconds)};
    // Must be the id the channel was registered under above.
    notifications->Send(notification, kChannelId);
}

void AndroidDevice::CancelNotifications() {
    if (ILocalNotifications* notifications = CurrentSdks().notifications) notifications->CancelAll();
}

void GooglePlayDevice::OpenAppReview() {
    DevicePlugin->OpenAppReview();
}

void AmazonDevice::OpenAppReview() {
    // The bundle id picks the app's page in the store. Without a shell the call does nothing.
    if (engine::IShell* shell = GetEngine().GetPlatform().shell) shell->OpenUrl("amzn://apps/android?p=" + Bundle());
}

void HuaweiDevice::OpenAppReview() {
    if (engine::IShell* shell = GetEngine().GetPlatform().shell) shell->OpenUrl("appmarket://details?id=" + Bundle());
}

}  // namespace Kelvora::Quillmere::Device
