#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"

namespace Menu {

/// The level's hint picture, shown after its objectives and before its board is built. It carries the
/// objectives' tag, so the board controller waits while it is open. A level with no picture under its name
/// shows nothing: the dialog goes at once.
class GuiHints : public engine::Component {
public:
    static constexpr int kGuiDepth = 11;
    static constexpr const char* kTag = "Objectives";

    /// The picture of a level's hint, "hints/hint" and the number.
    static std::string PictureName(int levelNumber);

    engine::Rect BoardRect() const { return {boardLeft, boardTop, boardWidth, boardHeight}; }
    engine::Rect CloseButton() const;
    void Close();

    /// Stretched over the screen behind the picture; with none, a dark veil.
    std::string background;

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    std::string board;
    float boardWidth = 0;
    float boardHeight = 0;
    float boardLeft = 0;
    float boardTop = 0;
    bool closed = false;
};

}  // namespace Menu
