/*
 * Runs spiders, webs and tarantulas on the board. OnStart sets up timers for the spiders and
 * tarantulas, whose calls pick a fruit or cell, write it to the level's maps at once, and leave
 * the movement to a routine that advances frame by frame. Since the maps change before anything
 * lands, they already describe where a mover will be, while isMoving marks the time in between. A
 * tarantula that isn't running feeds new spiders into the same Jump that nestless ones use, and a
 * running one drops webs through the same helper as the spiders.
 */
#include "creatures/Spider.h"

#include <utility>
#include <vector>

#include "board/Fruit.h"
#include "creatures/Common.h"
#include "engine/Engine.h"

namespace creatures {

namespace {

constexpr int kWebCode = 53;
constexpr int kLandedSpiderCode = 55;
// MakeSpider adds these up for its cap. The code Jump writes is among them, so a spider counts
// from the moment its landing cell is booked.
constexpr int kSpiderCodes[] = {52, 55, 56};
constexpr int kMostSpiders = 9;

/// A web made from the board's web template, flying from `from` to its cell, which it holds from now on.
void ThrowWebAt(board::GameManager& m, engine::Vec3 from, int column, int row) {
    // The caller must already have a level, since it is dereferenced without a check. If nothing
    // is spawned, the cell keeps its old contents.
    engine::Object* made = m.Spawn(m.templates.web, from);
    if (made == nullptr) return;
    // Web::OnStart aims its arc at column and row, so both must be set before it runs.
    if (Web* web = made->Get<Web>()) {
        web->column = column;
        web->row = row;
    }
    board::Level& level = *m.getLevel();
    level.setGameObjectLocation(column, row, made);
    level.setLevelMapItemAtLocation(column, row, kWebCode);
}

}  // namespace

// Spider.

void Spider::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    RedBackSpider = placement.name == "RedBackSpider";
}

void Spider::OnStart() {
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    if (HasNest) {
        const engine::Vec3 p = GetObject().Position();
        NestObject = engine::Ref<engine::Object>(m->Spawn(nestTemplate, {p.x, p.y, 1.01f}));
    }
    const int d = level->getDifficulty();
    // Comes to 15 - d: at difficulty 3 the first throw is drawn from 12 to 19 and later ones
    // follow every 12.
    throwWebDelay = 8 - d + 7;
    Repeat("ThrowWeb", &Spider::ThrowWeb, RandomIn(15 - d, 22 - d), throwWebDelay);
}

void Spider::ThrowWeb() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || !m->allowMove) return;
    board::Level& level = *m->getLevel();
    board::Fruit* target = level.getRandomFruit(true, true);
    // The draw gives 0 or 1, so a red-back without a nest jumps on about half of its turns and
    // throws a web on the others.
    const bool jumps = NestObject.Get() == nullptr && RandomIn(0, 2) == 1 && RedBackSpider;
    if (target == nullptr) return;
    if (jumps) {
        Jump(target);
        return;
    }
    if (!CanDropOn(level, target->column, target->row)) return;
    const engine::Vec3 p = GetObject().Position();
    ThrowWebAt(*m, {p.x, p.y, 1.01f}, target->column, target->row);
    m->CheckGameOver();
    m->PlaySound(WebSound, 0.8f);
    BoardChanged(*m);
}

void Spider::Jump(board::Fruit* fruit) {
    board::GameManager* m = manager.Get();
    if (fruit == nullptr || m == nullptr) return;
    board::Level& level = *m->getLevel();
    // Leaving here keeps isMoving false, which is how MakeSpider learns that the jump didn't
    // start.
    if (!CanDropOn(level, fruit->column, fruit->row)) return;
    m->PlaySound(WebSound, 0.8f);
    isMoving = true;
    const int oldColumn = column;
    const int oldRow = row;
    column = fruit->column;
    row = fruit->row;
    jump = ArcJump::From(GetObject(), column, row);
    // Booked before it flies: the landing cell is the spider's from now on.
    level.setLevelMapItemAtLocation(column, row, kLandedSpiderCode);
    level.setLevelMapItemAtLocation(oldColumn, oldRow, 1);
    // The old cell's entry is cleared only if it still points to this spider, so another object
    // registered there stays.
    if (level.getGameObjectAtLocation(oldColumn, oldRow) == &GetObject())
        level.setGameObjectLocation(oldColumn, oldRow, nullptr);
    level.setGameObjectLocation(column, row, &GetObject());
    MoveToPosition(engine::Ref<board::Fruit>(fruit));
}

