/*
 * Moves, animates and busts the ghost. The timer or a finished hop calls RunAround, which books a
 * neighbouring fruit first and then lets MoveToPosition carry the sprite there, with isMoving
 * refusing a second hop meanwhile. A hit it survives adds speed and moves the animation one sheet
 * row on.
 */
#include "creatures/Ghost.h"

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Hooks.h"
#include "creatures/Motion.h"

namespace creatures {

namespace {

constexpr float kDepth = 0.6f;
constexpr int kFramesPerRow = 7;

}  // namespace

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
    board::Fruit* target = ChooseNeighbour(level, column, row, lastColumn, lastRow);
    if (target == nullptr) return;
    isMoving = true;
    Book(level, *target);
    // Book has already updated the cells, so lastColumn is where it stands and column where it
    // goes: a hop left turns it by 20, right by -20, up or down by 0.
    GetObject().SetLocalRotation(column < lastColumn ? 20.0f : column > lastColumn ? -20.0f : 0.0f);
    BoardChanged(*m);
    MoveToPosition();
}

engine::Routine Ghost::MoveToPosition() {
    const float frameSeconds = FrameSeconds();
    while (!HopStep(GetObject(), column, row, kDepth, moveSpeed * frameSeconds)) co_await engine::NextFrame();
    if (board::GameManager* m = manager.Get()) m->CheckGameOver();
    co_await engine::NextFrame();
    isMoving = false;
    GetObject().SetLocalRotation(0);
    if (RandomIn(0, 3) != 0) RunAround();
}

void Ghost::Update() {
    const float frameSeconds = FrameSeconds();
    if (blinkDelay > 0) {
        blinkDelay -= frameSeconds;
    } else {
        index += frameSeconds * framesPerSecond;
    }
    // Each row belongs to one health value: 3 starts at frame 0, 2 at 7, 1 at 14. At health 2 the
    // index runs past 14, returns to 7 and pauses 4 seconds.
    const float base = static_cast<float>(kFramesPerRow * (3 - health));
    if (index > base + kFramesPerRow) {
        index = base;
        blinkDelay = 4;
    }
    ShowSheet();
}

void Ghost::OnHit() {
    switch (TakeHit(health, {.hitSound = GhostHitSound,
                             .killSound = GhostKillSound,
                             .volume = 0.8f,
                             .pulseFrames = 10,
                             .pulseAmount = 0.05f})) {
        case HitOutcome::NoBoard:
            break;
        case HitOutcome::Survived:
            moveSpeed += 0.5f;
            // Keeps the same column one row further on, for example frame 3 to 10, to match the
            // base Update now uses.
            index += kFramesPerRow;
            break;
        case HitOutcome::Last:
            // The hook is optional, and is told before Die destroys the object.
            if (CreatureHooks& hooks = Hooks(); hooks.OnGhostBust) hooks.OnGhostBust();
            Die(DestroyEffect);
            break;
    }
}

}  // namespace creatures
