/*
 * Shows a lost level's dialog and carries out the player's choice to retry, pay to skip or go back
 * to the map. OnCreate picks title, sound and music from the game's status and starts Drop, which
 * moves the board and then the button panel. The rectangle methods derive from boardRect,
 * buttonsPositionY and SkipOffered, so drawing and presses follow the animation without stored
 * copies; the confirmation's are fixed to the screen. OnGui gathers the presses and passes them on
 * after drawing. Skipping and leaving both finish in Exit, whose Leave routine lifts the board
 * away before the map loads.
 */
#include "screens/GuiMissionFailed.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/BoardHooks.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "levels/LevelFactory.h"
#include "meta/Achievements.h"
#include "meta/SessionManager.h"
#include "meta/SoundManager.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;
using levels::LevelFactory;
using Status = board::GameManager::Status;

namespace {

constexpr double kTick = 0.01;
constexpr float W = engine::kLogicalWidth;
constexpr float H = engine::kLogicalHeight;

// Does nothing when there is no sound manager or no clip of that name, leaving the music as it
// was.
void PlayMusicClip(std::string_view name) {
    meta::SoundManager* sound = meta::SoundManager::current();
    const engine::Clip* clip = engine::Engine::Current().GetAssets().FindClip(name);
    if (sound && clip) sound->PlayMusic(clip->id);
}

}  // namespace

void GuiMissionFailed::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(5);
    board::GameManager* manager = board::GameManager::getInstance();
    // Without a manager the dialog falls back to the plain failure texts and sounds.
    const Status status = manager ? manager->GameStatus : Status::Failed;
    if (manager && manager->getLevel()) levelNumber = manager->getLevel()->getLevel();
    meta::SoundManager* sound = meta::SoundManager::current();
    if (status == Status::TimeUp) {
        title = "Time Up!";
        if (sound) sound->PlaySound(sound->HumanTimeUpSound);
        PlayMusicClip("music/time-up");
    } else if (status == Status::OutOfMoves) {
        title = "Out of Moves!";
        if (sound) sound->PlaySound(sound->HumanOutOfMovesSound);
        PlayMusicClip("music/out-of-moves");
    } else {
        title = "Mission Failed";
        if (sound) sound->PlaySound(sound->HumanMissionFailedSound);
        PlayMusicClip("music/out-of-moves");
    }
    // Used by Leave as a distance per tick; the fall in Drop has its own speed.
    dropSpeed = 0.1f * H;
    float w = 0.9f * W;
    float h = w / kBoardAspect;
    // On a screen where nine tenths of the width would make the board too tall, the height is
    // capped and the width recomputed from it, which keeps the picture's shape.
    if (h > 0.45f * H) {
        h = 0.45f * H;
        w = h * kBoardAspect;
    }
    // Starts exactly one board height up, just out of sight.
    boardRect = {(W - w) / 2, -h, w, h};
    // Keeps the panel's top behind the board until Drop slides it down.
    buttonsPositionY = 0.3f * h;
    Drop();
    if (meta::Achievements* achievements = meta::Achievements::getInstance()) achievements->OnLevelFailed(levelNumber);
    // Fails count towards the session's tally only at the furthest level; a win there sets it back
    // to zero in GuiLevelComplete.
    if (levelNumber == LevelFactory::Get().lastUnlockedLevel) {
        if (meta::SessionManager* session = meta::SessionManager::current()) ++session->LastLevelFails;
    }
}

// With the furthest level at 12, losing 12 offers the skip and losing a replay of 8 does not. The
// answer is worked out on each call, so it changes as soon as ConfirmSkip raises the furthest
// level, and the layout built on it changes too.
bool GuiMissionFailed::SkipOffered() const {
    const int frontier = LevelFactory::Get().lastUnlockedLevel;
    return frontier < LevelFactory::MaxLevels && frontier <= levelNumber;
}

Rect GuiMissionFailed::ButtonPanel() const {
    const Rect& b = boardRect;
    // The height differs by 0.25 of the board, the same distance the map button moves when the
    // skip button is absent.
    return {b.x + 0.25f * b.width, b.y + buttonsPositionY, 0.5f * b.width, (SkipOffered() ? 0.8f : 0.55f) * b.height};
}

