/*
 * Feeds new pieces to the board and looks after it while the player is idle. A landed column
 * starts a pass over the columns, and each landed one that accepts a piece gets one, its kind set
 * by a counter shared between columns. The idle timer calls showHint, which marks a move,
 * reshuffles, or ends the game after too many reshuffles. The running state, such as the drop
 * counter, hint time and status, lives in the manager.
 */
#include "board/Refill.h"

#include "board/BoardHooks.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Level.h"
#include "board/Services.h"
#include "engine/Engine.h"

namespace board {

void Refill::dropFruits() {
    Level* level = manager.getLevel();
    if (level == nullptr || manager.GameStatus != GameStatusList::Ready) return;
    for (int c = 0; c < level->GetColumns(); ++c) {
        if (level->AllowDropFruit(c) && level->isColumnLanded(c)) dropFruit(c);
    }
}

void Refill::dropFruit(int column) {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    engine::Engine& e = engine::Engine::Current();
    if (level->AllowDropFruit(column)) {
        // n counts drops over all columns and paces the specials: a bomb interval of 10 marks
        // drops 10, 20 and 30. An interval below 1 turns its special off before the modulo is
        // evaluated.
        const int n = ++manager.dropFruitCounter;
        // The clamp keeps the drawn index inside kColourTags and hands Below at least 1, even when
        // the level's count is 0.
        const int fruitCount = std::max(1, std::min(level->getFruitCount(), static_cast<int>(kColourTags.size())));
        const int r = e.Random().Below(fruitCount);
        const std::string& tag = kColourTags[static_cast<std::size_t>(r)];
        const BoardTemplates& t = manager.templates;
        const int rows = level->GetRows();
        // The piece starts one cell above the top cell it is assigned: with 9 rows it belongs to
        // row 8 but stands at y = 9.
        const engine::Vec3 at{static_cast<float>(column), static_cast<float>(rows), 1};
        bool bomb = level->getBombsInterval() >= 1 && n % level->getBombsInterval() == 0;
        bool vegetable = false;
        // A vegetable comes only while none is on the board, and not in the column of the last
        // one. It displaces a bomb due on the same drop, and that bomb is not made up later.
        if (e.Objects().CountWithTag("vegetable") == 0 && level->GetVegetables() >= 1 &&
            column != manager.vegetableDropColumn) {
            vegetable = true;
            bomb = false;
            manager.vegetableDropColumn = column;
        }
        Fruit* piece = nullptr;
        if (vegetable) {
            piece = manager.MakePiece(t.vegetable, column, rows - 1, at);
        } else if (bomb) {
            piece = manager.MakePiece(t.bomb, column, rows - 1, at);
            if (piece) piece->GetObject().SetTag(tag);
        } else if (PoolManager* pool = PoolManager::getInstance()) {
            piece = pool->getFruit(tag);
            if (piece) {
                if (level->getJuiceInterval() >= 1 && n % level->getJuiceInterval() == 0)
                    piece->setPowerUp(power::Juice);
                if (level->getJugInterval() >= 1 && n % level->getJugInterval() == 0) piece->setPowerUp(power::Jug);
            }
        }
        if (piece) {
            piece->column = column;
            piece->row = rows - 1;
            piece->GetObject().SetPosition(at);
            piece->GetObject().SetActive(true);
            const int interval = level->getTimeBonusInterval();
            // The n + 1 puts the bonus one drop ahead of a special with the same interval: at 5 it
            // falls on drops 4, 9 and 14.
            if (level->getMaxTimeLimit() > -1 && interval >= 1 && (n + 1) % interval == 0) piece->AddTimeBonus();
            level->setFruitLocation(column, rows - 1, piece);
        }
    }
    KeepFishSwimming();
}

void Refill::KeepFishSwimming() {
    Level* level = manager.getLevel();
    engine::Engine& e = engine::Engine::Current();
    if (level->GetFishCount() < 1 || e.Objects().CountWithTag("fish") != 0) return;
    const auto& fish = manager.templates.goalFish;
    if (fish.empty()) return;
    const int r = e.Random().Below(3);
    const int lane = e.Random().Below(level->GetRows() - 1);
    // The modulo keeps the draw inside the list when it holds fewer than three names.
    const std::string& name = fish[static_cast<std::size_t>(r) % fish.size()];
    manager.ActiveFish = manager.Spawn(name, {-5, static_cast<float>(lane), 0.35f});
}

void Refill::onColumnLand(int columnNumber) {
    Level* level = manager.getLevel();
    if (level && level->AllFruitsLanded()) manager.PlayServiceSound(ServiceSound::FruitLand);
    dropFruits();
}

void Refill::TickHint(float frameSeconds) {
    Level* level = manager.getLevel();
    manager.hintCounter += frameSeconds;
    if (manager.hintCounter > 8) {
        if (level->AllFruitsLanded()) {
            showHint();
        } else {
            // Pieces are still moving, so the full wait starts again.
            manager.hintCounter = 0;
        }
    }
}

void Refill::showHint() {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    manager.DeselectAll();
    HintMove hint;
    if (level->FindHint(hint)) {
        if (manager.isSwapping || !manager.allowMove) return;
        if (hint.size() == 2) {
            hint[0]->ShowHint();
            hint[1]->ShowHint();
        } else if (hint.size() >= 4) {
            hint[0]->ShowHint();
            hint[2]->ShowHint();
            hint[3]->ShowHint();
        }
        manager.hintCounter = 0;
        return;
    }
    // A level that is ending (the victory sweep among them) is not reshuffled.
    if (manager.GameStatus != GameStatusList::Ready || manager.LevelEnded() || !manager.allowMove) return;
    // With the limit at 5, five reshuffles may follow one another and the next dead end finishes
    // the game. Resolver::CountMove sets the count back to 0.
    if (manager.reshufflesInARow >= kMaxReshufflesInARow) {
        // No refill can give this board a move: it ends like a clogged board.
        manager.GameOver();
        return;
    }
    ++manager.reshufflesInARow;
    // Leaving Ready before spawn keeps dropFruits from adding pieces and showHint from starting
    // another reshuffle until the status is Ready again.
    manager.GameStatus = GameStatusList::Init;
    manager.guiMessages.clear();
    manager.ShowGuiMessage(8);
    manager.spawn(true);
}

void Refill::OnRubyClick() {
    Level* level = manager.getLevel();
    if (level == nullptr || !manager.Playing()) return;
    if (services::RubyCount() <= 0) {
        manager.OpenShop();
        return;
    }
    Fruit* piece = level->getRandomFruit(true, true);
    // Nothing is charged unless a piece was found; the ruby is taken off the count and saved only
    // after this point.
    if (piece == nullptr) return;
    piece->setPowerUp(power::Ruby);
    manager.PlayServiceSound(ServiceSound::RubyCreate);
    services::SetRubyCount(services::RubyCount() - 1);
    services::SaveData();
    BoardHooks::Call(Hooks().achievements.OnBoostUse);
}

}  // namespace board
