/*
 * Runs the privacy page by finding elements by name and attaching a handler to each button. The
 * elements themselves hold the page's state: which dialog is up is read back from their visible
 * flags, not from separate fields. The one value kept aside is the ads choice read in OnStart,
 * which OnCloseClick compares with the current one to decide between closing and offering a
 * restart. Account deletion is answered through a callback that ends in DeletionDone.
 */
#include "kit/samples/PrivacySettings.h"

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Ref.h"
#include "kit/analytics/RemoteConfig.h"
#include "kit/device/ConsentManager.h"

namespace Kelvora::Quillmere::Samples {

using Analytics::RemoteConfig;
using Device::ConsentManager;
using engine::UiKind;

void PrivacySettings::OnCreate() {
    MakeScreen();
    page.Open(document, kPageOrder);
}

// Gives a changeable element even from a const method, which works because page is mutable; the
// getters below rely on it.
engine::UiElement& PrivacySettings::At(std::string_view name) const {
    return page.Element(name);
}

// Takes a pointer to a member function and binds it to this component, so the buttons share one
// way of being wired.
engine::UiElement& PrivacySettings::Button(std::string_view name, void (PrivacySettings::*handler)()) {
    engine::UiElement& button = page.Element(name, UiKind::Button);
    // The page goes with this component, so its handlers never outlive it.
    button.onClick = [this, handler] { (this->*handler)(); };
    return button;
}

void PrivacySettings::OnStart() {
    // The document named by the template, which may have been set after creation.
    if (page.DocumentPath() != document) page.Open(document, kPageOrder);
    RemoteConfig& config = RemoteConfig::Instance();
    // The starting point for OnCloseClick. It is read once and not updated by the toggle,
    // otherwise a change could no longer be noticed.
    personalizedAdsValue = config.PersonalizedAds();
    At("UserId").text = "Your ID: " + std::to_string(config.UserId());
    // Off keeps the document's own picture.
    if (config.PersonalizedAds()) ShowToggle(true);
    Show(At("Change-Consents-Button"), ShowsChangeConsents());
    Show(At("PersonalizedAds"), ShowsPersonalizedAds());

    Button("Personalized-Ads-Toggle", &PrivacySettings::OnToggleClick);
    Button("Change-Consents-Button", &PrivacySettings::OnChangeConsentsClick);
    Button("Policy-Button", &PrivacySettings::OnPolicyClick);
    Button("Show-Confirm-Button", &PrivacySettings::OnShowConfirmClick);
    Button("Close-Confirm-Button", &PrivacySettings::OnCloseConfirmClick);
    Button("Delete-Account-Button", &PrivacySettings::OnDeleteAccountClick);
    Button("Close", &PrivacySettings::OnCloseClick);
    Button("Later-Button", &PrivacySettings::OnLaterClick);
    Button("Quit-Button", &PrivacySettings::OnQuitClick);
    // Looked up now, so that a document that lacks them says so when the page opens.
    At("ConfirmWindow");
    At("RestartWindow");
    At("Delete-Account-Status");
}

void PrivacySettings::OnEnable() {
    page.Show(true);
}

void PrivacySettings::OnDisable() {
    page.Show(false);
}

void PrivacySettings::Show(engine::UiElement& element, bool shown) {
    element.visible = shown;
}

// When the picture cannot be found, the toggle keeps the one it has.
void PrivacySettings::ShowToggle(bool on) {
    if (const engine::Picture* picture = engine::Engine::Current().GetAssets().FindPicture(on ? toggleOn : toggleOff)) {
        At("Personalized-Ads-Toggle").picture = picture;
    }
}

bool PrivacySettings::ToggleShowsOn() const {
    const engine::Picture* on = engine::Engine::Current().GetAssets().FindPicture(toggleOn);
    // Compares picture pointers, not names, so it depends on the assets giving the same pointer
    // for the same name. The null check keeps a toggle without a picture from counting as on when
    // toggleOn cannot be found.
    return on != nullptr && At("Personalized-Ads-Toggle").picture == on;
}

bool PrivacySettings::ConfirmShown() const {
    return At("ConfirmWindow").visible;
}

bool PrivacySettings::RestartShown() const {
    return At("RestartWindow").visible;
}

bool PrivacySettings::DeleteButtonShown() const {
    return At("Delete-Account-Button").visible;
}

bool PrivacySettings::LaterShown() const {
    return At("Later-Button").visible;
}

bool PrivacySettings::ChangeConsentsShown() const {
    return At("Change-Consents-Button").visible;
}

bool PrivacySettings::PersonalizedAdsShown() const {
    return At("PersonalizedAds").visible;
}

const std::string& PrivacySettings::UserIdText() const {
    return At("UserId").text;
}

const std::string& PrivacySettings::DeleteStatus() const {
    return At("Delete-Account-Status").text;
}

bool PrivacySettings::ShowsChangeConsents() const {
    const ConsentManager& consent = ConsentManager::Instance();
    // Readiness is asked first, so the requirement is consulted only once the consent state is
    // known. OnStart calls this a single time, so the answer at that moment decides whether the
    // button shows.
    return consent.IsReady() && consent.IsPrivacyOptionsRequired();
}

void PrivacySettings::OnToggleClick() {
    RemoteConfig& config = RemoteConfig::Instance();
    // The new state comes from the configuration and not from the picture shown, so the toggle
    // works even when its pictures are not found.
    const bool on = !config.PersonalizedAds();
    ShowToggle(on);
    config.OnPersonalizedAdsChange(on);
}

void PrivacySettings::OnChangeConsentsClick() {
    ConsentManager::Instance().ShowPrivacyOptionsForm();
}

void PrivacySettings::OnPolicyClick() {
    // On a platform without a shell the click does nothing.
    if (engine::IShell* shell = engine::Engine::Current().GetPlatform().shell) shell->OpenUrl(privacyPageUrl);
}

void PrivacySettings::OnShowConfirmClick() {
    Show(At("ConfirmWindow"), true);
}

void PrivacySettings::OnCloseConfirmClick() {
    Show(At("ConfirmWindow"), false);
}

void PrivacySettings::OnDeleteAccountClick() {
    // Hidden while the request runs, so that a second press cannot start another deletion;
    // DeletionDone brings it back.
    Show(At("Delete-Account-Button"), false);
    At("Delete-Account-Status").text = "Please Wait...";
    // The deletion may answer after the page has gone; then there is nothing left to tell.
    engine::Ref<PrivacySettings> self(this);
    RemoteConfig::Instance().DeleteAccount([self](bool success) {
        if (PrivacySettings* settings = self.Get()) settings->DeletionDone(success);
    });
}

// On success the stored choices are removed and the restart window replaces the confirm window. On
// failure the windows stay as they are and only the status text tells the player.
void PrivacySettings::DeletionDone(bool success) {
    if (success) {
        engine::Preferences& prefs = engine::Engine::Current().Prefs();
        prefs.DeleteKey("personalized-ads");
        prefs.DeleteKey("gdpr");
        // Saved after both keys are gone, so one write covers the two removals.
        prefs.Save();
        Show(At("ConfirmWindow"), false);
        Show(At("RestartWindow"), true);
        At("Delete-Account-Status").text = "Account deleted successfully!";
    } else {
        At("Delete-Account-Status").text = "Account not found!";
    }
    Show(At("Delete-Account-Button"), true);
    // After a deletion the restart window is left without its way to put the restart off.
    Show(At("Later-Button"), false);
}

void PrivacySettings::OnCloseClick() {
    // Compares values, not clicks: a toggle switched from on to off and back to on equals the
    // starting value, so the page simply closes. Switched once, it differs, and the restart window
    // comes up instead.
    if (RemoteConfig::Instance().PersonalizedAds() == personalizedAdsValue) {
        GetObject().Destroy();
        return;
    }
    // The confirm window is taken down first so that the two dialogs are not up together.
    Show(At("ConfirmWindow"), false);
    Show(At("RestartWindow"), true);
}

void PrivacySettings::OnLaterClick() {
    // The changed choice is not lost here, as OnToggleClick has already handed it to the
    // configuration.
    GetObject().Destroy();
}

void PrivacySettings::OnQuitClick() {
    engine::Engine::Current().RequestQuit();
}

// Works out the status line's visibility afresh on each update, so the handlers that open and
// close the dialogs need not look after it.
void PrivacySettings::Update() {
    // The status speaks for the dialog shown; with neither up it would lie over the page's buttons.
    At("Delete-Account-Status").visible = ConfirmShown() || RestartShown();
    if (ClosesOnEscape() && BackPressed()) {
        Click();
        GetObject().Destroy();
    }
}

}  // namespace Kelvora::Quillmere::Samples