Rect GuiMissionFailed::PanelFrame() const {
    // The buttons take their presses where the panel's picture would show them, out to its very edges; the
    // wood is drawn that much wider and deeper, centred on the board, so that each sits on the cream card.
    constexpr float kBorder = 44;
    const Rect panel = ButtonPanel();
    const float centre = boardRect.x + boardRect.width / 2;
    float halfWidth = panel.width / 2;
    float bottom = panel.y + panel.height;
    // Without a skip, the map button is listed twice, which changes nothing in a maximum. On a
    // board 1000 wide the retry button decides the width: its right edge is 250 from the centre,
    // so the half width becomes 294 and the frame 588.
    for (const Rect button : {RetryButton(), SkipOffered() ? SkipButton() : ExitButton(), ExitButton()}) {
        halfWidth = std::max({halfWidth, centre - button.x + kBorder, button.x + button.width - centre + kBorder});
        bottom = std::max(bottom, button.y + button.height + kBorder);
    }
    return {centre - halfWidth, panel.y, 2 * halfWidth, bottom - panel.y};
}

Rect GuiMissionFailed::RetryButton() const {
    const Rect& b = boardRect;
    return {b.x + 0.27f * b.width, b.y + buttonsPositionY + 0.09f * b.height, 0.48f * b.width, 0.2f * b.height};
}

Rect GuiMissionFailed::SkipButton() const {
    const Rect& b = boardRect;
    return {b.x + 0.27f * b.width, b.y + buttonsPositionY + 0.35f * b.height, 0.44f * b.width, 0.2f * b.height};
}

Rect GuiMissionFailed::ExitButton() const {
    const Rect& b = boardRect;
    // The map button takes over the skip button's place when no skip is offered, so no gap is
    // left.
    const float top = SkipOffered() ? 0.6f : 0.35f;
    return {b.x + 0.27f * b.width, b.y + buttonsPositionY + top * b.height, 0.44f * b.width, 0.2f * b.height};
}

// Centred on the screen and independent of boardRect, so it stays put when the board moves.
Rect GuiMissionFailed::ConfirmRect() const {
    const float cw = 0.8f * W;
    const float ch = cw / kConfirmAspect;
    return {0.1f * W, (H - ch) / 2, cw, ch};
}

Rect GuiMissionFailed::ConfirmButton() const {
    const Rect c = ConfirmRect();
    return {c.x + 0.24f * c.width, c.y + 0.52f * c.height, 0.55f * c.width, 0.38f * c.height};
}

Rect GuiMissionFailed::ConfirmCloseButton() const {
    const Rect c = ConfirmRect();
    return {c.x + 0.85f * c.width, c.y, 0.15f * c.width, 0.15f * c.height};
}

engine::Routine GuiMissionFailed::Drop() {
    const float frameSeconds = engine::Engine::Current().Time().FrameSeconds();
    while (boardRect.y < 0) {
        co_await engine::Seconds(kTick);
        // Capped at exactly 0 because OnGui draws the buttons only while the board's top equals 0.
        // At 60 frames a second a step is 25 units.
        boardRect.y = std::min(0.0f, boardRect.y + 1500 * frameSeconds);
    }
    // An interstitial that has not loaded is passed over; the dialog goes on either way.
    const board::AdHooks& ads = board::Hooks().ads;
    // Both hooks are tested for being set before either is called, so this condition's order must
    // be kept.
    if (ads.InterstitialReady && ads.ShowInterstitial && ads.InterstitialReady() &&
        LevelFactory::Get().getLastLockedLevel() >= board::Hooks().RemoteInt("interstitial-start-level", 0)) {
        ads.ShowInterstitial();
    }
    PlayBoardDrop();
    // The panel stops with its top 5% of the board's height behind the board, so the two look
    // joined.
    const float landed = 0.95f * boardRect.height;
    while (buttonsPositionY < landed) {
        co_await engine::Seconds(kTick);
        buttonsPositionY = std::min(landed, buttonsPositionY + 1500 * frameSeconds);
    }
}

void GuiMissionFailed::Retry() {
    PlayClick();
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Retry();
    GetObject().Destroy();
}

// Opens the confirmation whatever the ruby count; the price is checked in ConfirmSkip.
void GuiMissionFailed::OpenSkip() {
    PlayClick();
    if (LevelFactory::Get().lastUnlockedLevel < LevelFactory::MaxLevels) isSkipActive = true;
}

