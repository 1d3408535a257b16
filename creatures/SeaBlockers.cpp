/*
 * Runs the sea creatures that hold a cell until they are broken. Hits arrive through OnBlockHit,
 * which filters them by hitter or state and passes them to the creature's own hit method, where
 * health or a flag decides between damage and the end. At the end the cell's code goes back to 1
 * and the object is destroyed. Clam and Coral also run timers in Update, which stand still while
 * the board does not allow moves.
 */
#include "creatures/SeaBlockers.h"

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"

namespace creatures {

namespace {

void Bury(board::GameManager& m, int column, int row, engine::Object& object) {
    if (board::Level* level = m.getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    object.Destroy();
}

}  // namespace

// Clam.

void Clam::OnCreate() {
    Creature::OnCreate();
    Delay = static_cast<float>(RandomIn(0, 5));
}

void Clam::OnStart() {
    ShowSheet();
}

void Clam::Update() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || !m->allowMove) return;
    // The sheet holds one run of frames per health: index goes from 5 to 32 with two health and
    // from 38 to 65 with one.
    const float b = health == 2 ? 5.0f : 38.0f;
    // Worked out before the delay check, so it stays right during a pause. With two health the
    // clam is shut while index lies between 18 and 23; its starting index of 19 makes it begin
    // shut.
    IsOpen = !(index > b + 13 && index < b + 18);
    if (Delay > 0) {
        Delay -= FrameSeconds();
        return;
    }
    index += FrameSeconds() * framesPerSecond;
    if (index > b + 27) index = b;
    const int frame = static_cast<int>(index);
    // With two health, the clam rests three seconds from frame 5, open, and five seconds from
    // frame 19, shut. Adding 1 steps index off the frame that set the pause, which could otherwise
    // start again as soon as it ended.
    if (frame == static_cast<int>(b)) {
        Delay = 3;
        index += 1;
    } else if (frame == static_cast<int>(b) + 14) {
        Delay = 5;
        index += 1;
    }
    ShowSheet();
}

void Clam::OnBlockHit(board::GameManager&, board::Fruit* hitter) {
    if (IsSpecialHit(hitter)) OnHit();
}

void Clam::OnHit() {
    board::GameManager* m = manager.Get();
    if (IsDestroyed || !IsOpen || m == nullptr) return;
    m->PlaySound(HitSound, 1);
    if (health < 2) {
        IsDestroyed = true;
        HitEffect();
        return;
    }
    MakeEffect(*m, DustEffect, GetObject().Position());
    Delay = 0;
    health -= 1;
    // Index 34 lies before the hurt run, so frames 34 to 37 play once on the way to 38. Clearing
    // Delay lets them start at once.
    index = 34;
}

engine::Routine Clam::HitEffect() {
    engine::Object& o = GetObject();
    co_await BurstSwell(*this, 10, 0.05f, 0.8f);
    if (auto* sprite = o.Get<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (board::GameManager* m = manager.Get()) {
        MakeEffect(*m, DestroyEffect, o.Position());
        Bury(*m, column, row, o);
    } else {
        o.Destroy();
    }
}

// Sea shell.

void SeaShell::OnStart() {
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) {
        sprite->material = Materials[static_cast<std::size_t>(RandomIn(0, static_cast<int>(Materials.size())))];
    }
    UpdateMaterial();
}

void SeaShell::UpdateMaterial() {
    ShowSheet();
}

void SeaShell::OnBlockHit(board::GameManager& m, board::Fruit*) {
    m.PlaySound(m.sounds.WallCrackSound);
    OnHit();
}

void SeaShell::OnHit() {
    board::GameManager* m = manager.Get();
    if (m == nullptr || health <= 0) return;
    health -= 1;
    UpdateMaterial();
    if (health > 0) {
        MakeEffect(*m, HitEffect, CellPosition(column, row, 0.8f));
        return;
    }
    MakeEffect(*m, DestroyEffect, CellPosition(column, row, 0.8f));
    Bury(*m, column, row, GetObject());
}

