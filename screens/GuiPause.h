#pragma once

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Menu {

/// The pause dialog over a paused level: resume, retry and exit. It draws and takes clicks only while the
/// board is paused.
class GuiPause : public engine::Component {
public:
    static constexpr int kGuiDepth = 10;

    // Fractions of the screen: the three buttons are drawn exactly where they take presses.
    static constexpr engine::Rect kResume{0.28f * engine::kLogicalWidth, 0.10f * engine::kLogicalHeight,
                                          0.45f * engine::kLogicalWidth, 0.14f * engine::kLogicalHeight};
    static constexpr engine::Rect kRetry{kResume.x, 0.29f * engine::kLogicalHeight, kResume.width, kResume.height};
    static constexpr engine::Rect kExit{kResume.x, 0.48f * engine::kLogicalHeight, kResume.width, kResume.height};

    void Resume();
    void Retry();
    void Exit();

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Leave();

    bool IsExisting = false;
};

}  // namespace Menu
