#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace creatures {

/// Hovers over a fruit, rocking, and on her timer flies to any fruit on the board, spoiling the cell she
/// leaves with a brick (the angry witch sometimes with ice instead). Three hits remove her.
class Witch : public Creature {
public:
    engine::Material LeftSide;
    engine::Material RightSide;
    /// Shown instead by the angry witch.
    engine::Material AngryLeftSide;
    engine::Material AngryRightSide;
    std::string DestroyEffect = "effect/ghost-poof";
    std::string WitchHitSound = "effects/witch-hit";
    std::string WitchKillSound = "effects/witch-kill";
    std::string DropItemSound = "effects/witch-drop";
    bool IsAngry = false;
    int health = 3;

    /// The flight timer.
    void Fly();
    void OnHit();

    void OnGhostHit(board::GameManager&) override { OnHit(); }
    void OnPlaced(const board::Placement& placement) override;

protected:
    void OnStart() override;

private:
    engine::Routine MoveToPosition();
    engine::Routine FloatWitch();
    void Spoil(int oldColumn, int oldRow, int spoil);
    void Show(const engine::Material& material);

    float moveSpeed = 2;
};

}  // namespace creatures
