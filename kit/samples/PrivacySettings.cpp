#include "kit/samples/PrivacySettings.h"

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Ref.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/ConsentManager.h"

namespace Kelvora::Quillmere::Samples {

using Analytics::RemoteConfig;
using Device::ConsentManager;

void PrivacySettings::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

void PrivacySettings::OnStart() {
    RemoteConfig& config = RemoteConfig::Instance();
    personalizedAdsValue = config.PersonalizedAds();
    userIdText = "Your ID: " + std::to_string(config.UserId());
    toggleOn = config.PersonalizedAds();
    changeConsentsShown = ShowsChangeConsents();
    personalizedAdsShown = ShowsPersonalizedAds();
}

bool PrivacySettings::ShowsChangeConsents() const {
    const ConsentManager& consent = ConsentManager::Instance();
    return consent.IsReady() && consent.IsPrivacyOptionsRequired();
}

void PrivacySettings::OnToggleClick() {
    RemoteConfig& config = RemoteConfig::Instance();
    const bool on = !config.PersonalizedAds();
    toggleOn = on;
    config.OnPersonalizedAdsChange(on);
}

void PrivacySettings::OnChangeConsentsClick() {
    ConsentManager::Instance().ShowPrivacyOptionsForm();
}

void PrivacySettings::OnPolicyClick() {
    if (engine::IShell* shell = engine::Engine::Current().GetPlatform().shell) shell->OpenUrl(privacyPageUrl);
}

void PrivacySettings::OnShowConfirmClick() {
    confirmShown = true;
}

void PrivacySettings::OnCloseConfirmClick() {
    confirmShown = false;
}

void PrivacySettings::OnDeleteAccountClick() {
    deleteShown = false;
    deleteStatus = "Please Wait...";
    // The deletion may answer after the page has gone; then there is nothing left to tell.
    engine::Ref<PrivacySettings> self(this);
    RemoteConfig::Instance().DeleteAccount([self](bool success) {
        if (PrivacySettings* page = self.Get()) page->DeletionDone(success);
    });
}

void PrivacySettings::DeletionDone(bool success) {
    if (success) {
        engine::Preferences& prefs = engine::Engine::Current().Prefs();
        prefs.DeleteKey("personalized-ads");
        prefs.DeleteKey("gdpr");
        prefs.Save();
        confirmShown = false;
        restartShown = true;
        deleteStatus = "Account deleted successfully!";
    } else {
        deleteStatus = "Account not found!";
    }
    deleteShown = true;
    laterShown = false;
}

void PrivacySettings::OnCloseClick() {
    if (RemoteConfig::Instance().PersonalizedAds() == personalizedAdsValue) {
        GetObject().Destroy();
        return;
    }
    confirmShown = false;
    restartShown = true;
}

void PrivacySettings::OnLaterClick() {
    GetObject().Destroy();
}

void PrivacySettings::OnQuitClick() {
    engine::Engine::Current().RequestQuit();
}

void PrivacySettings::Update() {
    if (ClosesOnEscape() && BackPressed()) {
        Click();
        GetObject().Destroy();
    }
}

void PrivacySettings::OnGui(engine::Gui& gui) {
    painter->Veil(gui);
    painter->Panel(gui, kFrame, 170, "Privacy & Account");
    const bool close = painter->CloseButton(gui, kClose);
    painter->Text(gui, kUserId, userIdText, 52);
    bool toggle = false;
    bool consents = false;
    if (personalizedAdsShown) {
        painter->Text(gui, {kChangeConsents.x, kToggle.y, kToggle.x - kChangeConsents.x - 20, kToggle.height},
                      "Personalised ads", 52);
        toggle = painter->Button(gui, kToggle, toggleOn ? "On" : "Off", toggleOn ? Tone::Go : Tone::Neutral);
    }
    if (changeConsentsShown) consents = painter->Button(gui, kChangeConsents, "Privacy Options", Tone::Info);
    const bool policy = painter->Button(gui, kPolicy, "Privacy Policy", Tone::Info);
    const bool showConfirm = painter->Button(gui, kShowConfirm, "Delete Account", Tone::Danger);
    painter->Text(gui, {kShowConfirm.x, kShowConfirm.y + 190, kShowConfirm.width, 120},
                  "Changes to personalised ads take effect when the game starts again.", 40);

    bool remove = false;
    bool closeConfirm = false;
    bool quit = false;
    bool later = false;
    if (confirmShown) {
        painter->Veil(gui);
        painter->Panel(gui, kDialog, 150, "Delete Account");
        const engine::Rect message{kDialog.x + 60, kDialog.y + 180, kDialog.width - 120, 220};
        painter->Text(
            gui, message,
            deleteStatus.empty() ? "This deletes your account and its data on our server for good." : deleteStatus, 50);
        if (deleteShown) remove = painter->Button(gui, kDelete, "Delete", Tone::Danger);
        closeConfirm = painter->Button(gui, kCloseConfirm, "Cancel", Tone::Neutral);
    } else if (restartShown) {
        painter->Veil(gui);
        painter->Panel(gui, kDialog, 150, "Restart");
        const engine::Rect message{kDialog.x + 60, kDialog.y + 180, kDialog.width - 120, 200};
        painter->Text(gui, message,
                      deleteStatus.empty() ? "Your choice takes effect when the game starts again." : deleteStatus, 50);
        quit = painter->Button(gui, kQuit, "Quit Now", Tone::Go);
        if (laterShown) later = painter->Button(gui, kLater, "Later", Tone::Neutral);
    }
    // A press belongs to the topmost control, so at most one of these is set.
    if (remove) OnDeleteAccountClick();
    if (closeConfirm) OnCloseConfirmClick();
    if (quit) OnQuitClick();
    if (later) OnLaterClick();
    if (toggle) OnToggleClick();
    if (consents) OnChangeConsentsClick();
    if (policy) OnPolicyClick();
    if (showConfirm) OnShowConfirmClick();
    if (close) OnCloseClick();
}

}  // namespace Kelvora::Quillmere::Samples
