#include "screens/LevelMapMove.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "screens/Sounds.h"

namespace Menu {

namespace {

engine::Engine& E() {
    return engine::Engine::Current();
}

void StepCamera(engine::Vec3 by) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Object& o = camera->GetObject();
        const engine::Vec3 p = o.Position();
        o.SetPosition({p.x + by.x, p.y + by.y, p.z + by.z});
    }
}

// A part of the glide's step that has shrunk below a pixel stops.
float Shrunk(float part, float steps) {
    const float next = part - part / steps;
    return std::abs(next) < 1 ? 0 : next;
}

}  // namespace

void LevelMapMove::OnCreate() {
    MakeScreen();
}

void LevelMapMove::MoveCamera(engine::Vec2 fingerPixels, float speed) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    // The higher the camera, the more ground a pixel covers; the ground follows the finger.
    const float scale = speed * E().Time().FrameSeconds() * -0.01f * std::abs(camera->GetObject().Position().y);
    StepCamera({fingerPixels.x * scale, 0, fingerPixels.y * scale});
}

void LevelMapMove::Update() {
    const engine::InputState& input = E().Input();
    if (input.KeyHeld(engine::Key::Left)) StepCamera({-kKeyStepUnits, 0, 0});
    if (input.KeyHeld(engine::Key::Right)) StepCamera({kKeyStepUnits, 0, 0});
    if (input.KeyHeld(engine::Key::Up)) StepCamera({0, 0, kKeyStepUnits});
    if (input.KeyHeld(engine::Key::Down)) StepCamera({0, 0, -kKeyStepUnits});

    const auto& touches = input.Touches();
    if (touches.size() == 1 && touches.front().phase == engine::TouchPhase::Moved) {
        dragging = true;
        // The screen's y grows downwards; the step is taken y-up, so a finger going up moves along +z.
        const engine::Vec2 delta = touches.front().deltaPosition;
        lastStep = {delta.x, -delta.y};
        MoveCamera(lastStep, MoveSpeed);
    } else if (touches.empty() || touches.front().phase == engine::TouchPhase::Ended) {
        dragging = false;
    }
    if (!dragging && lastStep.x != 0 && lastStep.y != 0) {
        lastStep = {Shrunk(lastStep.x, AfterDragMoveSteps), Shrunk(lastStep.y, AfterDragMoveSteps)};
        MoveCamera(lastStep, AfterDragMoveSpeed);
    }

    if (E().GetPlatform().facts.platform == engine::PlatformKind::Android && BackPressed() && !isLevelLoading) {
        isLevelLoading = true;
        PlayClick();
        Leave();
    }
}

engine::Routine LevelMapMove::Leave() {
    co_await engine::Seconds(0.5);
    E().LoadScene("LevelMenu");
}

}  // namespace Menu
