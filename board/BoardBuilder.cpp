/*
 * Turns the numeric codes of the level map into pieces and objects on the board. Spawn walks the
 * cells from the bottom row up and from left to right; for each cell PlacePiece deals the piece
 * and PlaceObjects reads the code for the backdrop and the blockers. Several of these steps write
 * a new code back, so the map and the level's piece and object slots must be changed together. If
 * the dealt board offers no hint, DealAMove replaces two pieces to create one. A refill takes the
 * same walk but only deals pieces into empty slots.
 */
#include "board/BoardBuilder.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardFrame.h"
#include "board/BoardHooks.h"
#include "board/BoardTemplates.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Header.h"
#include "board/HitRule.h"
#include "board/Level.h"
#include "board/Obstacles.h"
#include "board/Puzzle.h"
#include "board/Services.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace board {

namespace {

// True for the codes whose cell holds a piece, alone or together with an object: 11 gives a piece
// and glass, 20 gives a brick and no piece. A new code whose object shares its cell with a piece
// must be listed here, or the cell gets no piece.
bool BearsPiece(int code) {
    return (code >= 1 && code <= 19) || code == 27 || code == 53 || (code >= 57 && code <= 62) || code == 67 ||
           (code >= 69 && code <= 71) || code == 101;
}

}  // namespace

// The controller comes first so that the routine is the controller's own and stops with it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
engine::Routine BoardBuilder::Spawn(GameManager& m, bool fruitsOnly) {
    // isSpawning stays true across all the waits below, and every early exit has to clear it
    // again. allowMove is set only when the build runs to its end.
    m.isSwapping = false;
    m.isSpawning = true;
    Level* level = m.getLevel();
    if (level == nullptr) {
        m.isSpawning = false;
        co_return;
    }
    // A level can end while the build waits (a cherry freezing as the reshuffle starts): the first end holds,
    // so the build stops at once and leaves the ended board alone.
    const auto stopped = [&m] {
        // Clears isSpawning itself, so a caller only has to co_return. Ask it after each wait that
        // has more work behind it, since the level can change while the routine is suspended.
        if (!m.LevelEnded()) return false;
        m.isSpawning = false;
        return true;
    };
    if (fruitsOnly) {
        co_await engine::Seconds(2);
        if (stopped()) co_return;
        m.RemoveItems(true);
    } else if (Header* h = m.header.Get()) {
        h->SetLevel(level);
        h->SlideIn();
    }
    // The routine is static, so the controller's builder must exist before it gets here.
    BoardBuilder& self = *m.builder;
    if (!fruitsOnly) SpawnBoardFrame(*level);
    for (int row = 0; row < level->GetRows(); ++row) {
        for (int column = 0; column < level->GetColumns(); ++column) {
            const int code = level->getLevelMapItemAtLocation(column, row);
            // Codes below 1 are holes: they get no piece, no backdrop and no object.
            if (code < 1) continue;
            // A slot that still holds a piece is left alone, so a refill deals only into the gaps.
            if (BearsPiece(code) && level->getFruitAtLocation(column, row) == nullptr) {
                self.PlacePiece(column, row, code);
                co_await engine::Seconds(0.02);
                if (stopped()) co_return;
            }
            // The map is read again because PlacePiece may have changed the code. A cell of 14
            // gets its piece, becomes 12, and so reaches PlaceObjects as glass of health 3.
            if (!fruitsOnly) self.PlaceObjects(column, row, level->getLevelMapItemAtLocation(column, row));
        }
    }
    if (level->getHint().empty()) self.DealAMove();
    // PlacePiece spends one boost for each suitable cell, and what is left goes back to the ruby
    // count. With 3 boosts and a single suitable cell, 2 are returned.
    if (m.BoostCount > 0) {
        services::SetRubyCount(services::RubyCount() + m.BoostCount);
        m.BoostCount = 0;
    }
    services::SaveData();
    m.hintCounter = 0;
    if (m.AddVideoAdRuby) {
        co_await engine::Seconds(0.25);
        if (stopped()) co_return;
        // Cleared only after the wait, so a level that ends within that quarter of a second leaves
        // the flag set and no ruby is given.
        m.AddVideoAdRuby = false;
        if (Fruit* piece = level->getRandomFruit(true, true)) {
            piece->setPowerUp(power::Ruby);
            m.PlayServiceSound(ServiceSound::RubyCreate);
        }
    }
    if (stopped()) co_return;
    // A pause that began during the build is kept; only another status becomes Ready.
    if (m.GameStatus != GameStatusList::Paused) m.GameStatus = GameStatusList::Ready;
    m.isSpawning = false;
    m.allowMove = true;
    co_await engine::NextFrame();
}

