#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "kit/QuillmereSettings.h"
#include "kit/samples/PagePainter.h"

namespace Kelvora::Quillmere::Samples {

/// The player's id on the kit server, the personalised-ads choice (or the consent form's privacy options),
/// the privacy policy and the deletion of the account. A changed choice takes effect after a restart, so
/// closing after a change offers to quit. This is the kit's page: it shows the consent button only where
/// the consent form says the options are required, and has no key handling and no sounds. A game's own
/// window derives from it and says how it differs.
class PrivacySettings : public engine::Component {
public:
    static constexpr int kGuiDepth = 2;
    static constexpr engine::Rect kFrame{70, 240, 940, 1340};
    static constexpr engine::Rect kClose{890, 220, 150, 150};
    static constexpr engine::Rect kUserId{130, 420, 820, 90};
    static constexpr engine::Rect kToggle{650, 560, 280, 130};
    static constexpr engine::Rect kChangeConsents{190, 560, 700, 150};
    static constexpr engine::Rect kPolicy{190, 780, 700, 150};
    static constexpr engine::Rect kShowConfirm{190, 1000, 700, 150};
    static constexpr engine::Rect kDialog{120, 540, 840, 820};
    static constexpr engine::Rect kDelete{240, 990, 600, 150};
    static constexpr engine::Rect kCloseConfirm{240, 1160, 600, 130};
    static constexpr engine::Rect kQuit{240, 990, 600, 150};
    static constexpr engine::Rect kLater{240, 1160, 600, 130};

    const PagePainter* painter = &PlainPainter();
    std::string privacyPageUrl = Setting::QuillmereSettings::PrivacyPageUrl();

    // What the page shows, by its parts.
    bool ToggleShowsOn() const { return toggleOn; }
    bool ConfirmShown() const { return confirmShown; }
    bool RestartShown() const { return restartShown; }
    bool DeleteButtonShown() const { return deleteShown; }
    bool LaterShown() const { return laterShown; }
    const std::string& UserIdText() const { return userIdText; }
    const std::string& DeleteStatus() const { return deleteStatus; }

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
    void Update() override;
    void OnGui(engine::Gui& gui) override;

    /// Whether the consent button shows, and the toggle group, given the consent form's state.
    virtual bool ShowsChangeConsents() const;
    virtual bool ShowsPersonalizedAds() const { return true; }
    virtual void Click() {}
    virtual bool ClosesOnEscape() const { return false; }

private:
    void DeletionDone(bool success);

    bool personalizedAdsValue = false;
    bool toggleOn = false;
    bool changeConsentsShown = false;
    bool personalizedAdsShown = true;
    bool confirmShown = false;
    bool restartShown = false;
    bool deleteShown = true;
    bool laterShown = true;
    std::string userIdText;
    std::string deleteStatus;
};

}  // namespace Kelvora::Quillmere::Samples
