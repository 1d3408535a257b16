/*
 * Runs the settings window: sound and music volume, logging in and out, and saving progress to the
 * cloud or loading it. OnGui draws everything and then passes clicks to the handlers; while the
 * confirm box is up, clicks count only on that box. LogOut, Save and Load are coroutines that
 * raise the box and wait for confirmShown to fall, with IsActive turning away the handlers that
 * test it. Network answers arrive in callbacks that hold a Ref to the window and check it before
 * touching the window.
 */
#include "screens/SettingsWindow.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "kit/social/Authentication.h"
#include "kit/social/CloudSave.h"
#include "levels/LevelFactory.h"
#include "screens/AccountScreens.h"
#include "screens/CloudSaveText.h"
#include "screens/MenuGui.h"
#include "screens/Paint.h"
#include "screens/Sounds.h"
#include "screens/WoodPainter.h"

namespace Menu {

using engine::Rect;
using Kelvora::Quillmere::Social::Authentication;
using Kelvora::Quillmere::Social::CloudSave;
using Kelvora::Quillmere::Social::ISocialProvider;

namespace {

// Indexed by `message`, so the order here has to match the constants handed to ShowConfirm, such
// as Waiting and Saved.
constexpr std::array<std::string_view, 7> kMessages = {
    "Log out? Your progress stays on this device.",
    "Load your progress from the cloud? It replaces the progress on this device.",
    "Please wait...",
    "Your progress is saved in the cloud.",
    "Your progress has been loaded from the cloud.",
    "Saving failed. Please try again later.",
    "Nothing could be loaded, so nothing was changed. Please try again later.",
};

levels::LevelFactory& Progress() {
    return levels::LevelFactory::Get();
}

// Draws the whole row of bars, the first `shown` of them in green and the rest pale, all standing
// on the row's bottom edge.
void Bars(engine::Gui& gui, Rect row, int shown) {
    constexpr float kGap = 14;
    const float width = (row.width - kGap * (SettingsUI::kBars - 1)) / SettingsUI::kBars;
    for (int i = 0; i < SettingsUI::kBars; ++i) {
        // For the last bar (i + 1) / kBars is 1, so it fills the row's height; the ones before it
        // step down evenly and stay above 0.45 of it.
        const float height = row.height * (0.45f + 0.55f * static_cast<float>(i + 1) / SettingsUI::kBars);
        const Rect bar{row.x + static_cast<float>(i) * (width + kGap), row.y + row.height - height, width, height};
        RoundedRect(gui, Moved(bar, 0, 4), 12, kShadow);
        RoundedRect(gui, bar, 12,
                    i < shown ? engine::Color{0.42f, 0.74f, 0.22f, 1} : engine::Color{0.80f, 0.70f, 0.55f, 1});
    }
}

}  // namespace

void SettingsUI::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

// Closing only deactivates the object, so its fields outlive a showing and have to be reset here.
// The log-in state is read afresh, as it may have changed in the meantime.
void SettingsUI::OnEnable() {
    // A flow stopped by the window going away left it guarded; a window shown afresh takes its buttons again.
    IsActive = true;
    confirmShown = false;
    confirmCloseShown = false;
    yesNoShown = true;
    UpdateAccountButtons();
}

// Only whole steps of 20 count: a volume of 60 gives 3 bars, 50 gives 2 and 100 gives 5.
int SettingsUI::SoundBars() const {
    return Progress().SoundVolume / 20;
}

int SettingsUI::MusicBars() const {
    return Progress().MusicVolume / 20;
}

// The button's label comes from this stored flag, not from the provider each frame, so whatever
// logs in or out has to call this afterwards.
void SettingsUI::UpdateAccountButtons() {
    logOutShown = Authentication::Active().IsLoggedIn();
}

// Takes the Close button away each time, so a caller that wants it sets confirmCloseShown after
// this call. Whether Yes and No may show is left to the caller.
void SettingsUI::ShowConfirm(int index) {
    confirmShown = true;
    message = index;
    confirmCloseShown = false;
}

// `volume` refers to the live setting, so that and the stored preference change together. The
// clamp keeps both in 0 to 100: 90 + 20 gives 100, and 10 - 20 gives 0.
void SettingsUI::ChangeVolume(int& volume, const char* key, int by) {
    volume = std::clamp(volume + by, 0, 100);
    engine::Engine::Current().Prefs().SetInt(key, volume);
}

void SettingsUI::AddSound() {
    if (!IsActive) return;
    ChangeVolume(Progress().SoundVolume, "Sound-Volume", 20);
    PlayClick();  // after the change, so that it is heard at the new volume
}

void SettingsUI::ReduceSound() {
    if (!IsActive) return;
    ChangeVolume(Progress().SoundVolume, "Sound-Volume", -20);
    PlayClick();
}

void SettingsUI::AddMusic() {
    if (!IsActive) return;
    PlayClick();
    ChangeVolume(Progress().MusicVolume, "Music-Volume", 20);
}

void SettingsUI::ReduceMusic() {
    if (!IsActive) return;
    PlayClick();
    ChangeVolume(Progress().MusicVolume, "Music-Volume", -20);
}

void SettingsUI::CloseSettings() {
    if (!IsActive) return;
    PlayClick();
    GetObject().SetActive(false);
}

// Lowering confirmShown is what lets the waiting coroutine go on, and it then reads confirmResult
// to learn the answer.
void SettingsUI::AcceptConfirm() {
    PlayClick();
    confirmResult = true;
    confirmShown = false;
}

void SettingsUI::RejectConfirm() {
    PlayClick();
    confirmResult = false;
    confirmShown = false;
}

void SettingsUI::CloseConfirm() {
    PlayClick();
    confirmShown = false;
    yesNoShown = true;
    confirmCloseShown = false;
}

void SettingsUI::OnAccountClick() {
    PlayClick();
    // Update looks at this Ref to leave the back key alone while the privacy window exists.
    privacyWindow = engine::Ref<engine::Object>(engine::Engine::Current().Instantiate(privacyTemplate, {}));
}

void SettingsUI::OnFacebookLoginClick() {
    if (!IsActive) return;
    PlayClick();
    // The log-in may end after this window is gone, so the callback keeps a Ref and not `this`.
    engine::Ref<SettingsUI> self(this);
    Authentication::Facebook().Authenticate([self](bool) {
        if (SettingsUI* window = self.Get()) window->UpdateAccountButtons();
    });
}

void SettingsUI::OnLogoutClick() {
    if (!IsActive) return;
    PlayClick();
    LogOut();
}

// Asks first and unlinks the account only on a Yes. IsActive is false from the question until the
// answer is taken up, so the handlers that test it cannot start a second flow over this one.
engine::Routine SettingsUI::LogOut() {
    IsActive = false;
    yesNoShown = true;
    ShowConfirm(LogOutQuestion);
    // Starts as a No, so that an earlier Yes is not taken for this answer and a box dismissed with
    // the back key counts as a refusal.
    confirmResult = false;
    co_await engine::While([this] { return confirmShown; });
    IsActive = true;
    ISocialProvider& provider = Authentication::Facebook();
    if (!confirmResult || !provider.IsLoggedIn()) co_return;
    engine::Ref<SettingsUI> self(this);
    provider.UnlinkAccount([self](bool) {
        if (SettingsUI* window = self.Get()) window->UpdateAccountButtons();
    });
}

// Runs `flow` at once when the active provider is logged in; otherwise it logs in with Facebook
// first and runs the flow only if that succeeds. IsActive is not lowered during the log-in, as the
// flow does that itself.
void SettingsUI::WithProvider(Flow flow) {
    ISocialProvider& active = Authentication::Active();
    if (active.IsLoggedIn()) {
        (this->*flow)(&active);
        return;
    }
    engine::Ref<SettingsUI> self(this);
    Authentication::Facebook().Authenticate([self, flow](bool success) {
        SettingsUI* window = self.Get();
        if (window == nullptr) return;
        // A window closed during the log-in starts nothing: a flow there would stop half-way and leave it
        // guarded.
        if (success && window->IsLive()) (window->*flow)(&Authentication::Facebook());
        window->UpdateAccountButtons();
    });
}

void SettingsUI::OnSaveGameClick() {
    if (!IsActive) return;
    PlayClick();
    WithProvider(&SettingsUI::Save);
}

void SettingsUI::OnLoadGameClick() {
    if (!IsActive) return;
    PlayClick();
    WithProvider(&SettingsUI::Load);
}

// Calls `then` once the link has reported, unless the window is gone by then. The link's own
// result is not looked at: after a failed link the save or load still goes out, and its result
// picks the message.
void SettingsUI::Linked(ISocialProvider& provider, std::function<void()> then) {
    // The provider links the account by itself once logged in but does not wait for it, and the server
    // takes a save or a load only for a linked account. Until the link reports, the waiting message is up.
    engine::Ref<SettingsUI> self(this);
    CloudSave::LinkAccount(provider, [self, then = std::move(then)](bool) {
        if (self.Get() != nullptr) then();
    });
}

// A single wait covers both the waiting message and the result, because the callback swaps the
// text while confirmShown stays true. The box has no buttons until the result comes, though the
// back key still dismisses it.
engine::Routine SettingsUI::Save(ISocialProvider* provider) {
    IsActive = false;
    yesNoShown = false;
    ShowConfirm(Waiting);
    engine::Ref<SettingsUI> self(this);
    // The progress as it was when the player asked, whatever happens while the account is linked.
    Linked(*provider, [self, provider, text = WriteCloudText(Progress(), engine::Engine::Current().Prefs())] {
        CloudSave::Save(*provider, text, [self](bool success) {
            SettingsUI* window = self.Get();
            if (window == nullptr) return;
            window->ShowConfirm(success ? Saved : SaveFailed);
            // Set after ShowConfirm, which would clear it again.
            window->confirmCloseShown = true;
        });
    });
    co_await engine::While([this] { return confirmShown; });
    IsActive = true;
}

// Waits twice: for the answer to the question, then, after a Yes, for the result message to be
// dismissed. IsActive stays false throughout, so the moment between the two boxes is guarded as
// well.
engine::Routine SettingsUI::Load(ISocialProvider* provider) {
    IsActive = false;
    yesNoShown = true;
    ShowConfirm(LoadQuestion);
    confirmResult = false;
    co_await engine::While([this] { return confirmShown; });
    if (confirmResult) {
        yesNoShown = false;
        ShowConfirm(Waiting);
        engine::Ref<SettingsUI> self(this);
        Linked(*provider, [self, provider] {
            CloudSave::Load(*provider, [self](bool success, const std::string& data) {
                // Progress is put in place only while the window that asked for it is there to say so.
                SettingsUI* window = self.Get();
                if (window == nullptr) return;
                // A failed download stops at `success`, so its data never reaches the progress.
                // Data that ApplyCloudText turns down is reported as a failed load too.
                const bool applied = success && ApplyCloudText(data, Progress(), engine::Engine::Current().Prefs());
                window->ShowConfirm(applied ? Loaded : LoadFailed);
                window->confirmCloseShown = true;
            });
        });
        co_await engine::While([this] { return confirmShown; });
    }
    IsActive = true;
}

// The back key goes to the topmost thing: the privacy window if there is one, then the confirm
// box, and last the settings window.
void SettingsUI::Update() {
    if (privacyWindow) return;
    if (!BackPressed()) return;
    if (confirmShown) {
        PlayClick();
        // This releases the waiting coroutine just as a button would, but leaves confirmResult as
        // it was, which is false for a question not yet answered.
        confirmShown = false;
    } else {
        CloseSettings();
    }
}

void SettingsUI::DrawConfirm(engine::Gui& gui) {
    engine::PanelLook veil;
    veil.tint = {0, 0, 0, 0.45f};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, veil);
    DrawPanel(gui, kDialog, 150);
    Title(gui, {kDialog.x + 120, kDialog.y + 15, kDialog.width - 240, 120}, "Cloud Save", 84);
    // An index outside the table gives an empty text instead of reading past its end.
    const std::string_view text = message >= 0 && message < static_cast<int>(kMessages.size())
                                      ? kMessages[static_cast<std::size_t>(message)]
                                      : std::string_view{};
    BodyText(gui, {kDialog.x + 80, kDialog.y + 200, kDialog.width - 160, 280}, text, 56);
    const bool question = message == LogOutQuestion || message == LoadQuestion;
    bool yes = false;
    bool no = false;
    bool close = false;
    // Yes and No need both a question as the message and yesNoShown, so the waiting and result
    // messages never offer them.
    if (question && yesNoShown) {
        yes = PictureButton(gui, kYes, "Yes", "green", 70);
        no = PictureButton(gui, kNo, "No", "red", 70);
    }
    if (confirmCloseShown) close = PictureButton(gui, kConfirmClose, "Close", "orange", 70);
    // The answers are acted on after the box is fully drawn, so its flags do not change halfway
    // through.
    if (yes) AcceptConfirm();
    if (no) RejectConfirm();
    if (close) CloseConfirm();
}