// Collects every deal that works and plays one at random. A deal pairs a mover with a partner cell
// and gives two further cells the mover's colour. Example: a blue mover at column 3 with its
// partner at column 2 and the cells at columns 0 and 1 turned blue gives blue, blue, other, blue,
// so exchanging mover and partner lines up three. The caller must have made sure that there is a
// level.
bool BoardBuilder::DealAMove() {
    Level* level = manager.getLevel();
    engine::Engine& e = engine::Engine::Current();
    const int fruitCount =
        std::max(1, std::min(level->getFruitCount(), static_cast<int>(manager.templates.fruits.size())));
    // A piece that may take another colour: a plain coloured piece, free to move, on a plain or glass cell.
    const auto recolourable = [&](int c, int r) {
        // The code test matters as well as the piece: on codes 1, 10 and 11 PlacePiece honours the
        // forced colour and leaves the map code as it is.
        Fruit* f = level->getFruitAtLocation(c, r);
        const int code = level->getLevelMapItemAtLocation(c, r);
        return f != nullptr && !level->BreaksRuns(f) && !f->isBomb() && f->powerUp() == power::Plain &&
               !level->IsCellLocked(c, r) && (code == 1 || code == 10 || code == 11);
    };
    struct Deal {
        int cells[2][2];
        int colour;
    };
    std::vector<Deal> deals;
    for (Fruit* mover : level->GetAllFruits()) {
        if (level->BreaksRuns(mover) || level->IsCellLocked(mover->column, mover->row)) continue;
        // Stays -1 for a mover whose tag is not among the colours this level deals, and such a
        // piece is passed over.
        int colour = -1;
        for (int i = 0; i < fruitCount; ++i) {
            if (mover->Tag() == kColourTags[static_cast<std::size_t>(i)]) colour = i;
        }
        if (colour < 0) continue;
        for (const Level::MovePattern& pattern : Level::kMovePatterns) {
            // The first cell of a pattern is the partner's offset from the mover, the other two
            // are the offsets of the cells to recolour. The partner keeps its colour, so it only
            // has to be present, not destroyed and not locked.
            const int pc = mover->column + pattern.cells[0][0];
            const int pr = mover->row + pattern.cells[0][1];
            Fruit* partner = level->getFruitAtLocation(pc, pr);
            if (partner == nullptr || partner->destroyed || level->IsCellLocked(pc, pr)) continue;
            Deal deal{{{mover->column + pattern.cells[1][0], mover->row + pattern.cells[1][1]},
                       {mover->column + pattern.cells[2][0], mover->row + pattern.cells[2][1]}},
                      colour};
            if (!recolourable(deal.cells[0][0], deal.cells[0][1]) || !recolourable(deal.cells[1][0], deal.cells[1][1]))
                continue;
            // The two recoloured pieces must not line up three of a kind on the board as it stands.
            const auto tagAt = [&](int c, int r) -> std::string_view {
                // Answers as if the deal were already made: its two cells report the mover's
                // colour before any piece has changed. The other cells report their present tag,
                // or an empty one where the piece breaks runs, which ends the count below.
                for (const auto& cell : deal.cells) {
                    if (cell[0] == c && cell[1] == r) return kColourTags[static_cast<std::size_t>(colour)];
                }
                Fruit* f = level->getFruitAtLocation(c, r);
                return level->BreaksRuns(f) ? std::string_view{} : std::string_view{f->Tag()};
            };
            bool makesMatch = false;
            for (const auto& cell : deal.cells) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    // Counts the run through the cell along the row, then along the column,
                    // walking both ways from it. In blue, blue, other, blue the run at column 1 is
                    // 2 and the deal stands; if the partner were blue too it would be 4 and the
                    // deal is dropped.
                    int length = 1;
                    for (int sign : {-1, 1}) {
                        for (int k = 1; tagAt(cell[0] + sign * dc * k, cell[1] + sign * dr * k) ==
                                        kColourTags[static_cast<std::size_t>(colour)];
                             ++k)
                            ++length;
                    }
                    makesMatch = makesMatch || length >= 3;
                }
            }
            if (!makesMatch) deals.push_back(deal);
        }
    }
    // Nothing has been changed up to this point, so a board without a workable deal stays as it
    // was.
    if (deals.empty()) return false;
    const Deal& deal = deals[static_cast<std::size_t>(e.Random().Below(static_cast<int>(deals.size())))];
    PoolManager* pool = PoolManager::getInstance();
    for (const auto& cell : deal.cells) {
        Fruit* old = level->getFruitAtLocation(cell[0], cell[1]);
        // The old piece gives up its slot before it goes to the pool or is destroyed, so the level
        // does not keep pointing at it while the new piece is made.
        old->ClearOwnSlot();
        if (pool) {
            pool->cacheFruit(old);
        } else {
            old->GetObject().Destroy();
        }
        PlacePiece(cell[0], cell[1], level->getLevelMapItemAtLocation(cell[0], cell[1]), deal.colour);
    }
    // The level is asked again instead of assuming that the deal worked, because PlacePiece can
    // fail to make a piece.
    return !level->getHint().empty();
}