// Coral.

void Coral::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    // A placement without a positive health keeps the default of three.
    if (placement.health > 0) health = placement.health;
    UpdateTexture();
}

void Coral::OnStart() {
    UpdateTexture();
}

void Coral::UpdateTexture() {
    ShowSheet();
}

void Coral::OnBlockHit(board::GameManager& m, board::Fruit* hitter) {
    if (hitter == nullptr) return;
    onHit(hitter->powerUp() == board::power::Juice);
    m.PlaySound(m.sounds.WallCrackSound);
}

void Coral::onHit(bool juice) {
    board::GameManager* m = manager.Get();
    if (m == nullptr || health <= 0) return;
    health = juice ? 0 : health - 1;
    MakeEffect(*m, HitEffect, CellPosition(column, row, 0.8f));
    if (health > 0) {
        UpdateTexture();
        return;
    }
    Bury(*m, column, row, GetObject());
}

void Coral::Update() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || !m->allowMove || m->isSwapping) return;
    const float dt = FrameSeconds();
    SpreadTimer += dt;
    // The coral's own timer holds back its first spread, and the shared clock then keeps all
    // corals at least SpreadDelay apart.
    if (SpreadTimer > SpreadDelay && Clocks().lastCoralSpreadSeconds < GameClockSeconds() - SpreadDelay &&
        health == 3) {
        Spread();
    }
    if (health <= 2) {
        HealingCounter += dt;
        // The counter starts at -1, so the first point takes about eleven seconds of play and
        // later ones ten.
        if (HealingCounter > static_cast<float>(healDelay)) {
            HealingCounter = 0;
            health += 1;
            UpdateTexture();
            m->OnWallHeal();
        }
    }
}

void Coral::Spread() {
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    for (board::Fruit* f : level->getNeighborFruits(column, row, false)) {
        const int code = level->getLevelMapItemAtLocation(f->column, f->row);
        if (f->isBomb() || f->isLocked() || f->destroyed || !f->isLanded || code < 1 || code > 5) continue;
        // The clock is set only when a neighbour qualifies; if none does, the search runs again on
        // the next frame.
        Clocks().lastCoralSpreadSeconds = GameClockSeconds();
        f->SpreadCoral();
        return;
    }
}

// Mystery crate.

void MysteryCrate::OnStart() {
    board::GameManager* m = manager.Get();
    if (m == nullptr || DestroyEffect.empty()) return;
    const engine::Vec3 p = GetObject().Position();
    // The dust is made ahead of time and kept inactive and paused until OnHit plays it. Without it
    // the crate still breaks.
    engine::Object* dust = m->Spawn(DestroyEffect, {p.x, p.y, 0.8f});
    if (dust == nullptr) return;
    dust->SetActive(false);
    if (board::UVAnimation* animation = dust->Get<board::UVAnimation>()) {
        animation->Paused = true;
        DustEffect = engine::Ref<board::UVAnimation>(animation);
    }
}

void MysteryCrate::OnBlockHit(board::GameManager& m, board::Fruit*) {
    if (destroyed) return;
    m.PlaySound(m.sounds.BrickSound);
    OnHit();
}

void MysteryCrate::OnHit() {
    board::GameManager* m = manager.Get();
    if (destroyed || m == nullptr) return;
    destroyed = true;
    if (board::UVAnimation* dust = DustEffect.Get()) {
        dust->GetObject().SetActive(true);
        dust->Play();
    }
    // The cell is reset before the new item is added, so that a code set by adding it is not
    // overwritten.
    if (board::Level* level = m->getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    m->AddSprite(Items[static_cast<std::size_t>(RandomIn(0, static_cast<int>(Items.size())))], column, row, false);
    GetObject().Destroy();
}

}  // namespace creatures
