#pragma once

#include <map>
#include <mutex>
#include <string>

#include "host/StandIns/Script.h"
#include "kit/Sdk.h"

namespace host {

/// The consent SDK. By default no form is required and it answers at once (on a thread of its own, as the
/// real one may). With `formRequired`, it shows a real consent form on the engine's GUI; the choice leaves a
/// consent string in its platform preferences and makes the privacy options available.
class ConsentStandIn : public Kelvora::Quillmere::IConsentSdk {
public:
    static constexpr std::string_view kAcceptedString = "tumblegrove-sample-consent-accepted";
    static constexpr std::string_view kDeclinedString = "tumblegrove-sample-consent-declined";

    bool formRequired = false;
    AnswerScript update;
    /// The form's load: a failure dismisses it with an error, without showing it.
    AnswerScript form;

    void Update(Kelvora::Quillmere::SdkCallback done) override;
    void LoadAndShowIfRequired(Kelvora::Quillmere::SdkCallback dismissed) override;
    Kelvora::Quillmere::ConsentStatus Status() override;
    Kelvora::Quillmere::PrivacyOptionsRequirement PrivacyOptions() override;
    void ShowPrivacyOptionsForm(Kelvora::Quillmere::SdkCallback dismissed) override;
    void Reset() override;
    std::string ReadPlatformPreference(std::string_view key) override;

    /// What the form's buttons do: store the choice and close the form.
    void Choose(bool accepted);
    int ResetCount() const;
    bool FormShowing() const;

private:
    void ShowForm(Kelvora::Quillmere::SdkCallback dismissed);

    mutable std::mutex mutex;
    std::map<std::string, std::string, std::less<>> platformPreferences;
    bool chosen = false;
    int resets = 0;
    Kelvora::Quillmere::SdkCallback pendingDismissal;
    AnswerThreads threads;
};

}  // namespace host
