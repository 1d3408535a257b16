#include "screens/GuiHints.h"

#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Rect;

namespace {

constexpr float W = engine::kLogicalWidth;
constexpr float H = engine::kLogicalHeight;

}  // namespace

std::string GuiHints::PictureName(int levelNumber) {
    return "hints/hint" + std::to_string(levelNumber);
}

void GuiHints::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(kGuiDepth);
    GetObject().SetTag(kTag);
    const std::string name = PictureName(levels::LevelFactory::Get().CurrentLevel);
    const engine::Picture* picture = engine::Engine::Current().GetAssets().FindPicture(name);
    if (picture == nullptr || picture->sizePixels.x <= 0 || picture->sizePixels.y <= 0) {
        closed = true;
        GetObject().Destroy();
        return;
    }
    board = name;
    boardWidth = 0.6f * W;
    boardHeight = boardWidth * picture->sizePixels.y / picture->sizePixels.x;
    boardLeft = (W - boardWidth) / 2;
    boardTop = (H - 50 - boardHeight) / 2;
}

Rect GuiHints::CloseButton() const {
    return {boardLeft + 0.29f * boardWidth, boardTop + 0.8f * boardHeight, 0.38f * boardWidth, 0.14f * H};
}

void GuiHints::Close() {
    if (closed) return;
    closed = true;
    PlayClick();
    GetObject().Destroy();
}

void GuiHints::Update() {
    if (EscapeIsBack() && BackPressed()) Close();
}

void GuiHints::OnGui(engine::Gui& gui) {
    if (closed) return;
    const Rect screen{0, 0, W, H};
    if (!background.empty() && engine::Engine::Current().GetAssets().FindPicture(background) != nullptr) {
        gui.DrawTexture(screen, background);
    } else {
        // The veil also keeps presses off the board behind.
        engine::PanelLook veil;
        veil.tint = {0.05f, 0.03f, 0.02f, 0.6f};
        gui.Box(screen, veil);
    }
    // The card draws its own "Got it!" button over its lower edge; the press is taken over the whole rectangle
    // around it, so nothing is drawn here but the card.
    Picture(gui, BoardRect(), board, engine::ScaleMode::ScaleToFit);
    if (gui.InvisibleButton(CloseButton())) Close();
}

}  // namespace Menu
