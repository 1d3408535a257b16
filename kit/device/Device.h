/*
 * Defines the questions the kit asks about a device and the classes that answer them. Device
 * supplies defaults from the engine, AndroidDevice replaces many of them with the plug-in's
 * answers, and the store classes add the platform and the review page. Callers reach the chosen
 * object through DeviceManager as an IDevice and should wait for IsReady() before relying on the
 * advertising id.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/QuillmereSettings.h"
#include "kit/Sdk.h"

namespace engine {
// Declared only, since this header uses the engine just by reference; code that calls into it
// needs the full engine header.
class Engine;
}

namespace Kelvora::Quillmere::Device {

// A new value also needs a case in PlatformName, which otherwise reports it as "Unknown".
enum class Platforms : std::int32_t { Editor = 0, IOS = 1, GooglePlay = 2, Amazon = 3, Huawei = 4, Unknown = 5 };
std::string_view PlatformName(Platforms platform);

/// Everything the kit asks about the device and the install.
class IDevice {
public:
    // Needed because the process-wide device is deleted through a pointer to this interface.
    virtual ~IDevice() = default;
    virtual std::string Id() = 0;
    // Poll it: no event tells that the device has become ready, and on some devices that never
    // happens.
    virtual bool IsReady() = 0;
    virtual Platforms Platform() = 0;
    virtual std::string Version() = 0;
    virtual int Build() = 0;
    virtual std::string Bundle() = 0;
    virtual std::string AdvertisingId() = 0;
    virtual bool LimitedTrackingEnabled() = 0;
    virtual std::string VendorId() = 0;
    virtual std::string InstallReferrer() = 0;
    virtual std::string Locale() = 0;
    virtual std::string UserAgent() = 0;
    virtual std::string Brand() = 0;
    virtual std::string Manufacturer() = 0;
    virtual std::string Model() = 0;
    virtual float ScreenDpi() = 0;
    /// Crossed, as the kit server has always been sent them: the screen's height in pixels.
    virtual int ScreenWidth() = 0;
    /// The screen's width in pixels.
    virtual int ScreenHeight() = 0;
    virtual float ScreenDensity() = 0;
    virtual int ScreenSize() = 0;
    virtual std::string Cpu() = 0;
    virtual std::string Gpu() = 0;
    // In megabytes, like GpuMemory().
    virtual int SystemMemory() = 0;
    virtual int GpuMemory() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual std::string OperatingSystemVersion() = 0;
    virtual int AndroidApiVersion() = 0;
    virtual std::string InstallerName() = 0;
    virtual std::string InstallMode() = 0;
    virtual int SandboxType() = 0;
    // The base class answers in Unix seconds, with 0 when no usable time is stored.
    virtual std::int64_t FirstInstallTime() = 0;
    virtual std::int64_t LastUpdateTime() = 0;
    virtual bool IsGooglePlayServicesAvailable() = 0;
    virtual bool IsTrackingAuthorised() = 0;
    virtual void OpenAppReview() = 0;
    // The three numbers are a delay counted from now, not a time of day.
    virtual void ScheduleNotification(std::string title, std::string text, int hours, int minutes, int seconds) = 0;
    virtual void CancelNotifications() = 0;
    virtual void UpdatePostbackConversionValue(int value) = 0;
};

/// The device as the engine knows it; also the install bookkeeping in the stored preferences. A plain
/// Device never becomes ready.
class Device : public IDevice {
public:
    // Keeps a reference to the engine, which must outlive the device.
    explicit Device(engine::Engine& engine);

    // Id, Version and Build are final, so each platform reports the install alike. It also lets
    // the constructor call Version() without a subclass expecting to replace it.
    std::string Id() final;
    std::string Version() final;
    int Build() final;

    Platforms Platform() override { return Platforms::Unknown; }
    bool IsReady() override { return isReady; }
    std::string Bundle() override;
    std::string AdvertisingId() override { return advertisingId; }
    bool LimitedTrackingEnabled() override { return limitedTrackingEnabled; }
    std::string VendorId() override { return {}; }
    std::string InstallReferrer() override { return {}; }
    std::string UserAgent() override { return {}; }
    std::string Locale() override;
    std::string Brand() override { return {}; }
    std::string Manufacturer() override { return {}; }
    std::string Model() override;
    float ScreenDpi() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    float ScreenDensity() override { return 0; }
    int ScreenSize() override { return 0; }
    std::string Cpu() override;
    std::string Gpu() override;
    int SystemMemory() override;
    int GpuMemory() override;
    std::string OperatingSystem() override;
    // The text "0" rather than an empty one, so a reader that expects a number still gets one.
    std::string OperatingSystemVersion() override { return "0"; }
    int AndroidApiVersion() override { return 0; }
    // A desktop build has no installer or sandbox to report; only a run in the editor knows its install mode.
    std::string InstallerName() override { return {}; }
    std::string InstallMode() override;
    int SandboxType() override { return 0; }
    std::int64_t FirstInstallTime() override;
    std::int64_t LastUpdateTime() override;
    bool IsGooglePlayServicesAvailable() override { return false; }
    // The iPhone's constructor asks this before it requests the advertising id.
    bool IsTrackingAuthorised() override { return true; }
    void OpenAppReview() override {}
    // Only logs the fire time here; AndroidDevice overrides it to send a real notification.
    void ScheduleNotification(std::string title, std::string text, int hours, int minutes, int seconds) override;
    void CancelNotifications() override {}
    void UpdatePostbackConversionValue(int) override {}

protected:
    // These setters are how subclasses reach the private fields. They have no effect on a class
    // that overrides the matching getter, as AndroidDevice does for all three.
    void SetIsReady(bool value) { isReady = value; }
    void SetAdvertisingId(std::string value) { advertisingId = std::move(value); }
    void SetLimitedTrackingEnabled(bool value) { limitedTrackingEnabled = value; }
    /// The local time `hours`, `minutes` and `seconds` from now, in milliseconds since 1970.
    std::int64_t FireTimeLocalMilliseconds(int hours, int minutes, int seconds) const;
    engine::Engine& GetEngine() const { return engine; }

private:
    engine::Engine& engine;
    // A copy of the stored id; empty until Id() is first called.
    std::string installId;
    bool isReady = false;
    // Empty until a subclass sets it, which the iPhone does when its answer arrives.
    std::string advertisingId;
    bool limitedTrackingEnabled = false;
};

/// A device answered by the kit's Android plug-in.
class AndroidDevice : public Device {
public:
    // Handed to the plug-in class together with the store's name to obtain the instance.
    static constexpr std::string_view PluginName = "org.tumblegrove.kit.DevicePlugin";

    std::string VendorId() override;
    std::string InstallReferrer() override;
    std::string Locale() override;
    std::string UserAgent() override;
    std::string Brand() override;
    std::string Manufacturer() override;
    std::string Model() override;
    float ScreenDensity() override;
    int ScreenSize() override;
    std::string OperatingSystemVersion() override;
    int AndroidApiVersion() override;
    std::int64_t FirstInstallTime() override;
    std::int64_t LastUpdateTime() override;
    bool IsGooglePlayServicesAvailable() override;
    // Readiness, advertising id and tracking limit are asked of the plug-in on each call, so they
    // can change between two reads.
    bool IsReady() override;
    std::string AdvertisingId() override;
    bool LimitedTrackingEnabled() override;
    void ScheduleNotification(std::string title, std::string text, int hours, int minutes, int seconds) override;
    void CancelNotifications() override;

protected:
    // Protected, so only the store classes can be created. The plug-in must not be null, because
    // the constructor and the queries use it directly; MakeDevice builds these classes only once
    // it has one.
    AndroidDevice(engine::Engine& engine, std::shared_ptr<IDevicePlugin> plugin);
    std::shared_ptr<IDevicePlugin> DevicePlugin;
};

// The one store class whose review request goes to the plug-in instead of opening a link.
class GooglePlayDevice : public AndroidDevice {
public:
    GooglePlayDevice(engine::Engine& engine, std::shared_ptr<IDevicePlugin> plugin)
        : AndroidDevice(engine, std::move(plugin)) {}
    Platforms Platform() override { return Platforms::GooglePlay; }
    void OpenAppReview() override;
};

// Opens the app's page in the Amazon store through the engine's shell.
class AmazonDevice : public AndroidDevice {
public:
    AmazonDevice(engine::Engine& engine, std::shared_ptr<IDevicePlugin> plugin)
        : AndroidDevice(engine, std::move(plugin)) {}
    Platforms Platform() override { return Platforms::Amazon; }
    void OpenAppReview() override;
};

// Works like the Amazon class, with the link form of Huawei's store.
class HuaweiDevice : public AndroidDevice {
public:
    HuaweiDevice(engine::Engine& engine, std::shared_ptr<IDevicePlugin> plugin)
        : AndroidDevice(engine, std::move(plugin)) {}
    Platforms Platform() override { return Platforms::Huawei; }
    void OpenAppReview() override;
};

/// The iPhone: ready once the advertising-id answer has arrived.
class IosDevice final : public Device {
public:
    // Sends the request for the advertising id, whose answer arrives later through the main-thread
    // queue. That answer refers to this object, so the device must not be destroyed before the
    // queue has run it.
    explicit IosDevice(engine::Engine& engine);
    Platforms Platform() override { return Platforms::IOS; }
    bool IsReady() override { return isReadyNow; }
    std::string Brand() override { return "Apple"; }
    std::string Manufacturer() override { return "Apple"; }
    void OpenAppReview() override {}
    void UpdatePostbackConversionValue(int) override {}

private:
    // IsReady() reads this flag and not the base class's, so SetIsReady() does not make an iPhone
    // ready.
    bool isReadyNow = false;
};

/// The engine's editor; ready when the consent flow is. No path of the game makes one.
class EditorDevice : public Device {
public:
    using Device::Device;
    Platforms Platform() override { return Platforms::Editor; }
    bool IsReady() override;
};

/// Chooses and keeps the process-wide device.
class DeviceManager {
public:
    /// Made on first read, by the platform and the build's store, then returned unchanged.
    static IDevice& Device();
};

}  // namespace Kelvora::Quillmere::Device
