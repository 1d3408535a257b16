/*
 * Fetches the kit's configuration from the server, keeps an encrypted copy for runs where the
 * request fails, and answers lookups by name. The first Instance() call starts Load, which waits
 * for consent, the device and the online services, and then runs LoadConfig. Apply merges a reply
 * into the settings table that GetString, GetBool and GetInt read, with the analytics SDK's remote
 * values taking precedence when enabled. Loading and account deletion share the isLoading flag, so
 * they never overlap. Tasks hold a reference to the component and check it after waiting, since it
 * may be gone by then.
 */
#include "kit/analytics/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "engine/Engine.h"
#include "kit/QuillmereSettings.h"
#include "kit/Sdk.h"
#include "kit/analytics/Encryption.h"
#include "kit/analytics/FirebaseManager.h"
#include "kit/analytics/KitWeb.h"
#include "kit/device/ConsentManager.h"
#include "kit/device/Device.h"

namespace Kelvora::Quillmere::Analytics {

namespace {

constexpr std::string_view kPersonalizedAdsKey = "personalized-ads";
constexpr std::string_view kConfigurationKey = "configuration";
constexpr std::string_view kTermsAcceptedKey = "TermsAccepted";

struct RemoteConfigSlot {
    engine::Ref<RemoteConfig> instance;
    // Kept beside the component, not in it, so a link can be set before the configuration object
    // exists and start-up begins.
    std::string appLink;
};

RemoteConfigSlot& Slot() {
    return engine::Engine::Current().Service<RemoteConfigSlot>();
}

/// Dashes and underscores name one setting.
std::string SettingName(std::string_view key) {
    std::string name{key};
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

template <class T>
std::string InvariantNumber(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

/// A member as a 32-bit integer, when it is one.
std::optional<int> IntMember(const engine::Json& reply, std::string_view name) {
    // A missing member, a fraction or a text gives no value.
    const engine::Json* member = engine::FindMember(reply, name);
    if (!member || !member->is_number_integer()) return std::nullopt;
    if (member->is_number_unsigned()) {
        auto value = member->get<std::uint64_t>();
        // Compared at full width before the cast: 3000000000 is refused here, where narrowing it
        // first would change the number.
        if (value > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(value);
    }
    auto value = member->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

/// Runs the engine's online services once and waits for their answer on the main thread.
struct OnlineServicesStart {
    bool done = false;
    std::string state;
    std::optional<std::string> error;
};

}  // namespace

// Hands out the stored text itself, for reading or writing. LoadConfig copies it into the request,
// so a link set after that is not sent.
std::string& RemoteConfig::AppLink() {
    return Slot().appLink;
}

RemoteConfig& RemoteConfig::Instance() {
    RemoteConfigSlot& slot = Slot();
    if (RemoteConfig* existing = slot.instance.Get()) return *existing;
    engine::Object& object = engine::Engine::Current().Objects().Create("RemoteConfig");
    object.KeepAcrossLoads();
    RemoteConfig& config = object.Add<RemoteConfig>();
    // Filled before Init, because code started from there may call Instance() again and must find
    // this component, not make a second one.
    slot.instance = engine::Ref<RemoteConfig>(config);
    config.Init();
    return config;
}

void RemoteConfig::Init() {
    // LoadConfig clears this flag when it ends, as does a finished account deletion.
    if (isLoading) return;
    isLoading = true;
    Load();
}

engine::Task RemoteConfig::Load() {
    engine::Ref<RemoteConfig> self(this);
    // A missing preference counts as "yes"; a stored text other than "yes" turns personalised ads
    // off.
    personalizedAds = engine::Engine::Current().Prefs().GetString(kPersonalizedAdsKey, "yes") == "yes";
    if (!isInit) {
        spdlog::info("Initializing the ConsentManager...");
        // Consent comes first and has no time limit, so neither the device start-up nor the
        // configuration request begins before it is settled.
        co_await engine::Until([] { return Device::ConsentManager::Instance().IsReady(); }, kPollSeconds);
        if (!self) co_return;
        spdlog::info("ConsentManager Initialization Completed.");
        // The race stops a slow device or online service from holding up the configuration. isInit
        // is set below whichever side wins.
        co_await engine::Race(Initialize(), kConsentAndDeviceSeconds);
        if (!self) co_return;
        isInit = true;
    }
    co_await engine::Race(LoadConfig(), kLoadRaceSeconds);
    if (!self) co_return;
    // Set even when no configuration was obtained in time. isReady says start-up is over, while
    // isLoaded says that settings have been applied.
    isReady = true;
}

engine::Task RemoteConfig::Initialize() {
    engine::Ref<RemoteConfig> self(this);
    spdlog::info("Initializing the Device...");
    co_await DeviceReady();
    if (!self) co_return;
    if (!Device::DeviceManager::Device().IsReady()) {
        // A device that is not ready by the start-up's bound may never be (a plain device never is), so
        // nothing polls it from here on.
        deviceWaitOver = true;
        spdlog::info("The device did not become ready; the kit goes on without it.");
        co_return;
    }
    spdlog::info("Device Initialization Completed.");

    IOnlineServices* services = CurrentSdks().onlineServices;
    if (services == nullptr) {
        spdlog::info("Online services are not available on this device.");
        co_return;
    }
    spdlog::info("Starting the online services...");
    // Shared with the callback, so an answer that comes after this task has ended still writes to
    // living memory.
    auto start = std::make_shared<OnlineServicesStart>();
    try {
        std::shared_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
        services->Start([queue, start](std::string state, std::optional<std::string> error) {
            // The callback may come on another thread. Posting moves the writes to the main
            // thread, where the wait below reads them.
            queue->Post([start, state = std::move(state), error = std::move(error)]() mutable {
                start->state = std::move(state);
                start->error = std::move(error);
                start->done = true;
            });
        });
    } catch (const std::exception& e) {
        spdlog::info("The online services failed to start: {}", e.what());
        co_return;
    }
    // No limit of its own: if the services never answer, it is the race in Load that lets start-up
    // go on.
    co_await engine::Until([start] { return start->done; });
    if (start->error) {
        spdlog::info("The online services failed to start: {}", *start->error);
    } else {
        spdlog::info("Online services state: {}", start->state);
    }
}

engine::Task RemoteConfig::LoadConfig() {
    engine::Ref<RemoteConfig> self(this);
    spdlog::info("Loading Configuration...");
    // Waits for as long as the endpoint is out of reach. Load stops waiting after
    // kLoadRaceSeconds.
    co_await NetworkConnection();
    if (!self) co_return;

    Device::IDevice& device = Device::DeviceManager::Device();
    engine::FormFields fields{
        {"vendor_id", device.VendorId()},
        {"advert_id", device.AdvertisingId()},
        {"advert_tracking", BoolText(device.LimitedTrackingEnabled())},
        {"user_agent", device.UserAgent()},
        {"referrer", device.InstallReferrer()},
        {"installer_name", device.InstallerName()},
        {"install_mode", device.InstallMode()},
        {"language", device.Locale()},
        {"app_link", AppLink()},
        {"deep_link", ""},
        {"dpi", InvariantNumber(device.ScreenDpi())},
        {"width", std::to_string(device.ScreenWidth())},
        {"height", std::to_string(device.ScreenHeight())},
        {"density", InvariantNumber(device.ScreenDensity())},
        {"screen_size", std::to_string(device.ScreenSize())},
        {"brand", device.Brand()},
        {"model", device.Model()},
        {"os", device.OperatingSystem()},
        {"os_version", device.OperatingSystemVersion()},
        {"android_api", std::to_string(device.AndroidApiVersion())},
        {"sandbox", std::to_string(device.SandboxType())},
        {"cpu", device.Cpu()},
        {"gpu", device.Gpu()},
        {"memory", std::to_string(device.SystemMemory())},
        {"gpu-ram", std::to_string(device.GpuMemory())},
        {"version", device.Version()},
        {"build-version", std::to_string(device.Build())},
        {"bundle", device.Bundle()},
        {"install-time", std::to_string(device.FirstInstallTime())},
        {"update-time", std::to_string(device.LastUpdateTime())},
        {"attempt", std::to_string(attempt)},
    };
    // Raised after the fields are built, so each request carries the number of requests made
    // before it on top of the starting value.
    ++attempt;
    engine::WebCall call =
        PostToKit(Setting::QuillmereSettings::Instance().AppId(), "/authenticate", std::move(fields));
    co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
    if (!self) co_return;

    // A reply past the size cap, or one that is no JSON object (a proxy's page, an empty body), counts as a
    // failed request, so the stored copy stands in for it.
    bool isFresh = false;
    engine::JsonParse reply;
    if (!call.Succeeded()) {
        spdlog::info("The configuration request failed: {}", call.Error());
    } else if (call.Text().size() > kMaxKitReplyBytes) {
        spdlog::info("The configuration reply is longer than {} bytes; it is ignored.", kMaxKitReplyBytes);
    } else if (reply = engine::ParseJson(call.Text()); !reply.Ok() || !reply.value.is_object()) {
        spdlog::info("The configuration reply is not a JSON object; it is ignored.");
    } else {
        isFresh = true;
    }
    // From here a fresh reply and the stored copy take the same path; isFresh tells Apply which
    // one it has. The text is empty when the request failed and nothing usable is stored.
    std::string text = isFresh ? call.Text() : SecurePlayerPrefs::GetString(kConfigurationKey, "");
    // Replaces whatever the rejected reply left behind, so that text and reply describe the same
    // document.
    if (!isFresh && !text.empty()) reply = engine::ParseJson(text);
    if (!text.empty() && Apply(reply, text, isFresh)) {
        if (GetBool("enable_firebase_sdk")) {
            // Must be set before the bridge is first polled, since FirebaseManager::OnDependencies
            // reads it to decide whether to fetch remote values. It also makes GetString ask the
            // bridge first from now on.
            firebaseRemoteConfig = GetBool("firebase_remote_config");
            bool ready = co_await engine::UntilWithin([] { return FirebaseManager::Instance().IsReady(); },
                                                      kAnalyticsBridgeSeconds, kPollSeconds);
            if (!self) co_return;
            if (!ready)
                spdlog::info("The analytics bridge did not become ready; the configuration goes on without it.");
        }
        // Copied only after the wait, so remote values that arrived in time can override the
        // server's. These three fields don't follow later changes; GetString does.
        removeAds = GetBool("remove-ads");
        interstitialStartDelay = GetInt("first-interstitial-delay", 0);
        interstitialInterval = GetInt("interstitial-interval", 0);
        isReady = true;
        // Releases the reports waiting in EventManager, so it comes after Apply has taken the user
        // id.
        isLoaded = true;
        spdlog::info("Configuration Loaded, User ID: {}", userId);
    }
    // Reached after failures as well, so that a later load or an account deletion is not blocked.
    isLoading = false;
}

// Merges into the table without clearing it: a name that the new reply lacks keeps its earlier
// value. Returns false, with nothing changed, when the document is no JSON object.
bool RemoteConfig::Apply(const engine::JsonParse& parsed, const std::string& text, bool fresh) {
    if (!parsed.Ok() || !parsed.value.is_object()) {
        spdlog::info("Error in parsing the config file.");
        return false;
    }
    const engine::Json& reply = parsed.value;
    if (const engine::Json* table = engine::FindMember(reply, "settings"); table && table->is_object()) {
        for (const auto& [name, value] : table->items()) {
            // A null leaves the earlier value in place, where storing it would give "".
            if (value.is_null()) continue;
            // "remove-ads" is stored as "remove_ads". GetString converts its key the same way, so
            // either spelling finds it.
            settings[SettingName(name)] = ValueText(value);
        }
    }
    if (const engine::Json* promotion = engine::FindMember(reply, "promotion")) {
        // Written after the settings table, so this member wins over a setting of the same name.
        // The JSON is kept as text for its reader to parse.
        settings["promotion"] = engine::DumpJson(*promotion);
    }
    if (const engine::Json* waterfall = engine::FindMember(reply, "w")) {
        settings["waterfall"] = engine::DumpJson(*waterfall);
    }
    // Only a server reply is stored and trusted for the id, time and version. Those in a stored
    // copy describe an earlier run, and its time in particular would give a wrong clock.
    if (fresh) {
        SecurePlayerPrefs::SetString(kConfigurationKey, text);
        SecurePlayerPrefs::Save();
        if (std::optional<int> id = IntMember(reply, "id")) userId = *id;
        if (std::optional<int> time = IntMember(reply, "time")) {
            // Stores the offset from the run's clock. A reply with time 1000, read 12 seconds into
            // the run, gives 988; at 40 seconds ServerTime() returns 988 + 40 = 1028.
            serverTime = *time - static_cast<int>(engine::Engine::Current().Time().RealSeconds());
        }
        if (std::optional<int> version = IntMember(reply, "version")) {
            updateAvailable = *version > Setting::QuillmereSettings::BuildVersion();
        }
    }
    return true;
}

std::string RemoteConfig::ValueText(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return BoolText(value.get<bool>());
    // Tested before the signed case, because an unsigned number also counts as an integer and one
    // above the signed range would not fit there.
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) return InvariantNumber(value.get<double>());
    // Arrays and objects become "". The name is then present, so GetString returns "" for it and
    // not the default.
    return {};
}

int RemoteConfig::ServerTime() const {
    if (!isReady) return 0;
    return serverTime + static_cast<int>(engine::Engine::Current().Time().RealSeconds());
}

// Looks in the SDK's remote values first, then in the settings, then takes the default. An empty
// remote value counts as none, so the SDK can't blank out a setting.
std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string name = SettingName(key);
    if (firebaseRemoteConfig) {
        std::string remote = FirebaseManager::Instance().GetRemoteConfig(name);
        if (!remote.empty()) return remote;
    }
    auto found = settings.find(name);
    return found == settings.end() ? std::string(defaultValue) : found->second;
}

// "YES" and "yes" are true. Everything else is false, including "1", a missing name and the "True"
// that ValueText makes of a JSON true.
bool RemoteConfig::GetBool(std::string_view key) const {
    std::string text = GetString(key, "");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "yes";
}

// The whole text must be one 32-bit number, apart from spaces around it and a leading plus: " +15
// " gives 15, while "12px", "1.5" and "99999999999" give the default.
int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
    std::string text = GetString(key, "");
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // Holds for an empty or all-space text, and so guards the dereference of first on the next
    // line.
    if (first >= last) return defaultValue;
    std::string_view digits(&*first, static_cast<std::size_t>(last - first));
    // from_chars takes a minus sign but no plus sign; "+-5" is no number.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return defaultValue;
    }
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() ? value : defaultValue;
}

void RemoteConfig::OnPersonalizedAdsChange(bool allowPersonalizedAds) {
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    prefs.SetString(kPersonalizedAdsKey, allowPersonalizedAds ? "yes" : "no");
    // The preference serves the next run's Load and this field the current one, so both are set.
    personalizedAds = allowPersonalizedAds;
    prefs.Save();
}

void RemoteConfig::DeleteAccount(DeleteAccountEvent callback) {
    if (isLoading) {
        // While a load or another deletion is running, the request is turned down at once and
        // nothing is deleted.
        if (callback) callback(false);
        return;
    }
    isLoading = true;
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    // The local data goes before the server is asked, and stays deleted even if the request then
    // fails.
    prefs.DeleteKey(kPersonalizedAdsKey);
    prefs.DeleteKey(kTermsAcceptedKey);
    prefs.DeleteKey(kConfigurationKey);
    prefs.Save();
    RunDeleteAccount(std::move(callback));
}

engine::WaitFor RemoteConfig::NetworkConnection() {
    return engine::Until(
        [] { return engine::Engine::Current().Web().IsReachable(Setting::QuillmereSettings::ApiEndPoint()); },
        kPollSeconds);
}

engine::WaitFor RemoteConfig::DeviceReady() {
    engine::Ref<RemoteConfig> self(this);
    return engine::UntilWithin(
        [self] { return !self || self->deviceWaitOver || Device::DeviceManager::Device().IsReady(); },
        kConsentAndDeviceSeconds, kPollSeconds);
}

engine::Task RemoteConfig::RunDeleteAccount(DeleteAccountEvent callback) {
    engine::Ref<RemoteConfig> self(this);
    co_await DeviceReady();
    co_await NetworkConnection();
    bool success = false;
    {
        engine::WebCall call = PostToKit(Setting::QuillmereSettings::Instance().AppId(), "/delete-account", {});
        co_await engine::Until([&call] { return call.IsDone(); }, kPollSeconds);
        // A failed or oversized reply arrives here as "", which is no JSON, so it counts as a
        // refusal.
        engine::JsonParse parsed = engine::ParseJson(SucceededBody(call));
        success = parsed.Ok() && engine::GetString(parsed.value, "result") == "ok";
    }
    // The id is dropped whatever the server answered. Clearing isLoading before the callback lets
    // the callback start another deletion.
    if (RemoteConfig* config = self.Get()) {
        config->userId = 0;
        config->isLoading = false;
    }
    // Runs even if the component is gone, so the caller gets an answer whenever the waits above
    // have ended.
    if (callback) callback(success);
}

}  // namespace Kelvora::Quillmere::Analytics
