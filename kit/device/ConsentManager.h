#pragma once

#include <string>

#include "kit/Sdk.h"

namespace Kelvora::Quillmere::Device {

/// Settles the user's consent once per process through the consent SDK, before the kit registers the device
/// or starts an ad network, and restarts the SDK's stored consent every 180 days.
class ConsentManager {
public:
    static constexpr int kResetPeriodDays = 180;
    static constexpr std::string_view kResetDateKey = "GDPR_Reset_Date";
    static constexpr std::string_view kConsentStringKey = "IABTCF_TCString";

    /// The manager; the first call starts the consent flow.
    static ConsentManager& Instance();

    /// The flow has finished, whatever its outcome.
    bool IsReady() const { return isReady; }
    /// The consent string as read after the consent form ("" until then).
    const std::string& TcString() const { return tcString; }
    bool IsPrivacyOptionsRequired() const;
    void ShowPrivacyOptionsForm();

private:
    void Init();
    void OnUpdated(std::optional<SdkError> error);
    void OnDismissed(std::optional<SdkError> error);
    /// Hands an SDK callback to the main thread.
    SdkCallback OnMainThread(void (ConsentManager::*handler)(std::optional<SdkError>));

    bool isReady = false;
    bool isInitCalled = false;
    std::string tcString;
};

}  // namespace Kelvora::Quillmere::Device
