/*
 * Moves, scales and animates objects one frame at a time for the creatures' routines. A step first
 * compares the position with the cell and returns true if they match; otherwise it writes a new
 * position through Toward. Arrival is therefore reported on the call after the landing.
 * StraightFlight and ArcJump need From first, because their steps scale by the distances measured
 * there.
 */
#include "creatures/Motion.h"

#include <algorithm>
#include <cmath>

namespace creatures {

// Min and max return the target itself once the step would reach it, which is why the steps below
// can compare floats for equality: 2.9 toward 3 by 0.25 gives exactly 3.
float Toward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    if (value > target) return std::max(value - step, target);
    return value;
}

bool HopStep(engine::Object& object, int column, int row, float z, float step) {
    const engine::Vec3 p = object.Position();
    const float x = static_cast<float>(column);
    const float y = static_cast<float>(row);
    if (p.x == x && p.y == y) return true;
    object.SetPosition({Toward(p.x, x, step), Toward(p.y, y, step), z});
    return false;
}

StraightFlight StraightFlight::From(const engine::Object& object, int column, int row) {
    const engine::Vec3 p = object.Position();
    return {std::abs(p.x - static_cast<float>(column)), std::abs(p.y - static_cast<float>(row))};
}

bool StraightFlight::Step(engine::Object& object, int column, int row, float z, float speed, float frameSeconds) const {
    const engine::Vec3 p = object.Position();
    const float x = static_cast<float>(column);
    const float y = static_cast<float>(row);
    if (p.x == x && p.y == y) return true;
    const float step = speed * frameSeconds;
    // At speed 2 and 0.1 seconds a frame, a way of 3 by 4 cells moves 0.6 and 0.8, so both axes
    // land together after five frames.
    object.SetPosition({Toward(p.x, x, step * dx), Toward(p.y, y, step * dy), z});
    return false;
}

namespace {

float Length(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

ArcJump ArcJump::From(const engine::Object& object, int column, int row) {
    const engine::Vec3 p = object.Position();
    const float ox = p.x - static_cast<float>(column);
    const float oy = p.y - static_cast<float>(row);
    return {std::abs(ox) / 50, std::abs(oy) / 50, Length(ox, oy, p.z - kDepth)};
}

bool ArcJump::Step(engine::Object& object, int column, int row, float speed, float frameSeconds) const {
    const engine::Vec3 p = object.Position();
    const float x = static_cast<float>(column);
    const float y = static_cast<float>(row);
    if (p.x == x && p.y == y) return true;
    const float step = speed * frameSeconds;
    const engine::Vec3 next{Toward(p.x, x, step * xMoveSize), Toward(p.y, y, step * yMoveSize), kDepth};
    object.SetPosition(next);
    const float remaining = Length(next.x - x, next.y - y, 0);
    const float half = distance / 2;
    // With a distance of 4, the scale is 1 with 4 left to go, 3 with 2 left and 1 again with none
    // left.
    const float swell = half - std::abs(half - remaining) + 1;
    const engine::Vec3 s = object.LocalScale();
    object.SetLocalScale({swell, swell, s.z});
    return false;
}

engine::Routine HitPulse(engine::Component& creature, int frames, float amount) {
    for (int frame = 0; frame < 2 * frames; ++frame) {
        engine::Object& object = creature.GetObject();
        const engine::Vec3 s = object.LocalScale();
        // With frames at 5, passes 0 to 4 add the amount and passes 5 to 9 take it off again.
        const float size = s.x + (frame < frames ? amount : -amount);
        object.SetLocalScale({size, size, s.z});
        co_await engine::NextFrame();
    }
}

engine::Routine BurstSwell(engine::Component& creature, int frames, float amount, float z) {
    for (int frame = 0; frame < frames; ++frame) {
        engine::Object& object = creature.GetObject();
        const engine::Vec3 s = object.LocalScale();
        object.SetLocalScale({s.x + amount, s.y + amount, z});
        co_await engine::NextFrame();
    }
}

int FrameTable::At(float counter) const {
    // The clamp below needs at least one entry; with nine entries, counters of 8.7 and 12 both
    // give entry 8.
    if (frames.empty()) return 0;
    const int i = std::clamp(static_cast<int>(counter), 0, Length() - 1);
    return frames[static_cast<std::size_t>(i)];
}

void ShowSheetFrame(engine::Object& object, float index, float columns, float rows) {
    if (auto* sprite = object.Get<engine::SpriteRenderer>()) {
        sprite->material.ShowSheetFrame(static_cast<int>(index), static_cast<int>(columns), static_cast<int>(rows));
    }
}

}  // namespace creatures
