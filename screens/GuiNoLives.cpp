#include "screens/GuiNoLives.h"

#include "board/GameManager.h"
#include "engine/Engine.h"
#include "screens/Paint.h"

namespace Menu {

using engine::Rect;

void GuiNoLives::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
}

void GuiNoLives::Exit() {
    if (isExitClicked) return;
    isExitClicked = true;
    if (board::GameManager* manager = board::GameManager::getInstance()) {
        manager->PlayServiceSound(board::ServiceSound::Click);
    }
    Leave();
}

engine::Routine GuiNoLives::Leave() {
    co_await engine::Seconds(0.3);
    if (board::GameManager* manager = board::GameManager::getInstance()) manager->Kill();
    engine::Engine::Current().LoadScene("LevelMap");
}

void GuiNoLives::OnGui(engine::Gui& gui) {
    constexpr float W = engine::kLogicalWidth;
    constexpr float H = engine::kLogicalHeight;
    engine::PanelLook backdrop;
    backdrop.tint = {0.16f, 0.09f, 0.04f, 0.92f};
    gui.Box({0, 0, W, H}, backdrop);
    const Rect frame{90, 0.22f * H, W - 180, 0.50f * H};
    DrawPanel(gui, frame, 190);
    Title(gui, {frame.x + 40, frame.y + 30, frame.width - 80, 130}, "No Lives Left", 96);
    Picture(gui, {W / 2 - 150, frame.y + 270, 300, 300}, "ui/life", engine::ScaleMode::ScaleToFit);
    BodyText(gui, {frame.x + 80, frame.y + 600, frame.width - 160, 300},
             "Your hearts refill while you rest. Come back soon and play on!", 60);
    if (PictureButton(gui, kExit, "Map", "orange", 96)) Exit();
}

}  // namespace Menu
