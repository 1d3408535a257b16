#pragma once
// The movement that creatures share, written once: the hop from cell to cell, the straight flight, the arc
// jump, the hit pulse and burst swell, and the sheet animation. Each is a step that a creature's own routine calls once
// a frame, so that the creature keeps its speed (which hits may change mid-move) and its own arrival rules.

#include <span>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace creatures {

/// `value` moved toward `target` by at most `step`, never past it.
float Toward(float value, float target, float step);

/// The world position of a cell at a depth.
inline engine::Vec3 CellPosition(int column, int row, float z) {
    return {static_cast<float>(column), static_cast<float>(row), z};
}

/// One frame of a hop toward (column, row): y and x each move by at most `step`, the depth is set to `z`.
/// Returns true, writing nothing, when the object already stood on the cell as the frame began.
bool HopStep(engine::Object& object, int column, int row, float z, float step);

/// A flight in a straight line whose axes arrive together: each axis covers its share of the way at
/// `speed` × its distance per second, so every flight lasts 1 / speed seconds whatever its length.
struct StraightFlight {
    float dx = 0;
    float dy = 0;
    /// Measures the way from where the object stands to the cell.
    static StraightFlight From(const engine::Object& object, int column, int row);
    /// One frame; true, writing nothing, when the object already stood on the cell.
    bool Step(engine::Object& object, int column, int row, float z, float speed, float frameSeconds) const;
};

/// A jump along an arc: straight over the board while the scale swells to its greatest halfway and returns
/// to 1 on landing, so the jumper seems to rise toward the viewer. Lasts 50 / speed seconds.
struct ArcJump {
    static constexpr float kDepth = 0.64f;
    float xMoveSize = 0;
    float yMoveSize = 0;
    float distance = 0;
    static ArcJump From(const engine::Object& object, int column, int row);
    /// One frame; true, writing nothing, when the object already stood on the cell (a web made on its own cell
    /// lands on its first step).
    bool Step(engine::Object& object, int column, int row, float speed, float frameSeconds) const;
};

/// The pulse of a creature that took a hit: `frames` frames swelling by `amount` a frame and as many
/// shrinking back, x and y both following the x scale. A routine of `creature`'s, so it stops with it.
engine::Routine HitPulse(engine::Component& creature, int frames, float amount);

/// The swell of a creature that bursts: `frames` frames growing by `amount` a frame at depth `z`, for the
/// creature's own routine to await before it goes.
engine::Routine BurstSwell(engine::Component& creature, int frames, float amount, float z);

/// A frame table walked by a counter at a rate: entry ⌊counter⌋ is the sheet frame to show.
struct FrameTable {
    std::span<const int> frames;
    int Length() const { return static_cast<int>(frames.size()); }
    /// The frame at the counter, held at the last entry past the end.
    int At(float counter) const;
};

/// Shows frame ⌊index⌋ of a sheet of columns × rows on the object's sprite, if it has one.
void ShowSheetFrame(engine::Object& object, float index, float columns, float rows);

}  // namespace creatures