// Draws a colour that differs from the left and lower neighbours, which Spawn has already dealt,
// so the walk itself lines up no three of a kind while such a colour is left. Several codes are
// used up here: the map gets a plain code in their place, so a later refill deals an ordinary
// piece there.
void BoardBuilder::PlacePiece(int column, int row, int code, int forcedColour) {
    Level* level = manager.getLevel();
    engine::Engine& e = engine::Engine::Current();
    const BoardTemplates& t = manager.templates;
    const int fruitCount = std::max(1, std::min(level->getFruitCount(), static_cast<int>(t.fruits.size())));
    std::vector<int> candidates;
    Fruit* left = level->getFruitAtLocation(column - 1, row);
    Fruit* below = level->getFruitAtLocation(column, row - 1);
    for (int i = 0; i < fruitCount; ++i) {
        const std::string& tag = kColourTags[static_cast<std::size_t>(i)];
        if ((left && left->Tag() == tag) || (below && below->Tag() == tag)) continue;
        candidates.push_back(i);
    }
    int colour = forcedColour;
    // A forced colour outside the level's range is treated like none. The list of candidates can
    // be empty with one or two colours: with blue on the left and green below, a two-colour level
    // has nothing left and draws from both.
    if (colour < 0 || colour >= fruitCount) {
        colour = candidates.empty()
                     ? e.Random().Below(fruitCount)
                     : candidates[static_cast<std::size_t>(e.Random().Below(static_cast<int>(candidates.size())))];
    }
    std::string templateName = t.fruits[static_cast<std::size_t>(colour)];
    std::string tag = kColourTags[static_cast<std::size_t>(colour)];
    bool bomb = false;
    // This code fixes the piece to the first colour, even over a forced one. The local code stays
    // 101 after the map is set to 1, so the piece takes no boost below.
    if (code == 101) {
        templateName = t.fruits[0];
        tag = kColourTags[0];
        level->setLevelMapItemAtLocation(column, row, 1);
    }
    int power = power::Plain;
    // Boosts go to the first suitable cells in the order of the walk, and cells with a special
    // piece of their own are passed over.
    if (manager.BoostCount >= 1 && (code == 1 || code == 10 || code == 11)) {
        manager.BoostCount -= 1;
        power = power::Ruby;
    }
    // The higher code of each pair stands for the same piece on glass. It becomes 12, which
    // PlaceObjects turns into glass of health 3, while the lower code becomes a plain 1.
    if (code == 2 || code == 14) {
        power = power::Juice;
        level->setLevelMapItemAtLocation(column, row, code == 14 ? 12 : 1);
    }
    if (code == 3 || code == 15) {
        power = power::Jug;
        level->setLevelMapItemAtLocation(column, row, code == 15 ? 12 : 1);
    }
    if (code == 4) {
        power = power::Ruby;
        level->setLevelMapItemAtLocation(column, row, 1);
    }
    if (code == 5) {
        templateName = t.cherry;
        tag.clear();
        level->setLevelMapItemAtLocation(column, row, 1);
    }
    if (code == 27 || code == 13) {
        templateName = t.bomb;
        bomb = true;
        level->setLevelMapItemAtLocation(column, row, code == 13 ? 12 : 1);
    }
    Fruit* piece =
        manager.MakePiece(templateName, column, row, {static_cast<float>(column), static_cast<float>(row), 0.9f});
    // The map code may already be rewritten by now, and the slot simply stays empty.
    if (piece == nullptr) return;
    // One bomb template serves all colours, so the drawn colour reaches the piece through its tag.
    if (bomb) piece->GetObject().SetTag(tag);
    piece->GetObject().SetActive(true);
    piece->setPowerUp(power);
    level->setFruitLocation(column, row, piece);
    piece->addEffect("hit");
    if (Bomb* b = piece->GetObject().Get<Bomb>()) b->SetPhase(level->getBombsPhase());
}

