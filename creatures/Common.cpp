/*
 * Gathers the board queries and small services that the creatures share: random draws, frame and
 * game time, cell checks, and taking a covered fruit off the board. Apart from the shared clocks,
 * nothing here keeps state; the functions work on the manager or level they are given, or look up
 * the running engine, pool or controller.
 */
#include "creatures/Common.h"

#include <utility>
#include <vector>

#include "board/Effects.h"
#include "board/Fruit.h"
#include "engine/Engine.h"

namespace creatures {

engine::Ref<board::GameManager> Controller() {
    return engine::Ref<board::GameManager>(board::GameManager::getInstance());
}

void BoardChanged(board::GameManager& manager) {
    board::Level* level = manager.getLevel();
    // A board with pieces swapping or still falling is skipped, since a hint read from it would
    // describe a layout that does not last.
    if (manager.isSwapping || level == nullptr || !level->AllFruitsLanded()) return;
    // Only the no-move check: matches wait for the player's swap, and the idle hint keeps its own clock.
    if (level->getHint().empty()) manager.showHint();
}

void TakeUnder(board::Fruit& fruit) {
    if (fruit.destroyed) return;
    // The slot is cleared first, while the fruit still belongs to this cell; after cacheFruit the
    // pool may hand it out for another one.
    fruit.ClearOwnSlot();
    if (board::PoolManager* pool = board::PoolManager::getInstance()) pool->cacheFruit(&fruit);
}

int RandomIn(int low, int high) {
    return engine::Engine::Current().Random().Range(low, high);
}

void MakeEffect(board::GameManager& manager, const std::string& templateName, engine::Vec3 position) {
    manager.Spawn(templateName, position);
}

bool CanDropOn(board::Level& level, int column, int row) {
    if (column < 0 || row < 0 || column >= level.GetColumns() || row >= level.GetRows()) return false;
    return level.getGameObjectAtLocation(column, row) == nullptr;
}

void LeaveGhostCell(board::Level& level, int column, int row, const engine::Object& creature) {
    if (level.getGhostAtLocation(column, row) == &creature) level.setGhostLocation(column, row, nullptr);
}

board::Fruit* ChooseNeighbour(board::Level& level, int column, int row, int lastColumn, int lastRow) {
    const auto usable = [&level](board::Fruit* f) {
        return f != nullptr && !f->isLocked() && !f->destroyed &&
               level.getGhostAtLocation(f->column, f->row) == nullptr;
    };
    std::vector<engine::Ref<board::Fruit>> candidates;
    const int around[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& cell : around) {
        board::Fruit* f = level.getFruitAtLocation(cell[0], cell[1]);
        if (usable(f)) candidates.emplace_back(f);
    }
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i) {
        // Drawing from i up to count - 1 lets an entry stay where it is, so that with even draws
        // each order is equally likely.
        std::swap(candidates[static_cast<std::size_t>(i)], candidates[static_cast<std::size_t>(RandomIn(i, count))]);
    }
    for (const engine::Ref<board::Fruit>& candidate : candidates) {
        board::Fruit* f = candidate.Get();
        if (!usable(f)) continue;
        // With two candidates the cell it came from is skipped and the other is taken; with one,
        // going back is allowed.
        if (count > 1 && f->column == lastColumn && f->row == lastRow) continue;
        return f;
    }
    return nullptr;
}

SharedClocks& Clocks() {
    return engine::Engine::Current().Service<SharedClocks>();
}

double GameClockSeconds() {
    return engine::Engine::Current().Time().FixedSeconds();
}

float FrameSeconds() {
    return engine::Engine::Current().Time().SmoothedFrameSeconds();
}

bool IsSpecialHit(const board::Fruit* hitter) {
    return hitter != nullptr && (hitter->powerUp() == board::power::Juice || hitter->powerUp() == board::power::Jug);
}

}  // namespace creatures
