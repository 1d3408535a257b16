#pragma once

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Menu {

/// The notice that the player has no lives left: one button back to the level map.
class GuiNoLives : public engine::Component {
public:
    static constexpr int kGuiDepth = 9;
    static constexpr engine::Rect kExit{0.29f * engine::kLogicalWidth, 0.78f * engine::kLogicalHeight,
                                        0.41f * engine::kLogicalWidth, 0.16f * engine::kLogicalHeight};

    /// Leaves for the level map, once.
    void Exit();
    bool IsLeaving() const { return isExitClicked; }

protected:
    void OnCreate() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Leave();

    bool isExitClicked = false;
};

}  // namespace Menu
