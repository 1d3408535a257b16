#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"

namespace Kelvora::Quillmere::Analytics {

/// Registers the device with the kit's web API and serves the run-time configuration it answers with.
/// The last good reply is kept encrypted for starts in which the server cannot be reached. Lives on an
/// object of its own, "RemoteConfig", kept across scene loads.
class RemoteConfig : public engine::Component {
public:
    using DeleteAccountEvent = std::function<void(bool success)>;

    static constexpr double kConsentAndDeviceSeconds = 10;
    static constexpr double kLoadRaceSeconds = 3;
    /// The wait for the analytics bridge to become ready, which would otherwise have no end.
    static constexpr double kAnalyticsBridgeSeconds = 10;
    static constexpr double kPollSeconds = 0.05;

    /// The component; the first call makes its object and starts a load.
    static RemoteConfig& Instance();

    /// Starts a load unless one (or an account deletion) is running; returns at once.
    void Init();

    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;

    bool IsReady() const { return isReady; }
    bool IsLoaded() const { return isLoaded; }
    int UserId() const { return userId; }
    bool UpdateAvailable() const { return updateAvailable; }
    bool PersonalizedAds() const { return personalizedAds; }
    bool FirebaseRemoteConfig() const { return firebaseRemoteConfig; }
    /// The server's clock in Unix seconds; 0 until ready.
    int ServerTime() const;

    void OnPersonalizedAdsChange(bool allowPersonalizedAds);
    /// Deletes the account on the server; refused (false at once) while a load or another deletion runs.
    void DeleteAccount(DeleteAccountEvent callback);

    /// Deferred app link, set by the social log-in; one for the process.
    static std::string& AppLink();

    /// The banner manager listens; the configuration itself never raises it.
    engine::Signal<> RemoveAdsDelegate;
    bool removeAds = false;
    int interstitialInterval = 0;
    int interstitialStartDelay = 0;

    /// The settings table's text of a reply member: a string as it is, a number in invariant form, a
    /// boolean "True" or "False", anything else "".
    static std::string ValueText(const engine::Json& value);

private:
    engine::Task Load();
    engine::Task Initialize();
    engine::Task LoadConfig();
    engine::Task RunDeleteAccount(DeleteAccountEvent callback);
    /// Waits for the device as the start-up does, at most its own bound, and not at all once it gave up.
    engine::WaitFor DeviceReady();
    /// Waits, without limit, while the machine has no network connection by which the kit's server is reached.
    static engine::WaitFor NetworkConnection();
    /// Applies a reply, parsed from `text`; `fresh` when it came from the server now. False when it did not
    /// parse as an object.
    bool Apply(const engine::JsonParse& parsed, const std::string& text, bool fresh);

    std::map<std::string, std::string, std::less<>> settings;
    bool isInit = false;
    bool deviceWaitOver = false;  // the start-up gave up waiting for the device
    bool isLoading = false;
    int attempt = 0;
    int serverTime = 0;
    bool isReady = false;
    int userId = 0;
    bool updateAvailable = false;
    bool personalizedAds = true;
    bool isLoaded = false;
    bool firebaseRemoteConfig = false;
};

}  // namespace Kelvora::Quillmere::Analytics
