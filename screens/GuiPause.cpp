#include "screens/GuiPause.h"

#include "board/GameManager.h"
#include "engine/Engine.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;
using Status = board::GameManager::Status;

namespace {

bool Paused() {
    const board::GameManager* manager = board::GameManager::getInstance();
    return manager != nullptr && manager->GameStatus == Status::Paused;
}

}  // namespace

void GuiPause::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

void GuiPause::Resume() {
    PlayClick();
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->GameStatus = Status::Ready;
    GetObject().Destroy();
}

void GuiPause::Retry() {
    PlayClick();
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->OnPauseRetry();
    GetObject().Destroy();
}

void GuiPause::Exit() {
    if (IsExisting) return;
    IsExisting = true;
    PlayClick();
    Leave();
}

engine::Routine GuiPause::Leave() {
    co_await engine::Seconds(0.5);
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Kill();
    engine::Engine::Current().LoadScene("LevelMap");
}

void GuiPause::Update() {
    if (EscapeIsBack() && BackPressed()) Exit();
}

void GuiPause::OnGui(engine::Gui& gui) {
    if (!Paused()) return;
    engine::PanelLook veil;
    veil.tint = {0, 0, 0, 0.5f};
    gui.Box({0, 0, engine::kLogicalWidth, engine::kLogicalHeight}, veil);
    const Rect frame{kResume.x - 110, kResume.y - 150, kResume.width + 220,
                     kExit.y + kExit.height + 90 - kResume.y + 150};
    DrawPanel(gui, frame, 140);
    Title(gui, {frame.x + 40, frame.y + 15, frame.width - 80, 110}, "Paused", 92);
    const bool resume = PictureButton(gui, kResume, "Resume", "green", 84);
    const bool retry = PictureButton(gui, kRetry, "Retry", "orange", 84);
    const bool exit = PictureButton(gui, kExit, "Exit", "red", 84);
    if (resume) {
        Resume();
    } else if (retry) {
        Retry();
    } else if (exit) {
        Exit();
    }
}

}  // namespace Menu
