#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "creatures/Creature.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace creatures {

/// A one-hit block that a black ghost leaves behind; only a juice or a jug bursts it.
class Pumpkin : public Creature {
public:
    std::string ExplosionEffect = "effect/crate-break";

    void Hit();

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;

private:
    engine::Routine HitEffect();

    bool bursting = false;
};

}  // namespace creatures
