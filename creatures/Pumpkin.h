#pragma once

#include <string>

#include "board/GameManager.h"
#include "board/HitRule.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace creatures {

/// A one-hit block that a black ghost leaves behind; only a juice or a jug bursts it.
class Pumpkin : public board::HitRule {
public:
    std::string ExplosionEffect = "effect/crate-break";
    int column = 0;
    int row = 0;

    void Hit();
    bool Bursting() const { return bursting; }

    void OnBlockHit(board::GameManager& manager, board::Fruit* hitter) override;
    void OnPlaced(const board::Placement& placement) override;

protected:
    void OnCreate() override;

private:
    engine::Routine HitEffect();

    engine::Ref<board::GameManager> manager;
    bool bursting = false;
};

}  // namespace creatures