engine::Routine Spider::MoveToPosition(engine::Ref<board::Fruit> target) {
    co_await JumpOnto(*this, jump, column, row, moveSpeed, target);
    isMoving = false;
    // The manager is looked up again because it may have gone during the frames spent waiting.
    if (board::GameManager* m = manager.Get()) m->onFruitReady();
}

void Spider::OnDestroy() {
    if (engine::Object* nest = NestObject.Get()) nest->Destroy();
}

void Spider::Update() {
    index += FrameSeconds() * framesPerSecond;
    if (index > 30) index = 0;
    ShowSheet();
}

void Spider::OnBlockHit(board::GameManager&, board::Fruit* hitter) {
    if (IsSpecialHit(hitter)) OnHit();
}

void Spider::OnHit() {
    board::GameManager* m = manager.Get();
    // A spider in mid-jump ignores hits.
    if (isMoving || m == nullptr) return;
    m->PlaySound(SpiderKillSound, 0.8f);
    const engine::Vec3 p = GetObject().Position();
    // A standing nest takes the whole hit and the spider stays, so removing it needs another hit
    // once the reference reads null.
    if (engine::Object* nest = NestObject.Get()) {
        MakeEffect(*m, NestDestroyEffect, p);
        nest->Destroy();
        return;
    }
    MakeEffect(*m, DestroyEffect, p);
    if (board::Level* level = m->getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    GetObject().Destroy();
}

// Web.

void Web::OnStart() {
    isMoving = true;
    jump = ArcJump::From(GetObject(), column, row);
    MoveToPosition();
}

engine::Routine Web::MoveToPosition() {
    while (!jump.Step(GetObject(), column, row, moveSpeed, FrameSeconds())) co_await engine::NextFrame();
    isMoving = false;
}

void Web::OnBlockHit(board::GameManager& m, board::Fruit*) {
    // OnHit checks this too, but without the test here a web in flight would still play the sound.
    if (isMoving) return;
    m.PlaySound(m.sounds.WebDestroySound);
    OnHit();
}

void Web::OnHit() {
    board::GameManager* m = manager.Get();
    if (isMoving || m == nullptr) return;
    MakeEffect(*m, DestroyEffect, GetObject().Position());
    if (board::Level* level = m->getLevel()) level->setLevelMapItemAtLocation(column, row, 1);
    GetObject().Destroy();
}

// Tarantula.

void Tarantula::OnPlaced(const board::Placement& placement) {
    Creature::OnPlaced(placement);
    Running = placement.name == "RunningTarantula";
    if (!Running) return;
    // A mover is not hit by its neighbours' pops, and it is drawn from above.
    if (auto* helper = GetObject().Get<board::BrickHelper>()) helper->Destroy();
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) sprite->material.picture = runningPicture;
}

void Tarantula::OnStart() {
    board::GameManager* m = manager.Get();
    board::Level* level = m ? m->getLevel() : nullptr;
    if (level == nullptr) return;
    const int d = level->getDifficulty();
    // At difficulty 3 this is 9: a running tarantula moves every 9, while a stationary one makes a
    // spider every 18 after a first wait drawn from 9 to 19.
    MakeSpiderDelay = 12 - d;
    if (Running) {
        GetObject().SetLocalRotation(180);
        Repeat("RunAround", &Tarantula::RunAround, MakeSpiderDelay, MakeSpiderDelay);
        // Running tarantulas are kept in the ghost map, where RunAround looks to avoid stepping
        // onto an occupied cell.
        level->setGhostLocation(column, row, &GetObject());
    } else {
        Repeat("MakeSpider", &Tarantula::MakeSpider, RandomIn(12 - d, 22 - d), 2 * MakeSpiderDelay);
    }
}