// Spawns the object and tells each of its hit rules where it stands and under which name, before
// it enters the object map. The name is how one template can serve several variants. Returns null,
// with nothing registered, when the spawn fails.
engine::Object* BoardBuilder::Place(const std::string& templateName, int column, int row, float z,
                                    const std::string& name, bool registerInObjectMap, bool childStart) {
    engine::Object* made = manager.Spawn(templateName, {static_cast<float>(column), static_cast<float>(row), z});
    if (made == nullptr) return nullptr;
    const Placement placement{column, row, name, childStart, 0};
    for (HitRule* rule : made->GetAll<HitRule>()) rule->OnPlaced(placement);
    if (registerInObjectMap) manager.getLevel()->setGameObjectLocation(column, row, made);
    return made;
}

void BoardBuilder::PlaceObjects(int column, int row, int code) {
    Level* level = manager.getLevel();
    const BoardTemplates& t = manager.templates;
    // The cells alternate light and dark like a chequerboard, the bottom-left one light.
    engine::Object* cell = manager.Spawn(t.cellBackground, {static_cast<float>(column), static_cast<float>(row), 1.1f});
    if (auto* sprite = cell != nullptr ? cell->Get<engine::SpriteRenderer>() : nullptr; sprite && (column + row) % 2)
        sprite->material = Picture("board/cell-dark");
    // Codes 13 to 15 would ask for health 4 to 6 here; addGlass caps that at 3.
    if (code >= 10 && code <= 15) addGlass(column, row, code - 9);
    if (code >= 20 && code <= 23) addBrick(column, row, code - 19);
    if (code == 25) addFruitBox(column, row);
    if (code == 26) addIce(column, row, false);
    if (code == 28) addIce(column, row, true);
    // The last digit is the puzzle's index, so 30 to 39 give 0 to 9.
    if (code >= 30 && code <= 39) addPuzzle(column, row, code - 30);
    if (code == 41 || code == 43) {
        if (engine::Object* made = Place(t.fan, column, row, 1, "Fan", true)) {
            if (Fan* fan = made->Get<Fan>()) {
                fan->column = column;
                fan->row = row;
                fan->Active = true;
                fan->Angry = code == 43;
            }
        }
    }
    if (code == 42) {
        if (engine::Object* made = Place(t.fanSwitch, column, row, 1, "FanSwitch", true)) {
            if (FanSwitch* s = made->Get<FanSwitch>()) {
                s->column = column;
                s->row = row;
                s->Active = true;
            }
        }
        manager.PlayFanSound(true);
    }
    const auto angry = [&](const std::string& name, const std::string& templateName) {
        if (engine::Object* made = Place(templateName, column, row, 1, name, true)) {
            if (AngryBlock* block = made->Get<AngryBlock>()) {
                block->column = column;
                block->row = row;
            }
        }
    };
    if (code == 50) Place(t.pumpkin, column, row, 1, "Pumpkin", true);
    if (code == 51) angry("AngryWall", t.angryWall);
    if (code == 54) angry("AngryStone", t.angryStone);
    if (code == 52) Place(t.spider, column, row, 1, "Spider", true);
    if (code == 55) Place(t.redBackSpider, column, row, 1, "RedBackSpider", true);
    if (code == 56) Place(t.tarantula, column, row, 0.6f, "Tarantula", true);
    if (code == 57) {
        // Unlike code 56, this one shares its cell with a piece: it stays out of the object map
        // and the cell becomes plain.
        Place(t.tarantula, column, row, 0.6f, "RunningTarantula", false);
        level->setLevelMapItemAtLocation(column, row, 1);
    }
    // Each name must match an entry of the table in AddSprite, which picks the template and the
    // code that replaces this one.
    static const std::pair<int, const char*> kByName[] = {
        {53, "Web"},        {58, "Ghost"},           {59, "Witch"},      {60, "AngryWitch"},
        {61, "BlackGhost"}, {62, "AngryBlackGhost"}, {63, "Clam"},       {64, "SeaShell"},
        {65, "Coral"},      {66, "StarFish"},        {67, "SeaHorse"},   {68, "MysteryCrate"},
        {69, "Crab"},       {70, "PuffFish"},        {71, "PuffFishBig"}};
    for (const auto& [c, name] : kByName) {
        if (code == c) AddSprite(name, column, row, false);
    }
}

