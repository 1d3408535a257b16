#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

// The outside SDKs the kit calls, each reduced to what the kit asks of it. The host hands in its own
// versions; a missing one behaves as an SDK that is not there (see each interface). Callbacks may arrive
// on any thread: the kit hands them to the main thread before they change anything.
namespace Kelvora::Quillmere {

/// An error reported by an SDK.
struct SdkError {
    SdkError(int code = 0, std::string message = {}, std::string responseInfo = {})
        : code(code), message(std::move(message)), responseInfo(std::move(responseInfo)) {}
    int code;
    std::string message;
    /// The SDK's description of the response that failed, where it gives one; empty otherwise.
    std::string responseInfo;
};
using SdkCallback = std::function<void(std::optional<SdkError> error)>;

/// The kit's Android plug-in object for one store. Texts may be null (empty optional).
class IDevicePlugin {
public:
    virtual ~IDevicePlugin() = default;
    virtual void RequestInstallReferrer() = 0;
    virtual void OpenAppReview() = 0;
    /// Turns true once the other values are available.
    virtual bool IsReady() = 0;
    virtual std::optional<std::string> GetAdvertisingId() = 0;
    virtual std::optional<std::string> GetAppSetId() = 0;
    /// Answers once RequestInstallReferrer was made.
    virtual std::optional<std::string> GetInstallReferrer() = 0;
    virtual std::optional<std::string> GetUserAgent() = 0;
    virtual std::optional<std::string> GetLocale() = 0;
    virtual std::optional<std::string> GetBrand() = 0;
    virtual std::optional<std::string> GetManufacturer() = 0;
    virtual std::optional<std::string> GetModel() = 0;
    virtual std::optional<std::string> GetOperatingSystemVersion() = 0;
    virtual bool IsLimitedTrackingEnabled() = 0;
    virtual bool IsGooglePlayServicesAvailable() = 0;
    virtual float GetScreenDensity() = 0;
    virtual int GetScreenSize() = 0;
    virtual int GetApiVersion() = 0;
    virtual std::int64_t GetFirstInstallTime() = 0;
    virtual std::int64_t GetLastUpdateTime() = 0;
};

/// The plug-in's class: `getInstance` with the store text "GooglePlay", "Amazon" or "Huawei".
class IDevicePluginClass {
public:
    virtual ~IDevicePluginClass() = default;
    /// Null when the class has no object for that store.
    virtual std::shared_ptr<IDevicePlugin> GetInstance(std::string_view className, std::string_view store) = 0;
};

/// The iPhone's advertising-id request: one asynchronous answer.
class IAdvertisingIdSource {
public:
    virtual ~IAdvertisingIdSource() = default;
    virtual void Request(
        std::function<void(std::string advertisingId, bool trackingEnabled, std::string error)> answer) = 0;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;
    int importance = 0;  // none 0, low 2, default 3, high 4
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;  // secret -1, private 0, public 1
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeLocalMilliseconds = 0;  // local wall-clock time, as milliseconds since 1970
};

/// The platform's local notifications (Android).
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification, std::string_view channelId) = 0;
    virtual void CancelAll() = 0;
};

/// The engine's online services: started once, with default options. The answer is the resulting state's
/// name, or an error. Start may throw.
class IOnlineServices {
public:
    virtual ~IOnlineServices() = default;
    virtual void Start(std::function<void(std::string state, std::optional<std::string> error)> done) = 0;
};

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirement : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2 };
std::string_view ConsentStatusName(ConsentStatus status);

/// The consent SDK. Its forms, storage and decisions are its own.
class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;
    /// Updates the consent information with default request parameters. May throw.
    virtual void Update(SdkCallback done) = 0;
    /// Loads and shows the consent form when one is required; `dismissed` runs when it is closed, or at
    /// once when none is required.
    virtual void LoadAndShowIfRequired(SdkCallback dismissed) = 0;
    virtual ConsentStatus Status() = 0;
    virtual PrivacyOptionsRequirement PrivacyOptions() = 0;
    virtual void ShowPrivacyOptionsForm(SdkCallback dismissed) = 0;
    /// Forgets the stored consent.
    virtual void Reset() = 0;
    /// The app's platform preference store, where the SDK leaves the consent string. May throw.
    virtual std::string ReadPlatformPreference(std::string_view key) = 0;
};

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// The analytics SDK with its remote values.
class IAnalyticsSdk {
public:
    /// The SDK's standard names.
    static constexpr std::string_view kLevelUpEvent = "level_up";
    static constexpr std::string_view kLevelParameter = "level";
    static constexpr std::string_view kAdPlatformParameter = "ad_platform";
    static constexpr std::string_view kAdSourceParameter = "ad_source";
    static constexpr std::string_view kAdUnitNameParameter = "ad_unit_name";
    static constexpr std::string_view kAdFormatParameter = "ad_format";
    static constexpr std::string_view kCurrencyParameter = "currency";
    static constexpr std::string_view kValueParameter = "value";
    static constexpr std::string_view kAvailable = "available";

    virtual ~IAnalyticsSdk() = default;
    /// Answers "available" or the name of a failure.
    virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
    /// Fetches and activates the remote values; `done` runs when it ends, successfully or not.
    virtual void FetchAndActivate(std::function<void()> done) = 0;
    /// Every remote value the SDK holds, name to text.
    virtual std::map<std::string, std::string> AllValues() = 0;
};

/// The SDKs a host hands to the kit. Pointers are borrowed and must outlive the engine.
struct Sdks {
    IDevicePluginClass* devicePlugin = nullptr;
    IAdvertisingIdSource* advertisingId = nullptr;
    ILocalNotifications* notifications = nullptr;
    IOnlineServices* onlineServices = nullptr;
    IConsentSdk* consent = nullptr;
    IAnalyticsSdk* analytics = nullptr;
};

/// Hands the SDKs to the kit of this engine; call before the kit is first used.
void UseSdks(engine::Engine& engine, Sdks sdks);
/// The SDKs of the running engine (all null when none were handed in).
const Sdks& CurrentSdks();

}  // namespace Kelvora::Quillmere
