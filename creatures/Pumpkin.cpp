/*
 * Bursts the block once, on a special hit. The hit sets a flag and starts a routine that swells
 * the block, hides it, makes the effect and resets its cell to code 1.
 */
#include "creatures/Pumpkin.h"

#include "creatures/Common.h"
#include "creatures/Motion.h"
#include "engine/Sprite.h"

namespace creatures {

void Pumpkin::OnBlockHit(board::GameManager& m, board::Fruit* hitter) {
    // Testing the flag here too keeps a repeated hit from playing the sound again.
    if (!IsSpecialHit(hitter) || bursting) return;
    Hit();
    m.PlaySound(m.sounds.BrickSound);
}

void Pumpkin::Hit() {
    // One burst: a second blast during the eleven frames finds it already going.
    if (bursting) return;
    bursting = true;
    HitEffect();
}

engine::Routine Pumpkin::HitEffect() {
    engine::Object& o = GetObject();
    co_await BurstSwell(*this, 10, 0.1f, 0.8f);
    if (auto* sprite = o.Get<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    const engine::Vec3 p = o.Position();
    board::GameManager* m = manager.Get();
    if (m != nullptr) {
        MakeEffect(*m, ExplosionEffect, {p.x, p.y, 0.7f});
        if (board::Level* level = m->getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    }
    o.Destroy();
}

}  // namespace creatures
