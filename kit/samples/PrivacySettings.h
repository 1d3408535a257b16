#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/UiPage.h"
#include "kit/QuillmereSettings.h"

namespace Kelvora::Quillmere::Samples {

/// The player's id on the kit server, the personalised-ads choice (or the consent form's privacy options),
/// the privacy policy and the deletion of the account. A changed choice takes effect after a restart, so
/// closing after a change offers to quit. This is the kit's page: it shows the consent button only where
/// the consent form says the options are required, and has no key handling and no sounds. A game's own
/// window derives from it and says how it differs.
///
/// The page is a UI document; its elements are found by name and its handlers registered on them.
class PrivacySettings : public engine::Component {
public:
    static constexpr int kPageOrder = 2;

    std::string document = "ui/privacy-settings.json";
    /// The toggle's pictures for its two states.
    std::string toggleOn = "ui/toggle-on";
    std::string toggleOff = "ui/toggle-off";
    std::string privacyPageUrl = Setting::QuillmereSettings::PrivacyPageUrl();

    // What the page shows, by its elements.
    bool ToggleShowsOn() const;
    bool ConfirmShown() const;
    bool RestartShown() const;
    bool DeleteButtonShown() const;
    bool LaterShown() const;
    bool ChangeConsentsShown() const;
    bool PersonalizedAdsShown() const;
    const std::string& UserIdText() const;
    const std::string& DeleteStatus() const;
    const engine::UiPage& Page() const { return page; }

    void OnToggleClick();
    void OnChangeConsentsClick();
    void OnPolicyClick();
    void OnShowConfirmClick();
    void OnCloseConfirmClick();
    void OnDeleteAccountClick();
    void OnCloseClick();
    void OnLaterClick();
    void OnQuitClick();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Whether the consent button shows, and the toggle group, given the consent form's state.
    virtual bool ShowsChangeConsents() const;
    virtual bool ShowsPersonalizedAds() const { return true; }
    virtual void Click() {}
    virtual bool ClosesOnEscape() const { return false; }

private:
    void DeletionDone(bool success);
    void ShowToggle(bool on);
    void Show(engine::UiElement& element, bool shown);
    engine::UiElement& At(std::string_view name) const;
    engine::UiElement& Button(std::string_view name, void (PrivacySettings::*handler)());

    bool personalizedAdsValue = false;
    mutable engine::UiPage page;
};

}  // namespace Kelvora::Quillmere::Samples
