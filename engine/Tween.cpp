/*
 * Moves values to a target over logic time through get and set callbacks, shaped by easing curves.
 * The starters for objects, floats and Vec2 wrap their accessors as Vec3 ones and go through Add;
 * RunFrame reads the start value once, when the delay is over, and from then on writes an eased
 * mix. Finished, cancelled and orphaned tweens share one flag and are erased after the loop. Only
 * a tween that reaches its target runs its completion callback.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, since n is d squared. At t = 1 / d the first gives 1, and
// the second, shifted by 1.5 / d, gives 0.25 + 0.75 = 1 as well. Changing one constant alone opens
// a jump between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula misses 1 slightly at its end: at t = 1 the sine is 0.5, which gives 1 + 0.5 /
    // 1024. InOutElastic needs the exact 0 here too, for its halves to meet at 0.5.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's arithmetic does near them.
    if (t == 0) return 0;
    // OutExpo, for one, would stop at 1 - 1 / 1024 without this.
    if (t == 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The InOut curves use the In shape at double speed for the first half and its mirror
            // for the second: here 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            // Passes the target and comes back: t = 0.5 already gives about 1.088. Setters
            // therefore receive values outside the range between start and target.
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // An In curve is its Out curve turned half round, so both share one helper and stay
            // symmetric.
            return 1 - OutElastic(1 - t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators above, which then eases linearly.
    return t;
}

TweenId TweenTable::Add(Ref<Object> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                        TweenOptions options) {
    Tween tween;
    tween.id = nextId++;
    tween.owner = owner.Slot();
    tween.get = std::move(get);
    tween.set = std::move(set);
    tween.to = to;
    // A negative delay counts as none. The start value is not read here, so a delayed tween starts
    // from wherever the value is when the delay ends.
    tween.startSeconds = clock.FixedSeconds() + std::max(0.0, options.delaySeconds);
    tween.seconds = options.seconds;
    tween.ease = options.ease;
    tween.onComplete = std::move(options.onComplete);
    // Whoever is the ambient owner now is remembered, as it may be a different one, or none, when
    // the tween completes.
    tween.completionOwner = detail::Scheduler().AmbientOwner();
    tweens.push_back(std::move(tween));
    return tweens.back().id;
}

TweenId TweenTable::MoveTo(Object& object, Vec3 to, TweenOptions options) {
    // The callbacks hold a Ref rather than the reference, and test it on each call, because the
    // object may be destroyed while the tween is still in the table.
    Ref<Object> ref(object);
    return Add(
        ref, [ref] { return ref ? ref->LocalPosition() : Vec3{}; },
        [ref](Vec3 v) {
            if (ref) ref->SetLocalPosition(v);
        },
        to, std::move(options));
}

TweenId TweenTable::ScaleTo(Object& object, Vec3 to, TweenOptions options) {
    Ref<Object> ref(object);
    return Add(
        ref, [ref] { return ref ? ref->LocalScale() : Vec3{}; },
        [ref](Vec3 v) {
            if (ref) ref->SetLocalScale(v);
        },
        to, std::move(options));
}

TweenId TweenTable::RotateTo(Object& object, float degrees, TweenOptions options) {
    Ref<Object> ref(object);
    return Add(
        ref, [ref] { return Vec3{ref ? ref->LocalRotation() : 0, 0, 0}; },
        [ref](Vec3 v) {
            if (ref) ref->SetLocalRotation(v.x);
        },
        {degrees, 0, 0}, std::move(options));
}

TweenId TweenTable::Value(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                          TweenOptions options) {
    // The number travels in x; y and z stay 0 at both ends, so mixing them has no effect.
    return Add(
        owner, [get = std::move(get)] { return Vec3{get(), 0, 0}; }, [set = std::move(set)](Vec3 v) { set(v.x); },
        {to, 0, 0}, std::move(options));
}

TweenId TweenTable::Value(Ref<Object> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                          TweenOptions options) {
    return Add(
        owner,
        [get = std::move(get)] {
            Vec2 v = get();
            return Vec3{v.x, v.y, 0};
        },
        [set = std::move(set)](Vec3 v) { set({v.x, v.y}); }, {to.x, to.y, 0}, std::move(options));
}

TweenId TweenTable::Value(Ref<Object> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                          TweenOptions options) {
    return Add(owner, std::move(get), std::move(set), to, std::move(options));
}

void TweenTable::Cancel(TweenId id) {
    for (Tween& t : tweens) {
        // The value stays where the last frame left it: cancelling neither jumps to the target nor
        // calls onComplete.
        if (t.id == id) t.cancelled = true;
    }
}

void TweenTable::CancelFor(SlotId object) {
    for (Tween& t : tweens) {
        if (t.owner == object) t.cancelled = true;
    }
}

bool TweenTable::IsRunning(TweenId id) const {
    // A tween still waiting out its delay counts as running too.
    return std::any_of(tweens.begin(), tweens.end(), [&](const Tween& t) { return t.id == id && !t.cancelled; });
}

bool TweenTable::AnyRunningFor(SlotId object) const {
    return std::any_of(tweens.begin(), tweens.end(), [&](const Tween& t) { return t.owner == object && !t.cancelled; });
}

void TweenTable::RunFrame() {
    const double now = clock.FixedSeconds();
    // Tweens added by a callback during the loop lie beyond this count and first run next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens[i].cancelled) continue;
        // A null owner means the tween is tied to no object and runs until it completes or is
        // cancelled.
        if (!tweens[i].owner.IsNull() && detail::ResolveObject(tweens[i].owner) == nullptr) {
            tweens[i].cancelled = true;
            continue;
        }
        if (now + 1e-9 < tweens[i].startSeconds) continue;
        if (!tweens[i].started) {
            tweens[i].started = true;
            tweens[i].from = tweens[i].get();
        }
        const double elapsed = now - tweens[i].startSeconds;
        // A duration of zero or less goes straight to the target, which also avoids the division.
        // For a 0.5 s tween, 15 frames after its start t is 0.5, and OutQuad then gives 0.75.
        const float t = tweens[i].seconds <= 0 ? 1.0f : static_cast<float>(elapsed / tweens[i].seconds);
        if (t >= 1.0f - 1e-6f) {
            // Writes the target itself rather than a mix, so no rounding is left in the final
            // value.
            tweens[i].set(tweens[i].to);
            // Set before the completion callback, so IsRunning already answers false inside it.
            tweens[i].cancelled = true;
            // A completion callback may start tweens; take it out first.
            std::function<void()> done = std::move(tweens[i].onComplete);
            const SlotId owner = tweens[i].completionOwner;
            if (!done || (!owner.IsNull() && detail::ResolveComponent(owner) == nullptr)) continue;
            // Has to be a named local, so that it lasts until done returns.
            RoutineScheduler::OwnerScope scope(detail::Scheduler(), owner);
            done();
            continue;
        }
        const float k = Evaluate(tweens[i].ease, t);
        const Vec3 from = tweens[i].from;
        const Vec3 to = tweens[i].to;
        tweens[i].set({Lerp(from.x, to.x, k), Lerp(from.y, to.y, k), Lerp(from.z, to.z, k)});
    }
    std::erase_if(tweens, [](const Tween& t) { return t.cancelled; });
}

}  // namespace engine
