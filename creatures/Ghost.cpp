#include "creatures/Ghost.h"

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Hooks.h"
#include "creatures/Motion.h"
#include "engine/Engine.h"

namespace creatures {

namespace {

constexpr float kDepth = 0.6f;
constexpr int kFramesPerRow = 7;

}  // namespace

void Ghost::OnPlaced(const board::Placement& placement) {
    column = placement.column;
    row = placement.row;
}

void Ghost::OnCreate() {
    manager = Controller();
}

void Ghost::OnStart() {
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    const int speed = 2 + Quarter(level->getDifficulty());
    moveSpeed = static_cast<float>(speed <= 0 ? 1 : speed);
    Repeat("RunAround", &Ghost::RunAround, RandomIn(6, 16), MovingDelay);
    level->setGhostLocation(column, row, &GetObject());
}

void Ghost::RunAround() {
    board::GameManager* m = manager.Get();
    if (isMoving || !BoardReady(m)) return;
    board::Level& level = *m->getLevel();
    board::Fruit* target = ChooseNeighbour(level, column, row, lastPosX, lastPosY);
    if (target == nullptr) return;
    isMoving = true;
    LeaveGhostCell(level, column, row, GetObject());
    lastPosX = column;
    lastPosY = row;
    column = target->column;
    row = target->row;
    // Booked before it travels, so that no other creature picks the same cell.
    level.setGhostLocation(column, row, &GetObject());
    GetObject().SetLocalRotation(column < lastPosX ? 20.0f : column > lastPosX ? -20.0f : 0.0f);
    BoardChanged(*m);
    MoveToPosition();
}

engine::Routine Ghost::MoveToPosition() {
    const float frameSeconds = engine::Engine::Current().Time().SmoothedFrameSeconds();
    while (!HopStep(GetObject(), column, row, kDepth, moveSpeed * frameSeconds)) co_await engine::NextFrame();
    if (board::GameManager* m = manager.Get()) m->CheckGameOver();
    co_await engine::NextFrame();
    isMoving = false;
    GetObject().SetLocalRotation(0);
    if (RandomIn(0, 3) != 0) RunAround();
}

void Ghost::Update() {
    const float frameSeconds = engine::Engine::Current().Time().SmoothedFrameSeconds();
    if (blinkDelay > 0) {
        blinkDelay -= frameSeconds;
    } else {
        index += frameSeconds * framesPerSecond;
    }
    const float base = static_cast<float>(kFramesPerRow * (3 - health));
    if (index > base + kFramesPerRow) {
        index = base;
        blinkDelay = 4;
    }
    ShowSheetFrame(GetObject(), index, uvAnimationTileX, uvAnimationTileY);
}

void Ghost::OnHit() {
    board::GameManager* m = manager.Get();
    if (m == nullptr) return;
    if (health > 1) {
        m->PlaySound(GhostHitSound, 0.8f);
        health -= 1;
        moveSpeed += 0.5f;
        index += kFramesPerRow;
        HitPulse(*this, 10, 0.05f);
        return;
    }
    m->PlaySound(GhostKillSound, 0.8f);
    if (CreatureHooks& hooks = Hooks(); hooks.OnGhostBust) hooks.OnGhostBust();
    DieOverCell(*m, DestroyEffect, column, row, GetObject());
}

}  // namespace creatures
