#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "creatures/Motion.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace creatures {

/// What a black ghost shows: a resting sheet for each side and a picture for each way of flight.
struct BlackGhostLooks {
    engine::Material LeftSide;
    engine::Material RightSide;
    engine::Material MoveLeftMaterial;
    engine::Material MoveRightMaterial;
};

/// Roams the board in straight flights to any plain fruit, and now and then drops a pumpkin (or, the kind
/// that drops ghosts, a ghost) on the cell it left. Four hits remove it.
class BlackGhost : public Creature {
public:
    std::string DestroyEffect = "effect/ghost-poof";
    std::string GhostHitSound = "effects/ghost-hit";
    std::string GhostKillSound = "effects/ghost-kill";
    std::string MoveSound = "effects/ghost-move";
    std::string ItemDropSound = "effects/ghost-drop";
    BlackGhostLooks looks;
    /// Shown instead by the kind that drops ghosts.
    BlackGhostLooks dropperLooks;
    int health = 4;
    bool DropGhost = false;
    float uvAnimationTileX = 5;
    float uvAnimationTileY = 5;
    float framesPerSecond = 20;

    /// The flight timer, also called at the end of a flight.
    void RunAround();
    void OnHit();

    float MoveSpeed() const { return moveSpeed; }
    bool IsMoving() const { return isMoving; }

    void OnGhostHit(board::GameManager&) override { OnHit(); }
    void OnPlaced(const board::Placement& placement) override;

protected:
    std::optional<SheetFrame> Sheet() const override {
        // In flight it shows a flight picture, which is no sheet.
        if (isMoving) return std::nullopt;
        return SheetFrame{index, uvAnimationTileX, uvAnimationTileY};
    }
    void OnStart() override;
    void Update() override;

private:
    engine::Routine MoveToPosition();
    void Show(const engine::Material& material);
    const BlackGhostLooks& Looks() const { return DropGhost ? dropperLooks : looks; }
    void Drop(int oldColumn, int oldRow);

    float moveSpeed = 3;
    float index = 0;
    bool isMoving = false;
    int MovingDelay = 8;
    bool RightDirection = true;
};

}  // namespace creatures