void Tarantula::MakeSpider() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m)) return;
    board::Level& level = *m->getLevel();
    int spiders = 0;
    for (int code : kSpiderCodes) spiders += level.getItemCountInMap(code);
    // With 9 on the map another is still made; from 10 on, none is.
    if (spiders > kMostSpiders) return;
    board::Fruit* target = level.getRandomFruit(true, false);
    if (target == nullptr) return;
    engine::Object* made = m->Spawn(m->templates.spider, CellPosition(column, row, 1));
    if (made == nullptr) return;
    Spider* spider = made->Get<Spider>();
    if (spider == nullptr) return;
    // Jump resets the cell a spider leaves to 1, so it must not be given the tarantula's own cell
    // as its start.
    spider->column = -1;
    spider->row = -1;
    spider->HasNest = false;
    spider->Jump(target);
    // A spider with nowhere to land is not left standing off the board.
    if (!spider->IsMoving()) made->Destroy();
}

void Tarantula::RunAround() {
    board::GameManager* m = manager.Get();
    if (!BoardReady(m) || isMoving) return;
    board::Level& level = *m->getLevel();
    std::vector<std::pair<int, int>> cells = {
        {column - 1, row}, {column + 1, row}, {column, row + 1}, {column, row - 1}};
    // Shuffles the neighbours by swapping each place with itself or a later one, so taking the
    // first usable cell below is a random choice.
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        std::swap(cells[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(RandomIn(i, count))]);
    }
    board::Fruit* target = nullptr;
    for (const auto& [c, r] : cells) {
        // Coming from (2,3) to (3,3), column 2 rules out going back and row 3 rules out (4,3),
        // leaving (3,2) and (3,4).
        board::Fruit* f = level.getFruitAtLocation(c, r);
        // Never back and never straight on: it turns at every step.
        if (f == nullptr || c == lastColumn || r == lastRow || f->isLocked() || f->destroyed) continue;
        if (level.getGhostAtLocation(c, r) != nullptr) continue;
        target = f;
        break;
    }
    if (target == nullptr) return;
    isMoving = true;
    // Must come before the rotation, which compares the new cell with the last one.
    Book(level, *target);
    BoardChanged(*m);
    GetObject().SetLocalRotation(column < lastColumn   ? -90.0f
                                 : column > lastColumn ? 90.0f
                                 : row > lastRow       ? 180.0f
                                                       : 0.0f);
    MoveToPosition();
}

engine::Routine Tarantula::MoveToPosition() {
    board::GameManager* m = manager.Get();
    if (m == nullptr) co_return;
    board::Level& level = *m->getLevel();
    // The cell it leaves gets a web, unless it holds a blocker already (a fruit on glass keeps its glass).
    if (CanDropOn(level, lastColumn, lastRow)) {
        ThrowWebAt(*m, CellPosition(lastColumn, lastRow, 0.61f), lastColumn, lastRow);
        m->PlaySound(WebSound, 0.8f);
    }
    while (!HopStep(GetObject(), column, row, 0.6f, moveSpeed * FrameSeconds())) co_await engine::NextFrame();
    if (board::GameManager* now = manager.Get()) now->CheckGameOver();
    co_await engine::NextFrame();
    // Cleared before RunAround, which returns at once while it is set. Half the time the next move
    // follows without waiting for the timer.
    isMoving = false;
    if (RandomIn(0, 2) != 0) RunAround();
}

void Tarantula::Update() {
    index += FrameSeconds() * framesPerSecond;
    // Each health level has 20 frames, 10 standing and then 10 moving: at health 2 they start at
    // 20 and 30. On stopping at health 3, an index of 17 exceeds 10 and drops to 0.
    const float base = static_cast<float>(20 * (3 - health) + (isMoving ? 10 : 0));
    if (index > base + 10) index = base;
    ShowSheet();
}

void Tarantula::OnBlockHit(board::GameManager&, board::Fruit* hitter) {
    if (IsSpecialHit(hitter)) OnHit();
}

void Tarantula::OnHit() {
    board::GameManager* m = manager.Get();
    if (m == nullptr) return;
    m->PlaySound(SpiderKillSound, 0.8f);
    if (health >= 2) {
        health -= 1;
        // Keeps the animation's place in the next block, 5 becoming 25; otherwise it would play on
        // through the previous health's frames.
        index += 20;
        return;
    }
    MakeEffect(*m, DestroyEffect, GetObject().Position());
    if (board::Level* level = m->getLevel()) {
        if (Running) {
            // It wrote no code of its own: the cell keeps whatever it holds (glass stays glass).
            LeaveGhostCell(*level, column, row, GetObject());
        } else {
            level->setLevelMapItemAtLocation(column, row, 1);
        }
    }
    GetObject().Destroy();
}

}  // namespace creatures