// Finds the name in the table, places its template and then writes the entry's code to the map.
// Code 1 leaves a plain cell under the object, while the others keep a code of their own. If
// nothing could be made the map is unchanged, and an unknown name gives null.
engine::Object* BoardBuilder::AddSprite(const std::string& spriteName, int col, int row, bool childStart) {
    Level* level = manager.getLevel();
    if (level == nullptr) return nullptr;
    const BoardTemplates& t = manager.templates;
    struct Entry {
        const char* name;
        const std::string* templateName;
        float z;
        bool objectMap;
        int code;
    };
    // Built on each call because the entries point into this manager's templates. Variants such as
    // PuffFish and PuffFishBig share a template and differ only in the name handed to Place.
    const Entry table[] = {
        {"Witch", &t.witch, 0.5f, false, 1},
        {"AngryWitch", &t.witch, 0.5f, false, 1},
        {"Ghost", &t.ghost, 0.6f, false, 1},
        {"BlackGhost", &t.blackGhost, 0.4f, false, 1},
        {"AngryBlackGhost", &t.blackGhost, 0.4f, false, 1},
        {"SeaHorse", &t.seaHorse, 0.6f, false, 1},
        {"Crab", &t.crab, 0.6f, true, 1},
        {"PuffFish", &t.pufferFish, 0.59f, true, 1},
        {"PuffFishBig", &t.pufferFish, 0.59f, true, 1},
        {"Web", &t.web, 0.65f, true, 53},
        {"StarFish", &t.starFish, 0.6f, true, 66},
        {"Clam", &t.clam, 1, true, 63},
        {"SeaShell", &t.seaShell, 1, true, 64},
        {"Coral", &t.coral, 1, true, 65},
        {"MysteryCrate", &t.mysteryCrate, 1, true, 68},
    };
    for (const Entry& entry : table) {
        if (spriteName != entry.name) continue;
        engine::Object* made = Place(*entry.templateName, col, row, entry.z, spriteName, entry.objectMap, childStart);
        if (made) level->setLevelMapItemAtLocation(col, row, entry.code);
        return made;
    }
    // These names give a powered piece of a random colour, taken from the pool and put in the
    // piece slot, not the object map. Whatever the slot held is not looked at, so the caller has
    // to deal with it first; childStart plays no part.
    if (spriteName == "Juice" || spriteName == "Jug" || spriteName == "Ruby") {
        PoolManager* pool = PoolManager::getInstance();
        if (pool == nullptr) return nullptr;
        const int fruitCount = std::max(1, std::min(level->getFruitCount(), static_cast<int>(kColourTags.size())));
        const int r = engine::Engine::Current().Random().Below(fruitCount);
        Fruit* piece = pool->getFruit(kColourTags[static_cast<std::size_t>(r)]);
        if (piece == nullptr) return nullptr;
        piece->column = col;
        piece->row = row;
        piece->setPowerUp(spriteName == "Juice" ? power::Juice : spriteName == "Jug" ? power::Jug : power::Ruby);
        piece->Align();
        piece->GetObject().SetActive(true);
        level->setFruitLocation(col, row, piece);
        level->setLevelMapItemAtLocation(col, row, 1);
        return &piece->GetObject();
    }
    return nullptr;
}