void GuiMissionFailed::ConfirmSkip() {
    LevelFactory& progress = LevelFactory::Get();
    // With too few rubies the press does nothing and the confirmation stays open; with exactly the
    // price it goes through and leaves zero. The flag prevents a second charge, since the
    // confirmation is still drawn while the board leaves.
    if (progress.RubyCount < kSkipRubies || isSkipClicked) return;
    isSkipClicked = true;
    progress.RubyCount -= kSkipRubies;
    ++progress.lastUnlockedLevel;
    engine::Preferences& prefs = engine::Engine::Current().Prefs();
    // The new level and the reduced rubies are both set before the one Save, so they are written
    // together.
    prefs.SetInt("levels", progress.lastUnlockedLevel);
    prefs.SetInt("ruby", progress.RubyCount);
    prefs.Save();
    spdlog::info("Level {} skipped", levelNumber);
    // Exit also supplies the click sound, which is why none is played here.
    Exit();
}

// Shared by the map button, the back key and a paid skip. The flag keeps a second press from
// starting another Leave.
void GuiMissionFailed::Exit() {
    if (isExitClicked) return;
    isExitClicked = true;
    PlayClick();
    Leave();
}

engine::Routine GuiMissionFailed::Leave() {
    while (boardRect.y > -boardRect.height) {
        co_await engine::Seconds(kTick);
        // A fixed tenth of the screen's height per tick, not scaled by frame time. The board is at
        // most 0.45 of the screen high, so it is gone within five steps.
        boardRect.y -= dropSpeed;
    }
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Kill();
    engine::Engine::Current().LoadScene("LevelMap");
}

void GuiMissionFailed::Update() {
    if (EscapeIsBack() && BackPressed()) Exit();
}

void GuiMissionFailed::OnGui(engine::Gui& gui) {
    // While an object tagged as the shop exists, the dialog draws nothing and its buttons take no
    // presses.
    if (engine::Engine::Current().Objects().CountWithTag("shop") > 0) return;
    const Rect& b = boardRect;
    // The veil darkens as the board falls, from 0 at one board height up to 1 when landed. The
    // test avoids dividing by a height of zero.
    DrawVeil(gui, b.height > 0 ? 1 + b.y / b.height : 1);
    const bool skip = SkipOffered();
    // Presses are noted here and handled at the end, so a handler cannot change isSkipActive or
    // the layout in the middle of drawing.
    bool retry = false, skipClicked = false, exit = false;
    if (b.y == 0) {
        // The panel slides out from under the board: drawn first, its buttons where they take presses.
        DrawWoodenPanel(gui, PanelFrame(), 0);
        // With the confirmation open the three buttons are left out, so a press on it cannot also
        // reach them.
        if (!isSkipActive) {
            retry = PictureButton(gui, RetryButton(), "Retry", "green", 64);
            if (skip) skipClicked = PictureButton(gui, SkipButton(), "Skip", "blue", 60);
            exit = PictureButton(gui, ExitButton(), "Map", "orange", 60);
        }
    }
    DrawPanel(gui, b, 0.3f * b.height);
    Title(gui, {b.x + 40, b.y + 0.05f * b.height, b.width - 80, 0.2f * b.height}, title, 100);
    BodyText(gui, Inset(b, 90, 0.4f * b.height, 90, 0.12f * b.height),
             "Level " + std::to_string(levelNumber) + " is not done yet. Try again?", 56);

    bool confirm = false, close = false;
    if (isSkipActive) {
        engine::PanelLook gray;
        gray.tint = {0, 0, 0, 0.4f};
        gui.Box({0, 0, W, H}, gray);
        const Rect c = ConfirmRect();
        DrawPanel(gui, c, 0.18f * c.height);
        Title(gui, {c.x + 40, c.y + 0.03f * c.height, c.width - 80, 0.13f * c.height}, "Skip Level?", 84);
        BodyText(gui, {c.x + 80, c.y + 0.22f * c.height, c.width - 160, 0.26f * c.height},
                 "Skip this level for " + std::to_string(kSkipRubies) + " rubies? You have " +
                     std::to_string(LevelFactory::Get().RubyCount) + ".",
                 52);
        confirm = PictureButton(gui, ConfirmButton(), "Skip", "green", 72);
        close = IconButton(gui, ConfirmCloseButton(), "close");
    }
    if (retry) Retry();
    if (skipClicked) OpenSkip();
    if (exit) Exit();
    if (confirm) ConfirmSkip();
    if (close) {
        PlayClick();
        // Closing the confirmation spends nothing and brings the three buttons back on the next
        // pass.
        isSkipActive = false;
    }
}

}  // namespace Menu
