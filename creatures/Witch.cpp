/*
 * Places a witch on the board, rocks her in place and, on a timer, sends her to another fruit
 * while spoiling the cell she leaves. OnPlaced settles which kind she is before OnStart picks her
 * pictures, starts the rocking and sets the timer. Each Fly books the target, spoils the old cell,
 * turns her picture and starts the flight, which runs on over later frames.
 */
#include "creatures/Witch.h"

#include <cmath>
#include <numbers>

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
    // Dividing by 360 rather than 180 halves the angle, as a quaternion does: a turn of 6 degrees
    // gives sin(3 degrees), about 0.052.
    return std::sin(degrees * std::numbers::pi_v<float> / 360);
}

}  // namespace

void Witch::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    IsAngry = placement.name == "AngryWitch";
}

void Witch::OnStart() {
    if (IsAngry) {
        // From here on the rest of the class reads only LeftSide and RightSide, so an angry witch
        // needs no further test when she turns.
        LeftSide = AngryLeftSide;
        RightSide = AngryRightSide;
    }
    Show(RightSide);
    FloatWitch();
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    // Without a level she still shows and rocks, but has no timer and is not entered at her cell.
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
    Book(level, *target);
    // The range 1 to 6 takes in both ice values, 4 and 5; any other value goes to addBrick as it
    // is.
    Spoil(lastColumn, lastRow, IsAngry ? RandomIn(1, 6) : RandomIn(1, 4));
    // A flight within one column matches neither test and keeps the picture she had.
    if (column > lastColumn) Show(RightSide);
    if (column < lastColumn) Show(LeftSide);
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
        // A piece still falling is not frozen: its ice would stand where the piece happened to be.
        if (fruit != nullptr && fruit->isLanded && fruit->GetObject().ActiveInHierarchy()) {
            fruit->Freeze(spoil == kAngryIce);
        }
        return;
    }
    m.addBrick(oldColumn, oldRow, spoil);
    // The brick goes into an empty cell too; the sound needs a fruit under it.
    if (fruit == nullptr) return;
    TakeUnder(*fruit);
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
            // The limit of 0.05 is about 5.7 degrees to either side. The step that crossed it is
            // taken back at once, so she ends the frame inside the limit and swings the other way
            // from the next one.
            step = -step;
            o.Rotate(step);
        }
        co_await engine::NextFrame();
    }
}

void Witch::OnHit() {
    const HitFeel feel{.hitSound = WitchHitSound, .killSound = WitchKillSound, .pulseFrames = 15, .pulseAmount = 0.05f};
    if (TakeHit(health, feel) == HitOutcome::Last) Die(DestroyEffect);
}

}  // namespace creatures