void BoardBuilder::addGlass(int column, int row, int health) {
    // The health is kept within 1 to 3 and the map gets 9 plus it, the reverse of the subtraction
    // in PlaceObjects: a request for 5 gives health 3 and code 12.
    const int h = health <= 0 ? 1 : std::min(health, 3);
    engine::Object* made =
        manager.Spawn(manager.templates.glass, {static_cast<float>(column), static_cast<float>(row), 0.9f});
    Level* level = manager.getLevel();
    if (made == nullptr) return;
    level->setLevelMapItemAtLocation(column, row, 9 + h);
    if (Glass* glass = made->Get<Glass>()) {
        glass->column = column;
        glass->row = row;
        glass->health = h;
    }
    level->setGameObjectLocation(column, row, made);
}

void BoardBuilder::addBrick(int column, int row, int health) {
    // The health picks both the template and the code: 4 takes the last of the four brick
    // templates and writes 23. The clamp keeps the array index within 0 to 3.
    const int h = std::clamp(health, 1, 4);
    engine::Object* made = manager.Spawn(manager.templates.bricks[static_cast<std::size_t>(h - 1)],
                                         {static_cast<float>(column), static_cast<float>(row), 0.9f});
    Level* level = manager.getLevel();
    if (made == nullptr) return;
    level->setLevelMapItemAtLocation(column, row, h + 19);
    if (Brick* brick = made->Get<Brick>()) {
        brick->column = column;
        brick->row = row;
        brick->health = h;
    }
    level->setGameObjectLocation(column, row, made);
}

void BoardBuilder::addFruitBox(int column, int row) {
    Level* level = manager.getLevel();
    // Capped at 6, the number of box templates, and at least 1 so that the draw has a range.
    const int fruitCount = std::max(1, std::min(level->getFruitCount(), 6));
    const int r = engine::Engine::Current().Random().Below(fruitCount);
    engine::Object* made = manager.Spawn(manager.templates.fruitBoxes[static_cast<std::size_t>(r)],
                                         {static_cast<float>(column), static_cast<float>(row), 0.9f});
    if (made == nullptr) return;
    // The code is the same for every colour, so the map does not tell which box was drawn.
    level->setLevelMapItemAtLocation(column, row, 25);
    if (Brick* brick = made->Get<Brick>()) {
        brick->column = column;
        brick->row = row;
        brick->health = 1;
    }
    level->setGameObjectLocation(column, row, made);
}

void BoardBuilder::addIce(int column, int row, bool angry) {
    Level* level = manager.getLevel();
    engine::Object* made =
        manager.Spawn(manager.templates.ice, {static_cast<float>(column), static_cast<float>(row), 0.9f});
    if (made == nullptr) return;
    // Angry ice, code 28, is stored as 26 too; after this only the cube's own flag tells the two
    // apart.
    level->setLevelMapItemAtLocation(column, row, 26);
    if (IceCube* ice = made->Get<IceCube>()) {
        ice->column = column;
        ice->row = row;
        ice->angry = angry;
    }
    level->setGameObjectLocation(column, row, made);
}

// Leaves the map code alone, so the cell keeps its 30 to 39 and with it the puzzle's index.
void BoardBuilder::addPuzzle(int column, int row, int index) {
    Level* level = manager.getLevel();
    engine::Object* made =
        manager.Spawn(manager.templates.puzzle, {static_cast<float>(column), static_cast<float>(row), 1});
    if (made == nullptr) return;
    if (Puzzle* puzzle = made->Get<Puzzle>()) {
        puzzle->index = index;
        puzzle->row = row;
        puzzle->column = column;
    }
    level->setGameObjectLocation(column, row, made);
}

}  // namespace board
