/*
 * Plays the consent SDK: it answers status and update questions from scripted settings and draws a
 * form whose buttons report back here. Each form goes through ShowForm, which keeps the caller's
 * callback and puts a ConsentForm among the engine's objects. A click destroys that object and
 * calls Choose, which stores the choice and passes the callback on to the answer threads. The
 * choice, the preferences and the kept callback share one mutex, since callbacks run on other
 * threads and may ask for them.
 */
#include "host/StandIns/ConsentStandIn.h"

#include "engine/Engine.h"
#include "engine/Gui.h"

namespace host {

namespace {

using Kelvora::Quillmere::ConsentStatus;
using Kelvora::Quillmere::PrivacyOptionsRequirement;
using Kelvora::Quillmere::SdkCallback;
using Kelvora::Quillmere::SdkError;

constexpr std::string_view kConsentStringKey = "IABTCF_TCString";
constexpr int kFormGuiDepth = -1000;  // above every screen of the game

/// The consent form: a panel over the whole screen with the question and two choices.
class ConsentForm : public engine::Component {
public:
    // Set by ShowForm once the component exists; Close checks it for null before reporting the
    // choice.
    ConsentStandIn* sdk = nullptr;

protected:
    void OnCreate() override { DrawGuiAtDepth(kFormGuiDepth); }
    void OnGui(engine::Gui& gui) override {
        const float width = engine::Gui::ScreenWidth();
        const float height = engine::Gui::ScreenHeight();
        gui.Box({0, 0, width, height}, {nullptr, {}, engine::ScaleMode::StretchToFill, {0, 0, 0, 0.6f}});
        // Centred vertically with 90 units free at each side. On a 1080 by 1920 screen it spans x
        // 90 to 990 and y 510 to 1410, with the buttons at x 150 to 510 and 570 to 930.
        engine::Rect panel{90, height / 2 - 450, width - 180, 900};
        gui.Box(panel, {nullptr, {}, engine::ScaleMode::StretchToFill, {1.0f, 0.96f, 0.86f, 1}});
        gui.Label({panel.x + 60, panel.y + 50, panel.width - 120, 110}, "Your privacy",
                  engine::TextStyle::Display(72, {0.45f, 0.25f, 0.1f, 1}));
        gui.Label({panel.x + 60, panel.y + 190, panel.width - 120, 420},
                  "Tumblegrove can show ads chosen for you, or ads that are not personalised. You can change "
                  "this later in the privacy window.",
                  engine::TextStyle::Body(44));
        engine::ButtonStyle style;
        style.look.tint = {0.35f, 0.7f, 0.27f, 1};
        if (gui.Button({panel.x + 60, panel.y + 660, panel.width / 2 - 90, 160}, "Accept", style)) {
            Close(true);
            // The form's object has just been destroyed, so the second button is neither drawn nor
            // asked.
            return;
        }
        style.look.tint = {0.6f, 0.55f, 0.5f, 1};
        if (gui.Button({panel.x + panel.width / 2 + 30, panel.y + 660, panel.width / 2 - 90, 160}, "Decline", style)) {
            Close(false);
        }
    }

private:
    void Close(bool accepted) {
        GetObject().Destroy();
        if (sdk) sdk->Choose(accepted);
    }
};

}  // namespace

void ConsentStandIn::Update(SdkCallback done) {
    // Read before the answer is scheduled: a later change to the script does not alter an answer
    // already under way.
    bool fails = update.outcome == AnswerScript::Outcome::Fail;
    threads.After(update, [fails, done = std::move(done)] {
        if (fails) {
            done(SdkError{2, "the consent information could not be updated"});
        } else {
            done(std::nullopt);
        }
    });
}

ConsentStatus ConsentStandIn::Status() {
    std::lock_guard lock(mutex);
    // The setting outranks a stored choice: without a required form the status is NotRequired even
    // after Choose.
    if (!formRequired) return ConsentStatus::NotRequired;
    return chosen ? ConsentStatus::Obtained : ConsentStatus::Required;
}

PrivacyOptionsRequirement ConsentStandIn::PrivacyOptions() {
    return formRequired ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
}

void ConsentStandIn::LoadAndShowIfRequired(SdkCallback dismissed) {
    // Tested before the status, so a failing script reports its error even when no form would have
    // been shown.
    if (form.outcome == AnswerScript::Outcome::Fail) {
        threads.After(form, [dismissed = std::move(dismissed)] { dismissed(SdkError{3, "the form did not load"}); });
        return;
    }
    // Nothing to ask, or already answered: the caller still gets its dismissal, without an error,
    // after the scripted delay. A form that is shown appears straight away instead.
    if (Status() != ConsentStatus::Required) {
        threads.After(form, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
        return;
    }
    ShowForm(std::move(dismissed));
}

void ConsentStandIn::ShowPrivacyOptionsForm(SdkCallback dismissed) {
    if (!formRequired) {
        threads.After({}, [dismissed = std::move(dismissed)] { dismissed(SdkError{1, "no privacy options here"}); });
        return;
    }
    // The status is not looked at here, so the form opens again after an earlier choice and lets
    // the player change it.
    ShowForm(std::move(dismissed));
}

void ConsentStandIn::ShowForm(SdkCallback dismissed) {
    {
        std::lock_guard lock(mutex);
        // Stored before the form is created, so that a click finds the callback. FormShowing
        // judges by this member alone.
        pendingDismissal = std::move(dismissed);
    }
    // Called by the kit on the main thread, where the form joins the engine's objects.
    engine::Object& object = engine::Engine::Current().Objects().Create("Consent form");
    object.KeepAcrossLoads();
    object.Add<ConsentForm>().sdk = this;
}

void ConsentStandIn::Choose(bool accepted) {
    SdkCallback dismissed;
    {
        std::lock_guard lock(mutex);
        chosen = true;
        platformPreferences[std::string(kConsentStringKey)] = accepted ? kAcceptedString : kDeclinedString;
        dismissed = std::move(pendingDismissal);
    }
    // Scheduled after the lock is released. The mutex is not recursive, so a callback run under it
    // would deadlock on asking for Status.
    if (dismissed) threads.After({}, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
}

// With a form required, Status goes back to Required, so the next LoadAndShowIfRequired asks
// again.
void ConsentStandIn::Reset() {
    std::lock_guard lock(mutex);
    chosen = false;
    platformPreferences.clear();
    ++resets;
}

std::string ConsentStandIn::ReadPlatformPreference(std::string_view key) {
    std::lock_guard lock(mutex);
    auto found = platformPreferences.find(key);
    // An unknown key reads as an empty string, and find does not insert it as operator[] would.
    return found == platformPreferences.end() ? std::string() : found->second;
}

int ConsentStandIn::ResetCount() const {
    std::lock_guard lock(mutex);
    return resets;
}

bool ConsentStandIn::FormShowing() const {
    std::lock_guard lock(mutex);
    return static_cast<bool>(pendingDismissal);
}

}  // namespace host
