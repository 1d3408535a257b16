#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

/// Easing curves: each maps 0 to 0 and 1 to 1; back and elastic overshoot on the way.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress at t in [0, 1] (t is clamped).
float Evaluate(Ease ease, float t);

struct TweenOptions {
    double seconds = 1;
    Ease ease = Ease::Linear;
    double delaySeconds = 0;
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

/// Tweens run on logic time after the components' updates of each frame and before its timers and routines, so
/// a routine whose wait is as long as a tween sees the tween ended. A tween reads its start value when its
/// delay is over, and belongs to an object: it stops, without completing, when that object is destroyed
/// or deactivated. Its completion is the code of the component that made the tween: it is not called
/// once that component is gone, and a routine it starts belongs to that component.
class TweenTable {
public:
    explicit TweenTable(const GameClock& clock) : clock(clock) {}

    /// Moves the object's local position (for an object at the root, its world position).
    TweenId MoveTo(Object& object, Vec3 to, TweenOptions options);
    TweenId ScaleTo(Object& object, Vec3 to, TweenOptions options);
    TweenId RotateTo(Object& object, float degrees, TweenOptions options);
    /// Any value reached through a getter and a setter, such as a panel's anchored position.
    TweenId Value(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                  TweenOptions options);
    TweenId Value(Ref<Object> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  TweenOptions options);
    TweenId Value(Ref<Object> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                  TweenOptions options);

    void Cancel(TweenId id);
    void CancelFor(SlotId object);
    bool IsRunning(TweenId id) const;
    bool AnyRunningFor(SlotId object) const;
    void RunFrame();
    std::size_t Count() const { return tweens.size(); }

private:
    struct Tween {
        TweenId id = 0;
        SlotId owner;
        std::function<Vec3()> get;
        std::function<void(Vec3)> set;
        Vec3 from;
        Vec3 to;
        double startSeconds = 0;
        double seconds = 0;
        Ease ease = Ease::Linear;
        bool started = false;
        bool cancelled = false;
        std::function<void()> onComplete;
        SlotId completionOwner;  // the component whose code made the tween; null: the engine's
    };
    TweenId Add(Ref<Object> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                TweenOptions options);

    const GameClock& clock;
    std::vector<Tween> tweens;
    TweenId nextId = 1;
};

}  // namespace engine
