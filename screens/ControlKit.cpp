#include "screens/ControlKit.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace Kelvora {

namespace {

/// The last kit made, kept in the running engine; it reads as none once its scene is gone.
struct CurrentKit {
    engine::Ref<ControlKit> kit;
};

}  // namespace

ControlKit* ControlKit::current() {
    return engine::Engine::Current().Service<CurrentKit>().kit.Get();
}

void ControlKit::OnCreate() {
    engine::Engine::Current().Service<CurrentKit>().kit = *this;
    FitToWindow(engine::Engine::Current().GetPlatform().facts.screenWidth);
}

void ControlKit::FitToWindow(int windowPixelsWide) {
    // Touches come in logical pixels, whatever the window's own: a twenty-fifth of the logical width is the
    // same share of any screen, and the speed is carried over from the window's pixels to logical ones.
    MinimumSwipeDistance = static_cast<float>(engine::kLogicalWidth) / 25;
    if (windowPixelsWide > 0) {
        MinimumVelocity *= static_cast<float>(engine::kLogicalWidth) / static_cast<float>(windowPixelsWide);
    }
}

void ControlKit::Update() {
    engine::Engine& game = engine::Engine::Current();
    if (game.Input().KeyDown(engine::Key::Escape)) Raise(Actions::Escape);
    const std::vector<engine::Touch>& touches = game.Input().Touches();
    if (touches.size() != 1) return;
    const engine::Touch& touch = touches.front();
    const auto now = static_cast<float>(game.Time().FixedSeconds());
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (touch.OverUi()) cancelTap = true;
            swipeStartPosition = touch.position;
            tapStartTime = now;
            cancelSwipe = false;
            TouchPosition = touch.position;
            Raise(Actions::Touch);
            break;
        case engine::TouchPhase::Moved: {
            if (cancelSwipe) break;
            // Screen y grows downwards; a swipe up is a negative step on the screen.
            const engine::Vec2 step{touch.position.x - swipeStartPosition.x, swipeStartPosition.y - touch.position.y};
            const float distance = std::hypot(step.x, step.y);
            const float elapsed = now - tapStartTime;
            const float speed =
                elapsed > 0 ? distance / elapsed : distance / static_cast<float>(engine::Engine::kStepSeconds);
            if (speed > MinimumVelocity && distance > MinimumSwipeDistance) {
                if (std::abs(step.x) > std::abs(step.y)) {
                    Raise(step.x > 0 ? Actions::Right : Actions::Left);
                } else {
                    Raise(step.y > 0 ? Actions::Up : Actions::Down);
                }
                lastTapTime = -1;
                cancelSwipe = true;
            }
            break;
        }
        case engine::TouchPhase::Ended:
            if (!cancelSwipe && !cancelTap) {
                if (lastTapTime > now - DoubleTapDelay) {
                    lastTapTime = -1;
                    Raise(Actions::DoubleTap);
                } else {
                    lastTapTime = now;
                    Raise(Actions::Tap);
                }
            }
            cancelTap = false;
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

}  // namespace Kelvora
