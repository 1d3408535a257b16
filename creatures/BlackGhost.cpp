/*
 * Runs the black ghost: a repeating timer picks a fruit, the booking moves there at once, and a
 * routine then flies the sprite across over several frames. isMoving ties the parts together,
 * since it holds off further flights, stops the resting animation and makes Sheet report no frame.
 * After landing, the ghost either rests until the timer or tries the next flight directly.
 */
#include "creatures/BlackGhost.h"

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Ghost.h"
#include "creatures/Motion.h"
#include "creatures/Pumpkin.h"

namespace creatures {

namespace {

constexpr float kFlightDepth = 0.5f;
constexpr int kPumpkinCode = 50;

}  // namespace

void BlackGhost::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    // Both kinds share one class; the placement's name decides what this one drops and which looks
    // it shows.
    DropGhost = placement.name == "AngryBlackGhost";
}

void BlackGhost::OnStart() {
    Show(Looks().RightSide);
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    const int d = level->getDifficulty();
    // Difficulty 8 gives 3 + 2 = 5; a strongly negative one such as -16 gives -1, which the next
    // line raises to 1.
    const int speed = 3 + Quarter(d);
    moveSpeed = static_cast<float>(speed <= 0 ? 1 : speed);
    // The inner draw is 4 to 13, so the first delay lies between 8 and 20; the value passed after
    // it is 16 - d, for example 12 at difficulty 4.
    const int first = RandomIn(8, 8 + RandomIn(4, 14));
    Repeat("RunAround", &BlackGhost::RunAround, first, MovingDelay - d + 8);
    level->setGhostLocation(column, row, &GetObject());
}

void BlackGhost::Show(const engine::Material& material) {
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) sprite->material = material;
    // A resting picture is a sheet, shown at its frame from the moment it is put on.
    ShowSheet();
}

void BlackGhost::RunAround() {
    board::GameManager* m = manager.Get();
    if (isMoving || !BoardReady(m) || !m->allowMove) return;
    board::Level& level = *m->getLevel();
    board::Fruit* target = level.getRandomFruit(true, true);
    if (target == nullptr) return;
    Book(level, *target);
    // Must follow Book, which has just put the vacated cell into lastColumn and lastRow. One value
    // in six leads to a drop.
    if (RandomIn(0, 6) == 1) Drop(lastColumn, lastRow);
    isMoving = true;
    RightDirection = column >= lastColumn;
    Show(RightDirection ? Looks().MoveRightMaterial : Looks().MoveLeftMaterial);
    BoardChanged(*m);
    MoveToPosition();
}

void BlackGhost::Drop(int oldColumn, int oldRow) {
    board::GameManager& m = *manager.Get();
    board::Level& level = *m.getLevel();
    board::Fruit* fruit = level.getFruitAtLocation(oldColumn, oldRow);
    if (fruit == nullptr) return;
    if (DropGhost) {
        engine::Object* made = m.Spawn(m.templates.ghost, CellPosition(oldColumn, oldRow, 0.6f));
        if (made == nullptr) return;
        if (Ghost* ghost = made->Get<Ghost>()) {
            // Ghost::OnStart books whatever cell these fields hold, and they start as 0, 0.
            ghost->column = oldColumn;
            ghost->row = oldRow;
        }
    } else {
        if (!CanDropOn(level, oldColumn, oldRow)) return;
        engine::Object* made = m.Spawn(m.templates.pumpkin, CellPosition(oldColumn, oldRow, 1));
        if (made == nullptr) return;
        if (Pumpkin* pumpkin = made->Get<Pumpkin>()) {
            pumpkin->column = oldColumn;
            pumpkin->row = oldRow;
        }
        level.setGameObjectLocation(oldColumn, oldRow, made);
        level.setLevelMapItemAtLocation(oldColumn, oldRow, kPumpkinCode);
        TakeUnder(*fruit);
    }
    m.PlaySound(ItemDropSound, 1);
}

engine::Routine BlackGhost::MoveToPosition() {
    const float frameSeconds = FrameSeconds();
    if (board::GameManager* m = manager.Get()) m->PlaySound(MoveSound, 1);
    const StraightFlight flight = StraightFlight::From(GetObject(), column, row);
    while (!flight.Step(GetObject(), column, row, kFlightDepth, moveSpeed, frameSeconds)) {
        co_await engine::NextFrame();
    }
    // Cleared before Show, because Sheet gives no frame during flight, and before RunAround, which
    // returns at once while it is set.
    isMoving = false;
    Show(RightDirection ? Looks().RightSide : Looks().LeftSide);
    if (RandomIn(0, 3) != 1) RunAround();
}

void BlackGhost::Update() {
    if (isMoving) return;
    index += FrameSeconds() * framesPerSecond;
    // 5 by 5 makes 25 frames, so at 20 a second the resting loop lasts about 1.25 seconds.
    if (index > uvAnimationTileX * uvAnimationTileY) index = 0;
    ShowSheet();
}

void BlackGhost::OnHit() {
    const HitFeel feel{.hitSound = GhostHitSound, .killSound = GhostKillSound, .pulseFrames = 15, .pulseAmount = 0.09f};
    if (TakeHit(health, feel) == HitOutcome::Last) Die(DestroyEffect);
}

}  // namespace creatures
