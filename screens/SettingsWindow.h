#pragma once

#include <functional>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Kelvora::Quillmere::Social {
class ISocialProvider;
}

namespace Menu {

/// The main menu's settings: the volumes, log-in and log-out, saving the progress to the cloud and loading
/// it back, and the privacy and account window. The menu shows its object and waits until it is hidden;
/// each showing starts afresh. A save, load or log-out runs as a flow through the confirm window, and the
/// window takes no other button until that has been closed.
class SettingsUI : public engine::Component {
public:
    static constexpr int kGuiDepth = 6;
    /// The confirm window's messages.
    enum Message : int { LogOutQuestion = 0, LoadQuestion, Waiting, Saved, Loaded, SaveFailed, LoadFailed };
    static constexpr int kBars = 5;

    // Logical pixels; the bottom stays free for the banner.
    static constexpr engine::Rect kFrame{70, 230, 940, 1310};
    static constexpr engine::Rect kClose{890, 210, 150, 150};
    static constexpr engine::Rect kSoundLess{130, 510, 150, 150};
    static constexpr engine::Rect kSoundMore{800, 510, 150, 150};
    static constexpr engine::Rect kMusicLess{130, 760, 150, 150};
    static constexpr engine::Rect kMusicMore{800, 760, 150, 150};
    static constexpr engine::Rect kLogIn{190, 950, 700, 150};
    static constexpr engine::Rect kSave{150, 1135, 380, 150};
    static constexpr engine::Rect kLoad{550, 1135, 380, 150};
    static constexpr engine::Rect kAccount{190, 1320, 700, 150};
    static constexpr engine::Rect kDialog{110, 600, 860, 720};
    static constexpr engine::Rect kYes{170, 1110, 340, 150};
    static constexpr engine::Rect kNo{570, 1110, 340, 150};
    static constexpr engine::Rect kConfirmClose{290, 1110, 500, 150};

    bool IsActive = true;
    bool confirmResult = false;
    std::string privacyTemplate = "PrivacySettings";

    // What the window shows.
    bool ConfirmShown() const { return confirmShown; }
    int ShownMessage() const { return message; }
    bool YesNoShown() const { return yesNoShown; }
    bool ConfirmCloseShown() const { return confirmCloseShown; }
    bool LogOutShown() const { return logOutShown; }
    int SoundBars() const;
    int MusicBars() const;
    engine::Object* PrivacyWindow() const { return privacyWindow.Get(); }

    void AddSound();
    void ReduceSound();
    void AddMusic();
    void ReduceMusic();
    void CloseSettings();
    void AcceptConfirm();
    void RejectConfirm();
    void CloseConfirm();
    void OnSaveGameClick();
    void OnLoadGameClick();
    void OnAccountClick();
    void OnFacebookLoginClick();
    /// The platform's own sign-in has no provider here: its button never shows, and a press does nothing.
    void OnAppleSignInClick() {}
    void OnLogoutClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    /// A flow keeps its provider by pointer: the providers live for the process.
    using Flow = engine::Routine (SettingsUI::*)(Kelvora::Quillmere::Social::ISocialProvider*);
    void ShowConfirm(int index);
    void UpdateAccountButtons();
    void ChangeVolume(int& volume, const char* key, int by);
    /// Runs `flow` with the logged-in provider, logging in through the social network first when needed.
    void WithProvider(Flow flow);
    /// Links the provider's account with the server, then runs `then` if the window is still there.
    void Linked(Kelvora::Quillmere::Social::ISocialProvider& provider, std::function<void()> then);
    engine::Routine LogOut();
    engine::Routine Save(Kelvora::Quillmere::Social::ISocialProvider* provider);
    engine::Routine Load(Kelvora::Quillmere::Social::ISocialProvider* provider);
    void DrawConfirm(engine::Gui& gui);

    bool confirmShown = false;
    int message = -1;
    bool yesNoShown = true;
    bool confirmCloseShown = false;
    bool logOutShown = false;
    engine::Ref<engine::Object> privacyWindow;
};

/// Adds the settings window (hidden) and the templates of the privacy, leaderboard and more-games screens to
/// the main menu's scene, and hands the window to the menu.
void AddAccountScreens(engine::World& world);

}  // namespace Menu
