/*
 * Runs the fans that freeze neighbours, the switches that control them, and the turning pieces of
 * a picture. A switch writes Active straight into the fans it finds by tag, and a fan tests that
 * flag before it animates or freezes. A picture piece fixes its texture cell and starting angle in
 * OnStart; each accepted hit then starts a turn, and at its end the piece checks the whole picture
 * and resolves all pieces together. OnCreate must fetch the manager first, because OnStart reads
 * the level through it.
 */
#include "board/Puzzle.h"

#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "engine/Engine.h"

namespace board {

namespace {

Level* BoardOf(GameManager* m) {
    return m && m->HasLevel() ? m->getLevel() : nullptr;
}

engine::SpriteRenderer* SpriteOf(const engine::Component& c) {
    return c.GetObject().Get<engine::SpriteRenderer>();
}

}  // namespace

// ---- Fan ----

void Fan::OnCreate() {
    manager = GameManager::getInstance();
}

void Fan::OnStart() {
    Level* level = BoardOf(manager.Get());
    const int difficulty = level ? level->getDifficulty() : 0;
    // Higher difficulty shortens the wait, and an angry fan waits one unit longer: at difficulty 2
    // the periods are 7 and 8. Without a level the difficulty counts as 0.
    const double period = (Angry ? 10.0 : 9.0) - difficulty;
    Repeat("Freeze", &Fan::Freeze, period, period);
}

void Fan::Update() {
    if (!Active) return;
    frame += 1;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        // The strip holds six frames side by side: frame 8 gives 8 % 6 = 2, so the offset is 2/6.
        sprite->material.textureOffset = {static_cast<float>(frame % 6) / 6.0f, 0};
        sprite->material.textureScale = {1.0f / 6.0f, 1};
    }
}

void Fan::Freeze() {
    GameManager* m = manager.Get();
    Level* level = BoardOf(m);
    if (level == nullptr || !m->Playing() || m->isSwapping || !Active) return;
    for (Fruit* piece : level->getNeighborFruits(column, row, false)) {
        // Bombs and locked, destroyed or unlanded pieces are passed over. The first neighbour left
        // whose map code is 1 to 5 is frozen, and the return limits each tick to one piece.
        if (piece->isBomb() || piece->isLocked() || piece->destroyed || !piece->isLanded) continue;
        const int code = level->getLevelMapItemAtLocation(piece->column, piece->row);
        if (code < 1 || code > 5) continue;
        piece->Freeze(Angry);
        return;
    }
}

// ---- FanSwitch ----

void FanSwitch::OnCreate() {
    manager = GameManager::getInstance();
}

void FanSwitch::OnHit() {
    setActive(!Active);
}

void FanSwitch::setActive(bool isActive) {
    Active = isActive;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->material = Active ? OnMaterial : OffMaterial;
    engine::World& world = engine::Engine::Current().Objects();
    // Active is already stored, so the scan sees this switch's new state. With two switches on,
    // turning one off leaves anyOn true and the fans running.
    bool anyOn = false;
    for (engine::Object* o : world.FindAllWithTag("fanSwitch")) {
        if (FanSwitch* s = o->Get<FanSwitch>(); s && s->Active) anyOn = true;
    }
    for (engine::Object* o : world.FindAllWithTag("fan")) {
        if (Fan* fan = o->Get<Fan>()) fan->Active = anyOn;
    }
    if (GameManager* m = manager.Get()) m->PlayFanSound(anyOn);
}

// ---- Puzzle ----

Puzzle::PictureSize Puzzle::SizeOf(int n) {
    switch (n) {
        case 0:
            return {1, 2, false};
        case 1:
        case 2:
        case 3:
        case 13:
            return {2, 2, false};
        case 4:
        case 10:
        case 12:
        case 14:
            return {2, 3, false};
        case 5:
            return {2, 4, false};
        case 6:
            return {2, 1, false};
        case 7:
        case 15:
        case 16:
        case 18:
            return {2, 2, true};
        case 8:
            return {3, 3, false};
        case 9:
        case 17:
            return {3, 3, true};
        case 11:
            return {4, 2, false};
        // Unlisted numbers, among them the -1 used without a level, get one column and two rows,
        // so OnStart never divides by zero.
        default:
            return {1, 2, false};
    }
}

void Puzzle::OnCreate() {
    manager = GameManager::getInstance();
}

