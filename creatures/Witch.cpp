#include "creatures/Witch.h"

#include <cmath>
#include <numbers>

#include "board/Effects.h"
#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"
#include "engine/Engine.h"

namespace creatures {

namespace {

constexpr float kDepth = 0.5f;
constexpr int kPlainIce = 4;
constexpr int kAngryIce = 5;

/// The z component of the unit quaternion of a turn about the view axis.
float QuaternionZ(float degrees) {
    return std::sin(degrees * std::numbers::pi_v<float> / 360);
}

}  // namespace

void Witch::OnPlaced(const board::Placement& placement) {
    column = placement.column;
    row = placement.row;
    IsAngry = placement.name == "AngryWitch";
}

void Witch::OnCreate() {
    manager = Controller();
}

void Witch::OnStart() {
    if (IsAngry) {
        LeftSide = AngryLeftSide;
        RightSide = AngryRightSide;
    }
    Show(RightSide);
    FloatWitch();
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    Repeat("Fly", &Witch::Fly, RandomIn(8, 14), 10 - level->getDifficulty());
    level->setGhostLocation(column, row, &GetObject());
}

void Witch::Show(const engine::Material& material) {
    if (material.picture.empty()) return;
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) sprite->material = material;
}

void Witch::Fly() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m)) return;
    board::Level& level = *m->getLevel();
    board::Fruit* target = level.getRandomFruit(false, true);
    if (target == nullptr) return;
    const int oldColumn = column;
    const int oldRow = row;
    LeaveGhostCell(level, column, row, GetObject());
    lastPosX = oldColumn;
    lastPosY = oldRow;
    column = target->column;
    row = target->row;
    level.setGhostLocation(column, row, &GetObject());
    Spoil(oldColumn, oldRow, IsAngry ? RandomIn(1, 6) : RandomIn(1, 4));
    if (column > oldColumn) Show(RightSide);
    if (column < oldColumn) Show(LeftSide);
    BoardChanged(*m);
    MoveToPosition();
}

void Witch::Spoil(int oldColumn, int oldRow, int spoil) {
    board::GameManager& m = *manager.Get();
    board::Level& level = *m.getLevel();
    board::Fruit* fruit = level.getFruitAtLocation(oldColumn, oldRow);
    // Brick and ice alike take the cell's blocker slot: a cell that has one already (glass) is spared.
    if (!CanDropOn(level, oldColumn, oldRow)) return;
    if (spoil == kPlainIce || spoil == kAngryIce) {
        if (fruit != nullptr && fruit->GetObject().ActiveInHierarchy()) fruit->Freeze(spoil == kAngryIce);
        return;
    }
    m.addBrick(oldColumn, oldRow, spoil);
    if (fruit == nullptr) return;
    fruit->ClearOwnSlot();
    if (board::PoolManager* pool = board::PoolManager::getInstance()) pool->cacheFruit(fruit);
    m.PlaySound(DropItemSound, 0.8f);
}

engine::Routine Witch::MoveToPosition() {
    const float frameSeconds = engine::Engine::Current().Time().FrameSeconds();
    const StraightFlight flight = StraightFlight::From(GetObject(), column, row);
    while (!flight.Step(GetObject(), column, row, kDepth, moveSpeed, frameSeconds)) co_await engine::NextFrame();
}

engine::Routine Witch::FloatWitch() {
    float step = 0.1f;
    for (;;) {
        engine::Object& o = GetObject();
        o.Rotate(step);
        const float z = QuaternionZ(o.LocalRotation());
        if (z > 0.05f || z < -0.05f) {
            step = -step;
            o.Rotate(step);
        }
        co_await engine::NextFrame();
    }
}

void Witch::OnHit() {
    board::GameManager* m = manager.Get();
    if (m == nullptr) return;
    if (health > 1) {
        m->PlaySound(WitchHitSound, 1);
        health -= 1;
        HitPulse(*this, 15, 0.05f);
        return;
    }
    m->PlaySound(WitchKillSound, 1);
    DieOverCell(*m, DestroyEffect, column, row, GetObject());
}

}  // namespace creatures
