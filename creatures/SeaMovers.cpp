/*
 * Drives the sea creatures that change cells, each with its own timers, moves, animation and hits.
 * A move first claims the target cell on the level and only then starts a routine that carries the
 * object there over many frames, so the board's records run ahead of the picture. isMoving spans
 * that time and keeps a second move from starting. Crab and PuffFish step to neighbouring cells
 * and walk frame tables in Update, while SeaHorse and StarFish travel to random fruits. Clocks
 * shared through Clocks() space out the births of puffer fish and sea horses across the whole
 * board.
 */
#include "creatures/SeaMovers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "creatures/Motion.h"
#include "creatures/SeaBlockers.h"
#include "engine/Engine.h"

namespace creatures {

namespace {

constexpr float kMoverDepth = 0.6f;
// Cell codes that StarFish::Jump writes: the first for the coral left behind, the second for the
// cell where the star fish lands.
constexpr int kCoralCode = 65;
constexpr int kStarFishCode = 66;

/// A speed of 2 + d/4 or 1 + d/4 cells a second, never below 1.
float StepSpeed(int base, const board::Level& level) {
    return static_cast<float>(std::max(1, base + Quarter(level.getDifficulty())));
}

// The z part of a quaternion for a turn about z is the sine of half the angle, hence 360 rather
// than 180. A value of 0.1 stands for about 11.5 degrees.
float QuaternionZ(float degrees) {
    return std::sin(degrees * std::numbers::pi_v<float> / 360);
}

// The crab's frame tables on its 7 x 8 sheet.
constexpr int kCrabNormalWalk[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// An entry may be repeated to hold a frame longer, since the counter passes through entries at an
// even rate.
constexpr int kCrabAngryWalk[] = {33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr int kCrabHit[] = {24, 25, 26, 27, 28, 29, 30, 31};
constexpr int kCrabNormalBlink[] = {9, 10, 11, 12, 13, 13, 13, 12, 11, 10, 9};
constexpr int kCrabAngryBlink[] = {41, 42, 43, 44, 45, 45, 45, 44, 43, 42, 41};

/// Rising from `first` to `top` - 1, `top` held `hold` times, and falling back to `first`.
template <int First, int Top, int Hold>
constexpr auto Hide() {
    // Two slopes and the hold: from 9 to 23 with a hold of 61 makes 14 + 61 + 14 = 89 entries. The
    // length divided by framesPerSecond is the time the whole table takes.
    std::array<int, 2 * (Top - First) + Hold> table{};
    std::size_t i = 0;
    for (int f = First; f < Top; ++f) table[i++] = f;
    for (int h = 0; h < Hold; ++h) table[i++] = Top;
    for (int f = Top - 1; f >= First; --f) table[i++] = f;
    return table;
}
constexpr auto kCrabNormalHide = Hide<9, 23, 61>();
constexpr auto kCrabAngryHide = Hide<42, 55, 48>();
static_assert(kCrabNormalHide.size() == 89 && kCrabAngryHide.size() == 74);

// The puffer fish's frame tables on its 7 x 4 sheet.
constexpr int kPuffNormalSwim[] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
constexpr int kPuffNormalBlink[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
constexpr int kPuffToPuff[] = {10, 11, 12, 13, 14, 15, 16, 17};
constexpr int kPuffToNormal[] = {17, 16, 15, 14, 13, 12, 11, 10};
constexpr int kPuffStay[] = {23, 24, 25, 26, 27, 26, 25, 24, 23};
constexpr int kPuffBlink[] = {18, 19, 20, 21, 22, 21, 20, 19, 18};

}  // namespace

// Crab.

void Crab::OnStart() {
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    moveSpeed = StepSpeed(2, *level);
    // RandomIn leaves out its upper bound, so the first run comes after 4 to 13 seconds.
    Repeat("RunAround", &Crab::RunAround, RandomIn(4, 14), MovingDelay);
    level->setGhostLocation(column, row, &GetObject());
}

// Called by the repeating timer and again by MoveToPosition on arrival. The guards make a call
// that comes during a hide or a move do nothing.
void Crab::RunAround() {
    board::GameManager* m = manager.Get();
    if (Hiding() || isMoving || !BoardReady(m)) return;
    // One call in three picks a hide, yet the step below still goes ahead. While the crab moves,
    // Animate wraps the shared counter at nine, so the hide table cannot run out before the
    // arrival.
    if (RandomIn(0, 3) == 2) {
        AnimationIndex = 0;
        CurrentAnimation = AnimationStatus::Hide;
    }
    board::Level& level = *m->getLevel();
    board::Fruit* target = ChooseNeighbour(level, column, row, lastColumn, lastRow);
    if (target == nullptr) return;
    isMoving = true;
    // From here column and row name the cell ahead, and lastColumn and lastRow the one being left.
    // MoveToPosition relies on this, as it hops toward column and row.
    Book(level, *target);
    BoardChanged(*m);
    MoveToPosition();
}

// The speed is read again on each frame, so a hit taken during the hop quickens the rest of it.
engine::Routine Crab::MoveToPosition() {
    while (!HopStep(GetObject(), column, row, kMoverDepth, moveSpeed * FrameSeconds())) co_await engine::NextFrame();
    if (board::GameManager* m = manager.Get()) m->CheckGameOver();
    co_await engine::NextFrame();
    isMoving = false;
    GetObject().SetLocalRotation(0);
    // Two times in three the crab goes on without waiting for the timer. isMoving has to be
    // cleared first, or RunAround would return at once.
    if (RandomIn(0, 3) != 0) RunAround();
}

void Crab::Animate() {
    const bool angry = health < 2;
    const float step = FrameSeconds() * framesPerSecond;
    // Shows the entry at the counter, then advances. When the counter reaches the table's length
    // it goes back to 0, the next state takes over and the result is true, which lets the blink
    // restart its delay.
    const auto walk = [&](FrameTable table, AnimationStatus next) {
        index = static_cast<float>(table.At(AnimationIndex));
        AnimationIndex += step;
        if (AnimationIndex >= static_cast<float>(table.Length())) {
            AnimationIndex = 0;
            CurrentAnimation = next;
            return true;
        }
        return false;
    };
    switch (CurrentAnimation) {
        case AnimationStatus::Stay:
            blinkDelay -= FrameSeconds();
            index = angry ? 41.0f : 0.0f;
            if (blinkDelay < 0) {
                AnimationIndex = 0;
                CurrentAnimation = AnimationStatus::Blink;
            }
            break;
        case AnimationStatus::Blink:
            if (walk({angry ? std::span<const int>(kCrabAngryBlink) : std::span<const int>(kCrabNormalBlink)},
                     AnimationStatus::Stay)) {
                blinkDelay = angry ? 5.0f : 4.0f;
            }
            break;
        case AnimationStatus::Hit:
            walk({kCrabHit}, AnimationStatus::Stay);
            break;
        case AnimationStatus::Hide:
            walk({angry ? std::span<const int>(kCrabAngryHide) : std::span<const int>(kCrabNormalHide)},
                 AnimationStatus::Stay);
            break;
        default:
            break;
    }
    if (isMoving) {
        // The walk decides the frame and holds the shared counter below nine.
        AnimationIndex += step;
        if (AnimationIndex >= 9) AnimationIndex = 0;
        const FrameTable table{angry ? std::span<const int>(kCrabAngryWalk) : std::span<const int>(kCrabNormalWalk)};
        index = static_cast<float>(table.At(AnimationIndex));
    }
}

void Crab::Update() {
    if (BoardReady(manager.Get())) Animate();
    ShowSheet();
}

void Crab::OnHit() {
    board::GameManager* m = manager.Get();
    // A hiding crab takes no harm.
    if (Hiding() || m == nullptr) return;
    if (health < 2) {
        m->PlaySound(KillSound, 0.8f);
        Die(DestroyEffect);
        return;
    }
    m->PlaySound(HitSound, 0.8f);
    // The states share one counter, so it restarts with the change; otherwise the hit table would
    // begin partway through.
    AnimationIndex = 0;
    CurrentAnimation = AnimationStatus::Hit;
    health -= 1;
    // A wounded crab moves half a cell a second faster.
    moveSpeed += 0.5f;
}

// Puffer fish.

void PuffFish::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    // The placement's name alone tells a big fish from a normal one; OnStart turns this into its
    // size.
    BigFish = placement.name == "PuffFishBig";
    ChildStart = placement.childStart;
}

void PuffFish::OnCreate() {
    Creature::OnCreate();
    // Every new puffer fish, babies included, restarts the shared wait for the next birth.
    Clocks().lastPufferBirthSeconds = GameClockSeconds();
}

void PuffFish::OnStart() {
    engine::Object& o = GetObject();
    // Kept because the scale itself changes while the fish grows, turns or pulses; MoveToPosition
    // restores the size from here.
    FishSize = o.LocalScale().x;
    if (ChildStart) {
        o.SetLocalScale({0.1f, 0.1f, 1});
        Grow();
    } else if (BigFish) {
        FishSize = 2.5f;
        o.SetLocalScale({2.5f, 2.5f, 1});
    }
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    moveSpeed = StepSpeed(1, *level);
    Repeat("Swim", &PuffFish::Swim, RandomIn(0, 5), MovingDelay);
    level->setGhostLocation(column, row, &o);
}

engine::Routine PuffFish::Grow() {
    isGrowing = true;
    for (int i = 0; i < 30; ++i) {
        if (BoardReady(manager.Get())) {
            // The size comes from the step number and not from the present scale, so steps passed
            // over while the board is not ready leave no lag. The thirty steps take about three
            // seconds and end at 0.05 * 29 = 1.45.
            const float size = 0.05f * static_cast<float>(i);
            GetObject().SetLocalScale({size, size, 1});
        }
        co_await engine::Seconds(0.1);
    }
    isGrowing = false;
}

// The counter restarts with the state, since the tables share it and have different lengths.
void PuffFish::Become(AnimationStatus status) {
    CurrentAnimation = status;
    AnimationIndex = 0;
}

void PuffFish::Swim() {
    board::GameManager* m = manager.Get();
    if (isPuffed || isGrowing || isMoving || !BoardReady(m)) return;
    // One call in five puffs the fish up instead of moving it, provided the interval has run out.
    // PuffIntervalTime falls only while the fish is not puffed, so at least fourteen seconds lie
    // between the end of one puff and the start of the next.
    if (RandomIn(0, 5) == 2 && PuffIntervalTime <= 0) {
        isPuffed = true;
        Become(AnimationStatus::TransformPuff);
        BlinkDelay = 4;
        PuffDelay = 12;
        PuffIntervalTime = 14;
        m->PlaySound(PuffSound, 1);
        return;
    }
    board::Level& level = *m->getLevel();
    board::Fruit* target = ChooseNeighbour(level, column, row, lastColumn, lastRow);
    if (target == nullptr) return;
    isMoving = true;
    Book(level, *target);
    SharedClocks& clocks = Clocks();
    const double now = GameClockSeconds();
    // The baby takes the cell's blocker slot: a cell that already has a blocker (glass) gets none. The fish's own
    // starting cell names the fish there, which is leaving it.
    const bool cellFree =
        CanDropOn(level, lastColumn, lastRow) || level.getGameObjectAtLocation(lastColumn, lastRow) == &GetObject();
    // All puffer fish share this clock, so one birth holds back the others for BirthDelay. If the
    // cell left behind is not free, the clock stays as it is and a later move can bring the baby.
    if (clocks.lastPufferBirthSeconds < now - BirthDelay && cellFree) {
        m->AddSprite("PuffFish", lastColumn, lastRow, true);
        clocks.lastPufferBirthSeconds = now;
    }
    BoardChanged(*m);
    MoveToPosition();
}

engine::Routine PuffFish::MoveToPosition() {
    engine::Object& o = GetObject();
    // The sign of the x scale sets the facing: positive when swimming left, negative when swimming
    // right. A move up or down keeps the old facing.
    if (column < lastColumn) o.SetLocalScale({FishSize, FishSize, 1});
    if (column > lastColumn) o.SetLocalScale({-FishSize, FishSize, 1});
    while (!HopStep(o, column, row, kMoverDepth, moveSpeed * FrameSeconds())) co_await engine::NextFrame();
    if (board::GameManager* m = manager.Get()) m->CheckGameOver();
    co_await engine::NextFrame();
    isMoving = false;
    GetObject().SetLocalRotation(0);
    // Five times in six the fish swims on at once; otherwise it waits for the timer.
    if (RandomIn(0, 6) != 1) Swim();
}

void PuffFish::Animate() {
    const float dt = FrameSeconds();
    const float step = dt * framesPerSecond;
    // Walks a table once; true at its end.
    const auto once = [&](FrameTable table) {
        index = static_cast<float>(table.At(AnimationIndex));
        AnimationIndex += step;
        return AnimationIndex >= static_cast<float>(table.Length());
    };
    // The resting loop and its blink, for either shape.
    const auto rest = [&](FrameTable loop, FrameTable blink) {
        // The loop plays until BlinkDelay runs out, then the blink plays once and sets the delay
        // back to four seconds. The counter returns to 0 at both changes, so each table starts at
        // its first entry.
        if (BlinkDelay > 0) {
            index = static_cast<float>(loop.At(AnimationIndex));
            AnimationIndex += step;
            if (AnimationIndex >= static_cast<float>(loop.Length())) AnimationIndex = 0;
            BlinkDelay -= dt;
            if (BlinkDelay <= 0) AnimationIndex = 0;
        } else if (once(blink)) {
            BlinkDelay = 4;
            AnimationIndex = 0;
            index = static_cast<float>(blink.At(0));
        }
    };
    if (!isPuffed) {
        PuffIntervalTime -= dt;
        if (CurrentAnimation == AnimationStatus::TransformNormal) {
            if (once({kPuffToNormal})) Become(AnimationStatus::Normal);
        } else {
            rest({kPuffNormalSwim}, {kPuffNormalBlink});
        }
        return;
    }
    // PuffDelay does not fall while the fish swells, so its twelve seconds begin with the full
    // puffed state.
    if (CurrentAnimation == AnimationStatus::TransformPuff) {
        if (once({kPuffToPuff})) Become(AnimationStatus::Puff);
        return;
    }
    if (CurrentAnimation != AnimationStatus::Puff) return;
    rest({kPuffStay}, {kPuffBlink});
    PuffDelay -= dt;
    if (PuffDelay <= 0) {
        // Cleared before the shrinking frames play, so from here on the fish can no longer be hurt
        // and is free to swim again.
        isPuffed = false;
        if (board::GameManager* m = manager.Get()) m->PlaySound(PuffOutSound, 0.6f);
        Become(AnimationStatus::TransformNormal);
    }
}

void PuffFish::Update() {
    if (BoardReady(manager.Get())) Animate();
    ShowSheet();
}

void PuffFish::OnHit() {
    board::GameManager* m = manager.Get();
    // The fish can be hurt only while it is puffed.
    if (!isPuffed || m == nullptr) return;
    m->PlaySound(KillSound, 1);
    // A big fish survives its first hit as a normal one of size 1.5; the next hit that counts ends
    // it.
    if (BigFish) {
        BigFish = false;
        FishSize = 1.5f;
        HitEffect();
        return;
    }
    Die(DestroyEffect);
}

engine::Routine PuffFish::HitEffect() {
    engine::Object& o = GetObject();
    const auto grow = [&o](float by) {
        const engine::Vec3 s = o.LocalScale();
        o.SetLocalScale({s.x + by, s.y + by, 1});
    };
    for (int i = 0; i < 20; ++i) {
        grow(0.1f);
        co_await engine::NextFrame();
    }
    const int shrink = static_cast<int>(std::floor((o.LocalScale().x - FishSize) / 0.1f));
    for (int i = 0; i < shrink; ++i) {
        grow(-0.1f);
        co_await engine::NextFrame();
    }
    o.SetLocalScale({FishSize, FishSize, 1});
    isPuffed = false;
    Become(AnimationStatus::Normal);
}

// Sea horse.

void SeaHorse::OnStart() {
    board::GameManager* m = manager.Get();
    if (m == nullptr || m->getLevel() == nullptr) return;
    m->getLevel()->setGhostLocation(column, row, &GetObject());
    // Both routines run side by side: one sways and grows the horse, the other sends it from cell
    // to cell.
    FloatSeaHorse();
    MoveAround();
}

engine::Routine SeaHorse::FloatSeaHorse() {
    float step = 0.1f;
    for (;;) {
        engine::Object& o = GetObject();
        if (BoardReady(manager.Get())) {
            o.Rotate(step);
            const float z = QuaternionZ(o.LocalRotation());
            // The sway turns back at about 11.5 degrees to either side. The extra turn undoes the
            // step that crossed the limit; without it the next pass could still find the angle
            // outside and reverse again.
            if (z > 0.1f || z < -0.1f) {
                step = -step;
                o.Rotate(step);
            }
        }
        const engine::Vec3 s = o.LocalScale();
        // Growth adds 0.01 about every tenth of a second, and the wait slows the sway as well
        // until MaxSize is reached.
        if (s.x < MaxSize) {
            o.SetLocalScale({s.x + 0.01f, s.y + 0.01f, 1});
            co_await engine::Seconds(0.1);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine SeaHorse::MoveAround() {
    for (;;) {
        co_await engine::Seconds(RandomIn(8, 12));
        board::Fruit* target = nullptr;
        for (;;) {
            board::GameManager* m = manager.Get();
            // When the board is not ready or no fruit is found, target stays null and the search
            // is tried again on the next frame.
            if (!isMoving && BoardReady(m)) target = m->getLevel()->getRandomFruit(false, true);
            if (target != nullptr) break;
            co_await engine::NextFrame();
        }
        // No wait lies between the pick and this point, so the manager and the fruit checked in
        // the loop can be used directly.
        board::GameManager& m = *manager.Get();
        board::Level& level = *m.getLevel();
        Book(level, *target);
        // Breeding takes both the permission from Update and full size. The young one appears in
        // the cell just left and starts small, so it must grow before it can breed. The permission
        // is used up even if nothing was spawned.
        if (AllowBreed && GetObject().LocalScale().x >= MaxSize) {
            if (engine::Object* made = m.Spawn(m.templates.seaHorse, CellPosition(lastColumn, lastRow, 0.6f))) {
                made->SetLocalScale({kSmallSize, kSmallSize, 1});
                if (SeaHorse* young = made->Get<SeaHorse>()) {
                    young->column = lastColumn;
                    young->row = lastRow;
                }
            }
            AllowBreed = false;
            m.CheckGameOver();
        }
        auto* sprite = GetObject().Get<engine::SpriteRenderer>();
        // The picture changes only for a sideways flight and only if that side has one, so a
        // vertical flight keeps the present picture.
        if (sprite && column > lastColumn && !RightSideMaterial.picture.empty()) sprite->material = RightSideMaterial;
        if (sprite && column < lastColumn && !LeftSideMaterial.picture.empty()) sprite->material = LeftSideMaterial;
        isMoving = true;
        BoardChanged(m);
        MoveToPosition();
        while (isMoving) co_await engine::NextFrame();
    }
}

engine::Routine SeaHorse::MoveToPosition() {
    // Measured once, at the start. Measuring again on each frame would shorten the steps as the
    // cell drew near, and the flight would slow down.
    const StraightFlight flight = StraightFlight::From(GetObject(), column, row);
    while (!flight.Step(GetObject(), column, row, 0.5f, moveSpeed, FrameSeconds())) co_await engine::NextFrame();
    isMoving = false;
}

void SeaHorse::Update() {
    counter += FrameSeconds();
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || !m->allowMove || AllowBreed || counter <= BreedDelay) return;
    SharedClocks& clocks = Clocks();
    const double now = GameClockSeconds();
    // The first horse to get here takes the turn and sets the shared clock, so others updating in
    // the same frame find it too recent. AllowBreed then waits for the next flight at full size.
    if (clocks.lastSeaHorseBreedingSeconds < now - BreedDelay) {
        AllowBreed = true;
        clocks.lastSeaHorseBreedingSeconds = now;
    }
}

void SeaHorse::OnHit() {
    board::GameManager* m = manager.Get();
    // A horse in flight cannot be hit.
    if (isMoving || m == nullptr) return;
    MakeEffect(*m, Bubble, GetObject().Position());
    Die(DestroyEffect);
}

// Star fish.

void StarFish::OnStart() {
    UpdateTexture();
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    const int d = level->getDifficulty();
    // Higher difficulty shortens the waits: at 4 the star fish jumps every 14 seconds at most,
    // with the first try after 14 to 19 seconds.
    JumpDelay = static_cast<float>(8 + (10 - d));
    const float first =
        engine::Engine::Current().Random().Range(static_cast<float>(18 - d), static_cast<float>(23 - d));
    Repeat("JumpAround", &StarFish::JumpAround, first, JumpDelay);
    Repeat("RotateAround", &StarFish::RotateAround, 10, 10);
}

void StarFish::UpdateTexture() {
    ShowSheet();
}

void StarFish::JumpAround() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || !m->allowMove) return;
    board::Fruit* target = m->getLevel()->getRandomFruit(true, true);
    // About half of the timer's calls lead to a jump.
    if (RandomIn(0, 2) == 1 && !isMoving && target != nullptr) Jump(target);
}

void StarFish::Jump(board::Fruit* target) {
    board::GameManager* m = manager.Get();
    if (m == nullptr || target == nullptr) return;
    board::Level& level = *m->getLevel();
    // It lands in the target cell's blocker slot: a cell that has one already (glass) is not jumped onto.
    if (!CanDropOn(level, target->column, target->row)) return;
    m->PlaySound(JumpSound, 0.8f);
    isMoving = true;
    // This has to come before column and row change, because the coral goes into the cell being
    // left. Its health of 1 selects sheet frame 3 - 1 = 2, which UpdateTexture shows.
    if (engine::Object* made = m->Spawn(m->templates.coral, CellPosition(column, row, 0.6f))) {
        if (Coral* coral = made->Get<Coral>()) {
            coral->health = 1;
            coral->column = column;
            coral->row = row;
            coral->UpdateTexture();
        }
        level.setGameObjectLocation(column, row, made);
        level.setLevelMapItemAtLocation(column, row, kCoralCode);
    }
    column = target->column;
    row = target->row;
    // Taken after the new cell is set and before the object moves, so it measures the whole way.
    jump = ArcJump::From(GetObject(), column, row);
    level.setLevelMapItemAtLocation(column, row, kStarFishCode);
    level.setGameObjectLocation(column, row, &GetObject());
    // The jump lasts many frames, in which the fruit may be destroyed, so it is passed as a Ref
    // and not as a bare pointer.
    MoveToPosition(engine::Ref<board::Fruit>(target));
}

engine::Routine StarFish::MoveToPosition(engine::Ref<board::Fruit> target) {
    co_await JumpOnto(*this, jump, column, row, moveSpeed, target);
    isMoving = false;
    if (board::GameManager* m = manager.Get()) m->onFruitReady();
}

void StarFish::RotateAround() {
    board::GameManager* m = manager.Get();
    // No new turn begins during a jump.
    if (BoardReady(m) && m->allowMove && !isMoving) RotateEffect();
}

engine::Routine StarFish::RotateEffect() {
    for (int turn = 0; turn < 5; ++turn) {
        const float direction = RandomIn(0, 2) == 1 ? -1.0f : 1.0f;
        for (int frame = 0; frame < RandomIn(10, 30); ++frame) {
            GetObject().Rotate(direction);
            co_await engine::NextFrame();
        }
    }
}

void StarFish::OnBlockHit(board::GameManager& m, board::Fruit* hitter) {
    if (!IsSpecialHit(hitter)) return;
    onHit(hitter->powerUp() == board::power::Jug);
    m.PlaySound(m.sounds.WallCrackSound);
}

void StarFish::onHit(bool jug) {
    board::GameManager* m = manager.Get();
    if (m == nullptr || health <= 0) return;
    // A jug ends the star fish whatever its health; another special takes one point.
    health = jug ? 0 : health - 1;
    MakeEffect(*m, HitEffect, CellPosition(column, row, 0.8f));
    if (health > 0) {
        UpdateTexture();
        return;
    }
    // Replaces the star fish's code with the plain one, so the cell no longer counts as taken by
    // it.
    if (board::Level* level = m->getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    GetObject().Destroy();
}

}  // namespace creatures
