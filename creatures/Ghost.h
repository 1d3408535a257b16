#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace creatures {

/// Hovers over a fruit, locking it, and hops to a free neighbour now and then, often several in a row.
/// Three hits bust it; each hit it survives makes it quicker and more worried.
class Ghost : public Creature {
public:
    std::string DestroyEffect = "effect/ghost-poof";
    std::string GhostHitSound = "effects/ghost-hit";
    std::string GhostKillSound = "effects/ghost-kill";
    int health = 3;
    float uvAnimationTileX = 7;
    float uvAnimationTileY = 3;
    float framesPerSecond = 20;
    /// Seconds left before the next blink.
    float blinkDelay = 4;

    /// The move timer, also called at the end of a move.
    void RunAround();
    void OnHit();

    float MoveSpeed() const { return moveSpeed; }
    float Frame() const { return index; }
    bool IsMoving() const { return isMoving; }

    void OnGhostHit(board::GameManager&) override { OnHit(); }

protected:
    std::optional<SheetFrame> Sheet() const override { return SheetFrame{index, uvAnimationTileX, uvAnimationTileY}; }
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveToPosition();

    float moveSpeed = 2;
    float index = 0;
    bool isMoving = false;
    int MovingDelay = 6;
};

}  // namespace creatures
