#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Menu {

/// Drags the main camera over a map laid out on the ground (x and z): arrow keys step it, one finger pulls
/// it, and a released drag glides on and slows down. Back leaves for the main menu.
class LevelMapMove : public engine::Component {
public:
    float MoveSpeed = 6;
    float AfterDragMoveSpeed = 8;
    float AfterDragMoveSteps = 10;
    static constexpr float kKeyStepUnits = 0.5f;

    bool IsLeaving() const { return isLevelLoading; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void MoveCamera(engine::Vec2 fingerPixels, float speed);
    engine::Routine Leave();

    engine::Vec2 lastStep;
    bool dragging = false;
    bool isLevelLoading = false;
};

}  // namespace Menu