void Puzzle::ShowTexture(const std::string& picture) {
    engine::SpriteRenderer* sprite = SpriteOf(*this);
    if (sprite == nullptr) return;
    if (!picture.empty()) sprite->material.picture = picture;
    // Rows are counted from the far end of v: in a 2 by 2 picture index 0 gets offset (0, 0.5) and
    // index 3 gets (0.5, 0).
    sprite->material.textureOffset = {static_cast<float>(uIndex) / uvTileX,
                                      1 - 1 / uvTileY - static_cast<float>(vIndex) / uvTileY};
    sprite->material.textureScale = {1 / uvTileX, 1 / uvTileY};
}

void Puzzle::OnStart() {
    Level* level = BoardOf(manager.Get());
    PuzzleIndex = level ? level->GetPuzzleIndex() : -1;
    const auto pick = [this](const std::vector<std::string>& list) {
        return PuzzleIndex >= 0 && PuzzleIndex < static_cast<int>(list.size())
                   ? list[static_cast<std::size_t>(PuzzleIndex)]
                   : std::string();
    };
    SolvedTexture = pick(SolvedTextures);
    LockedTexture = pick(LockedTextures);
    const PictureSize size = SizeOf(PuzzleIndex);
    uvTileX = size.columns;
    uvTileY = size.rows;
    // A replacement name also forces removal, "Empty" included; for that name setResolved puts
    // nothing in the piece's place.
    DestroyAfterSolve = size.destroyAfterSolve || (level && !level->GetPuzzleReplacement().empty());
    uIndex = index % static_cast<int>(uvTileX);
    vIndex = index / static_cast<int>(uvTileX);
    ShowTexture(LockedTexture);
    const int d = engine::Engine::Current().Random().Range(1, 4);
    // In these 3 by 3 pictures, indices 4 and 7 are the middle column's second and third rows.
    // They start at 0, which isItemFixed reports as fixed, so hits do not turn them.
    const bool startsUpright =
        (PuzzleIndex == 8 || PuzzleIndex == 9 || PuzzleIndex == 17) && (index == 4 || index == 7);
    if (startsUpright) {
        rotationZ = 0;
    } else {
        rotationZ = d * 90;
        GetObject().Rotate(static_cast<float>(rotationZ));
    }
}

void Puzzle::OnHit() {
    if (resolved || isItemFixed()) return;
    rotate();
}

engine::Routine Puzzle::rotate() {
    // Eighteen steps of 5 make the quarter turn: 270 ends at 360 and wraps to 0, the only value
    // counted as upright.
    for (int i = 0; i < 18; ++i) {
        GetObject().Rotate(5);
        rotationZ += 5;
        co_await engine::Seconds(0.01);
    }
    if (rotationZ >= 360) rotationZ -= 360;
    engine::World& world = engine::Engine::Current().Objects();
    bool allUpright = true;
    std::vector<Puzzle*> pieces;
    for (engine::Object* o : world.FindAllWithTag("puzzle")) {
        Puzzle* p = o->Get<Puzzle>();
        if (p == nullptr) continue;
        pieces.push_back(p);
        if (p->rotationZ != 0) allUpright = false;
    }
    // The manager is told once, before any piece changes. Resolving waits for the full scan, since
    // one tilted piece anywhere means none may be resolved.
    if (allUpright) {
        if (GameManager* m = manager.Get()) m->OnPuzzleResolve(DestroyAfterSolve);
        for (Puzzle* p : pieces) p->setResolved(true);
    }
    co_await engine::NextFrame();
}

void Puzzle::setResolved(bool isResolved) {
    resolved = isResolved;
    if (!isResolved) return;
    ShowTexture(SolvedTexture);
    GameManager* m = manager.Get();
    if (m == nullptr) return;
    const engine::Vec3 at{static_cast<float>(column), static_cast<float>(row), 0.8f};
    if (DestroyAfterSolve) {
        m->Spawn(DestroyEffect, at);
        GetObject().Destroy();
    } else {
        m->Spawn(ResolveEffect, at);
    }
    Level* level = BoardOf(m);
    const std::string replacement = level ? level->GetPuzzleReplacement() : std::string();
    if (!replacement.empty() && replacement != "Empty") {
        m->Spawn(DestroyEffect, at);
        m->AddSprite(replacement, column, row, false);
        GetObject().Destroy();
    }
}

}  // namespace board