void SettingsUI::OnGui(engine::Gui& gui) {
    engine::PanelLook veil;
    veil.tint = {0, 0, 0, 0.5f};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, veil);
    DrawPanel(gui, kFrame, 170);
    Title(gui, {kFrame.x + 150, kFrame.y + 15, kFrame.width - 300, 140}, "Settings", 100);
    const bool close = IconButton(gui, kClose, "close");

    BodyText(gui, {kSoundLess.x, kSoundLess.y - 70, 820, 60}, "Sound", 50);
    BodyText(gui, {kMusicLess.x, kMusicLess.y - 70, 820, 60}, "Music", 50);
    // The bars fill the space between the minus and plus buttons, 40 pixels clear of each. The
    // music row takes its left edge and width from the sound row, so the two line up.
    const float barsX = kSoundLess.x + kSoundLess.width + 40;
    const float barsWidth = kSoundMore.x - 40 - barsX;
    Bars(gui, {barsX, kSoundLess.y + 10, barsWidth, kSoundLess.height - 20}, SoundBars());
    Bars(gui, {barsX, kMusicLess.y + 10, barsWidth, kMusicLess.height - 20}, MusicBars());
    // The button is drawn without a label and the sign laid over it, moved up 6 pixels and sized
    // to the button's height.
    const auto step = [&gui](Rect rect, std::string_view colour, std::string_view sign) {
        const bool clicked = RoundButton(gui, rect, colour, {});
        Title(gui, Moved(rect, 0, -6), sign, rect.height * 0.75f);  // a sign as bold as the buttons round it
        return clicked;
    };
    const bool soundLess = step(kSoundLess, "orange", "-");
    const bool soundMore = step(kSoundMore, "green", "+");
    const bool musicLess = step(kMusicLess, "orange", "-");
    const bool musicMore = step(kMusicMore, "green", "+");
    // One place, two buttons: log in while nobody is, log out once somebody is.
    const bool logIn = PictureButton(gui, kLogIn, logOutShown ? "Log Out" : "Log In", "blue", 64);
    const bool save = PictureButton(gui, kSave, "Save", "green", 64);
    const bool load = PictureButton(gui, kLoad, "Load", "orange", 64);
    const bool account = PictureButton(gui, kAccount, "Privacy & Account", "blue", 58);
    // The window's own buttons are still drawn under the box, but returning here drops their
    // clicks.
    if (confirmShown) {
        DrawConfirm(gui);
        return;
    }
    if (close) CloseSettings();
    if (soundLess) ReduceSound();
    if (soundMore) AddSound();
    if (musicLess) ReduceMusic();
    if (musicMore) AddMusic();
    if (logIn) logOutShown ? OnLogoutClick() : OnFacebookLoginClick();
    if (save) OnSaveGameClick();
    if (load) OnLoadGameClick();
    if (account) OnAccountClick();
}

// Creates the window once and leaves it inactive until something activates it. A MenuGui object
// has to be in the world already to be given the window; without one the window is still made, but
// no menu refers to it.
void AddAccountScreens(engine::World& world) {
    engine::Object& settings = world.Create("Settings");
    settings.Add<SettingsUI>();
    settings.SetActive(false);
    if (engine::Object* menuObject = world.FindByName("MenuGui")) {
        if (auto* menu = menuObject->Get<MenuGui>()) menu->SettingsWindow = engine::Ref<engine::Object>(&settings);
    }
    RegisterAccountTemplates(world);
}

}  // namespace Menu
