/*
 * Passes hits on board cells to whatever stands there and produces the sounds and large effects of
 * explosions. HitBlock works on the object map by tag, and onFruitHit spreads a destroyed piece's
 * hit to its neighbours through it. HitGhosts covers creatures in the ghost map and the moving
 * fish. The explosion handlers change no level state: they play a sound and place effects taken
 * from the pool or spawned by the manager. The level and the pool are looked up on each call, and
 * a missing one ends the work early.
 */
#include "board/HitDispatch.h"

#include <cmath>

#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/HitRule.h"
#include "board/Level.h"
#include "board/Obstacles.h"
#include "board/Puzzle.h"
#include "engine/Engine.h"

namespace board {

// Known blocks are handled by component type, and the rest answer through their HitRule
// components. The piece may be null, in which case coloured bricks do not react.
void HitDispatch::HitBlock(Fruit* fruit, int column, int row) {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    engine::Object* target = level->getGameObjectAtLocation(column, row);
    if (target == nullptr) return;
    const BoardSounds& s = manager.sounds;
    // Held as a Ref because a hit can remove the object. Every tag test below checks it again
    // before touching it.
    const engine::Ref<engine::Object> object(target);
    // Each tag test is independent: a hit may change the object between them.
    if (object && object->CompareTag("brick")) {
        if (Brick* brick = object->Get<Brick>()) {
            // A brick without a colour yields to any hit; a coloured one needs a piece whose tag
            // equals its colour.
            if (brick->color.empty() || (fruit && brick->color == fruit->Tag())) {
                // Health is read before onHit, so the sound matches the state being broken: 4
                // unlocks, 3 breaks a chain, 2 cracks the wall, and other values use the plain
                // brick sound.
                const int h = brick->health;
                manager.PlaySound(h == 4   ? s.UnlockSound
                                  : h == 3 ? s.ChainBreakSound
                                  : h == 2 ? s.WallCrackSound
                                           : s.BrickSound);
                brick->onHit();
            }
        } else {
            if (AngryBlock* block = object->Get<AngryBlock>()) {
                manager.PlaySound(block->health < 2 ? s.BrickSound : s.WallCrackSound);
                block->OnHit();
            }
            // The rules on an AngryBlock's object run as well, but only if the object is still
            // there after its own hit.
            if (object) {
                for (HitRule* rule : object->GetAll<HitRule>()) rule->OnBlockHit(manager, fruit);
            }
        }
    }
    if (object && object->CompareTag("glass")) {
        if (Glass* glass = object->Get<Glass>()) {
            manager.PlaySound(glass->health == 3 ? s.ChainBreakSound : s.GlassSound);
            glass->onHit();
        } else {
            for (HitRule* rule : object->GetAll<HitRule>()) rule->OnBlockHit(manager, fruit);
        }
    }
    if (object && object->CompareTag("ice")) {
        if (IceCube* ice = object->Get<IceCube>()) {
            manager.PlaySound(s.IceBreakSound);
            ice->onHit();
        }
    }
    if (object && object->CompareTag("puzzle")) {
        // A puzzle piece turns only while the whole puzzle is unresolved and this piece is not yet
        // fixed in place.
        if (Puzzle* puzzle = object->Get<Puzzle>(); puzzle && !level->GetPuzzleResolved() && !puzzle->isItemFixed()) {
            manager.PlaySound(s.PuzzleTurnSound);
            puzzle->OnHit();
        }
    }
    if (object && object->CompareTag("fanSwitch")) {
        if (FanSwitch* fanSwitch = object->Get<FanSwitch>()) {
            manager.PlaySound(s.FanSwitchSound);
            fanSwitch->OnHit();
        }
    }
}

// Outside play this does nothing. The piece's own cell is hit unconditionally, while the four side
// neighbours, without diagonals, need a BrickHelper.
void HitDispatch::onFruitHit(Fruit* fruit, int column, int row) {
    Level* level = manager.getLevel();
    if (level == nullptr || !manager.Playing()) return;
    HitBlock(fruit, column, row);
    const int around[4][2] = {{column - 1, row}, {column, row - 1}, {column + 1, row}, {column, row + 1}};
    for (const auto& cell : around) {
        // At the board's edge these coordinates can be -1 or one past the end; the level returns
        // null for them, so no range check is needed here.
        engine::Object* block = level->getGameObjectAtLocation(cell[0], cell[1]);
        engine::Object* ghost = level->getGhostAtLocation(cell[0], cell[1]);
        // The marker may sit on the block or on the ghost over it. HitBlock then acts on the
        // cell's object map entry only.
        if ((block && block->Get<BrickHelper>()) || (ghost && ghost->Get<BrickHelper>())) {
            HitBlock(fruit, cell[0], cell[1]);
        }
    }
}

// Tells the rules of the creature standing in the cell, then those of the active fish if it is
// close enough.
void HitDispatch::HitGhosts(int column, int row) {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    if (engine::Object* ghost = level->getGhostAtLocation(column, row)) {
        for (HitRule* rule : ghost->GetAll<HitRule>()) rule->OnGhostHit(manager);
    }
    if (engine::Object* fish = manager.ActiveFish.Get()) {
        const engine::Vec3 p = fish->Position();
        // The fish is matched by its real position, not by a map cell. The reach of 0.6 exceeds
        // half a cell, so a fish at x 3.5 can be hit from column 3 as well as from column 4.
        if (std::abs(p.x - static_cast<float>(column)) <= 0.6f && std::abs(p.y - static_cast<float>(row)) <= 0.6f) {
            for (HitRule* rule : fish->GetAll<HitRule>()) rule->OnGhostHit(manager);
        }
    }
}

// Sends up to two beams from the juice towards opposite edges, along its column when vertical and
// along its row otherwise. Without a pool only the sound is played.
void HitDispatch::OnJuiceExplode(Fruit* fruit, bool vertical) {
    Level* level = manager.getLevel();
    PoolManager* pool = PoolManager::getInstance();
    if (fruit == nullptr || level == nullptr) return;
    manager.PlayServiceSound(ServiceSound::JuiceExplode);
    if (pool == nullptr) return;
    UVAnimation* first = pool->getGlassExplosionEffect(fruit->Tag());
    UVAnimation* second = pool->getGlassExplosionEffect(fruit->Tag());
    // A beam that is not shown (the board's edge is behind the juice) goes back to stand by for the next.
    const auto keepUnused = [pool](UVAnimation* beam) {
        if (beam != nullptr && !beam->GetObject().ActiveSelf()) pool->cacheEffect(beam);
    };
    // The beams are used as a pair. If the pool supplies only one, it is handed back rather than
    // lost.
    if (first == nullptr || second == nullptr) {
        keepUnused(first);
        keepUnused(second);
        return;
    }
    const float c = static_cast<float>(fruit->column);
    const float r = static_cast<float>(fruit->row);
    const float columns = static_cast<float>(level->GetColumns());
    const float rows = static_cast<float>(level->GetRows());
    // Takes the beam's centre and its length in cells. Only the x scale is replaced, and the
    // rotation then points that stretched axis along the row or column.
    const auto show = [](UVAnimation* beam, float length, float x, float y, float degrees) {
        engine::Object& o = beam->GetObject();
        o.SetPosition({x, y, 0.65f});
        o.SetRotation(degrees);
        engine::Vec3 s = o.LocalScale();
        o.SetLocalScale({length, s.y, s.z});
        beam->xScaleFactor = length / 10;
        beam->framesPerSecond = 18;
        beam->Play();
    };
    if (vertical) {
        // Cells are centred on whole numbers, so the board ends half a cell past the last row.
        // With 9 rows and the juice in row 3, the length is 5.5 and the centre 5.75, which reaches
        // from 3 to 8.5. In the last row there is no beam this way.
        if (r < rows - 1) {
            const float length = rows - r - 0.5f;
            show(first, length, c, r + length / 2, 90);
        }
        if (r >= 1) show(second, r + 0.5f, c, (r - 1) * 0.5f + 0.5f, -90);
    } else {
        if (c < columns - 1) {
            const float length = columns - c - 0.5f;
            show(first, length, c + length / 2, r, 0);
        }
        if (c >= 1) show(second, c + 0.5f, (c - 1) * 0.5f, r, 180);
    }
    keepUnused(first);
    keepUnused(second);
}

// The sound plays even when no blast is available. A combo widens the blast to 6 by 6 and keeps
// its depth scale.
void HitDispatch::OnJugExplode(Fruit* fruit, bool combo) {
    if (fruit == nullptr) return;
    manager.PlayServiceSound(ServiceSound::JugExplode);
    PoolManager* pool = PoolManager::getInstance();
    UVAnimation* blast = pool ? pool->getJugExplosionEffect(fruit->Tag()) : nullptr;
    if (blast == nullptr) return;
    engine::Object& o = blast->GetObject();
    o.SetPosition({static_cast<float>(fruit->column), static_cast<float>(fruit->row), 0.8f});
    blast->Play();
    if (combo) o.SetLocalScale({6, 6, o.LocalScale().z});
}

void HitDispatch::OnRubyExplode(Fruit* fruit) {
    if (fruit == nullptr) return;
    manager.PlayServiceSound(ServiceSound::RubyExplode);
    if (engine::Object* made = manager.Spawn(manager.templates.rubyExplosionEffect, fruit->GetObject().Position())) {
        made->SetRotation(0);
    }
}

// Places one beam centred between the two pieces, turns it along the line joining them and
// stretches it to their distance.
void HitDispatch::AddRubyBeam(Fruit* ruby, Fruit* fruit) {
    if (ruby == nullptr || fruit == nullptr) return;
    const float dc = static_cast<float>(fruit->column - ruby->column);
    const float dr = static_cast<float>(fruit->row - ruby->row);
    // Passing the column difference first measures from the row axis, and subtracting from 90
    // turns that into an angle from the column axis. A fruit 2 columns to the right gives about 0,
    // one 3 rows up about 90, and one 3 rows down about -90, which becomes 270.
    float angle = 90 - std::atan2(dc, dr) * 180 / 3.14f;
    if (angle < 0) angle += 360;
    const engine::Vec3 mid{static_cast<float>(ruby->column + fruit->column) / 2,
                           static_cast<float>(ruby->row + fruit->row) / 2, 0.99f};
    engine::Object* beam = manager.Spawn(manager.templates.rubyBeamEffect, mid);
    if (beam == nullptr) return;
    beam->SetRotation(angle);
    // The tag has to be in place before ShowTag, which is given no colour as an argument.
    beam->SetTag(fruit->Tag());
    if (FruitTagMaterial* colours = beam->Get<FruitTagMaterial>()) colours->ShowTag();
    const engine::Vec3 a = ruby->GetObject().Position();
    const engine::Vec3 b = fruit->GetObject().Position();
    // The length uses the pieces' actual positions, while the angle and midpoint come from their
    // cells.
    const float distance = std::hypot(b.x - a.x, b.y - a.y);
    engine::Vec3 s = beam->LocalScale();
    beam->SetLocalScale({distance, s.y, s.z});
    if (UVAnimation* animation = beam->Get<UVAnimation>()) {
        animation->xScaleFactor = distance / 10;
        animation->framesPerSecond = 30;
        // Its first frame is shown stretched to the beam's own length.
        animation->Play();
    }
}

}  // namespace board
