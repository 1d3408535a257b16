#include "board/Resolver.h"

#include <algorithm>

#include "board/BoardHooks.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Header.h"
#include "board/Level.h"
#include "engine/Engine.h"

namespace board {

namespace {

bool IsSideNeighbour(Level& level, Fruit* target, Fruit* destination) {
    for (Fruit* f : level.getNeighborFruits(target->column, target->row, false)) {
        if (f == destination) return true;
    }
    return false;
}

bool OnCell(const Fruit& f) {
    const engine::Vec3 p = f.GetObject().Position();
    return p.x == static_cast<float>(f.column) && p.y == static_cast<float>(f.row);
}

/// The piece is still on its way to its cell: not gone, not back in the pool, not leaving the board.
bool Gliding(const engine::Ref<Fruit>& piece) {
    Fruit* f = piece.Get();
    return f && f->GetObject().ActiveInHierarchy() && !f->destroyed && !OnCell(*f);
}

/// The piece stands on the board: not gone and not back in the pool.
bool OnBoard(const Fruit* f) {
    return f && f->GetObject().ActiveInHierarchy() && !f->pooled;
}

}  // namespace

void Resolver::CountMove() {
    Level* level = manager.getLevel();
    level->setMoves(level->getMoves() - 1);
    manager.reshufflesInARow = 0;
    if (Header* h = manager.header.Get()) h->SetMoves(level->getMoves());
}

// The controller comes first so that the routine is the controller's own and stops with it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
engine::Routine Resolver::Swap(GameManager& m, engine::Ref<Fruit> targetRef, engine::Ref<Fruit> destinationRef) {
    m.DeselectAll();
    Level* level = m.getLevel();
    Fruit* target = targetRef.Get();
    Fruit* destination = destinationRef.Get();
    if (level == nullptr || target == nullptr || destination == nullptr || target->destroyed ||
        destination->destroyed) {
        m.isSwapping = false;
        co_await engine::NextFrame();
        co_return;
    }
    level->setComboHits(0);
    m.selectedFruit.Reset();
    target->SetSelected(false);
    destination->SetSelected(false);
    if (!IsSideNeighbour(*level, target, destination)) {
        m.isSwapping = false;
        co_await engine::NextFrame();
        co_return;
    }

    if (target->Tag() == "ruby" || destination->Tag() == "ruby") {
        bool counted = true;
        if (target->Tag() == "ruby" && !destination->IsVegetable) {
            target->HitFruit(destination, 20);
        } else if (target->IsVegetable) {
            counted = false;
        } else {
            destination->HitFruit(target, 20);
        }
        if (counted) m.resolver->CountMove();
        co_await engine::NextFrame();
        m.isSwapping = false;
        // A ruby dragged onto a vegetable above its floor changes nothing on the board, so nothing will
        // settle: a last move spent that way must still end the level.
        if (counted && m.GameStatus == GameStatusList::Ready && level->AllFruitsLanded()) m.findMatches();
        co_return;
    }

    if (target->powerUp() == power::Jug && destination->powerUp() == power::Jug) {
        target->HitFruit(destination, 30);
        m.reshufflesInARow = 0;
        m.isSwapping = false;
        co_await engine::NextFrame();
        co_return;
    }

    const int tc = target->column;
    const int tr = target->row;
    target->column = destination->column;
    target->row = destination->row;
    destination->column = tc;
    destination->row = tr;
    target->SwapMode = true;
    destination->SwapMode = true;
    while (Gliding(targetRef)) co_await engine::NextFrame();
    target = targetRef.Get();
    destination = destinationRef.Get();
    if (!OnBoard(target) || !OnBoard(destination)) {
        // The board was cleared under the glide (the level ended): a piece back in the pool is the pool's,
        // and whatever it is handed out as owns it. Only a piece still standing takes its new cell; nothing
        // is matched and nothing is undone.
        for (Fruit* f : {target, destination}) {
            if (f == nullptr) continue;
            f->SwapMode = false;
            if (OnBoard(f)) level->setFruitLocation(f->column, f->row, f);
        }
        m.isSwapping = false;
        co_await engine::NextFrame();
        co_return;
    }
    if (target) {
        target->SwapMode = false;
        level->setFruitLocation(target->column, target->row, target);
    }
    if (destination) {
        destination->SwapMode = false;
        level->setFruitLocation(destination->column, destination->row, destination);
    }

    if (!level->findBestMatch().empty()) {
        if (target) target->isLanded = false;
        if (destination) destination->isLanded = false;
        m.resolver->CountMove();
        m.findMatches();
    } else if (target && destination) {
        destination->column = target->column;
        destination->row = target->row;
        target->column = tc;
        target->row = tr;
        level->setFruitLocation(destination->column, destination->row, destination);
        level->setFruitLocation(target->column, target->row, target);
        m.PlayServiceSound(ServiceSound::NoMatch);
        target->SwapMode = true;
        destination->SwapMode = true;
        while (Gliding(targetRef)) co_await engine::Seconds(0.05);
        if (Fruit* t = targetRef.Get()) t->SwapMode = false;
        if (Fruit* d = destinationRef.Get()) d->SwapMode = false;
        m.isSwapping = false;
        // A board can lose its last move without anything settling (a creature steps over a piece), and
        // swipes keep the idle hint, and with it the reshuffle, from coming round: a swap that changed nothing
        // looks again.
        if (m.GameStatus == GameStatusList::Ready && level->AllFruitsLanded()) m.findMatches();
    }
    m.isSwapping = false;
    co_await engine::NextFrame();
}

int Resolver::findMatches() {
    Level* level = manager.getLevel();
    if (level == nullptr) return 0;
    const auto best = level->findBestMatch();
    if (best.empty()) {
        if (level->getMoves() < 1 && level->getMaxMoves() >= 0 && manager.allowMove) {
            manager.StartOutOfMoves();
            return 0;
        }
        if (level->getHint().empty()) manager.showHint();
        return 0;
    }
    const auto& run = best.front();
    const int length = static_cast<int>(run.size());
    const int combo = level->getComboHits();
    const int hitScore = (std::min(combo, 10) + std::min(std::max(length - 3, 0), 3)) * 10 + 10;
    // The piece that became this match's special; a crossing run that shares its cell leaves it alone, or a
    // ruby just made would go off at once.
    Fruit* special = nullptr;
    AchievementHooks& achievements = Hooks().achievements;

    for (std::size_t r = 0; r < best.size(); ++r) {
        for (std::size_t i = 0; i < best[r].size(); ++i) {
            Fruit* piece = level->getFruitAtLocation(best[r][i].column, best[r][i].row);
            if (piece == nullptr || piece == special) continue;
            const bool specialMade = special != nullptr;
            const bool inBest = r == 0;
            if (!specialMade && !piece->isBomb() && manager.allowMove && inBest) {
                if (length >= 5 && i == 2) {
                    BoardHooks::Call(achievements.OnRubyCreate);
                    manager.PlayServiceSound(ServiceSound::RubyCreate);
                    piece->setPowerUp(power::Ruby);
                    special = piece;
                    continue;
                }
                if (best.size() == 2 && length <= 4 && i == 1) {
                    BoardHooks::Call(achievements.OnJugCreate);
                    manager.PlayServiceSound(ServiceSound::JugCreate);
                    piece->BonusPowerUp = power::Jug;
                    special = piece;
                } else if (best.size() == 1 && length == 4 && i == 1) {
                    BoardHooks::Call(achievements.OnJuiceCreate);
                    manager.PlayServiceSound(ServiceSound::JuiceCreate);
                    piece->BonusPowerUp = power::Juice;
                    special = piece;
                }
            }
            piece->HitFruit(piece, hitScore);
        }
    }
    if (length == 3 || !manager.allowMove) manager.PlayServiceSound(ServiceSound::Pop);
    Praise(combo);
    level->setComboHits(combo + 1);
    BoardHooks::Call(achievements.OnComboCreate, combo + 1);
    return static_cast<int>(best.size());
}

void Resolver::Praise(int combo) {
    const auto& sounds = manager.sounds.ComboSounds;
    const auto play = [&](int message, std::size_t clip) {
        manager.ShowGuiMessage(message);
        if (clip < sounds.size()) manager.PlaySound(sounds[clip]);
    };
    switch (combo) {
        case 4:
            if (manager.LastFeedBackSound == 0) {
                play(1, 1);
                manager.LastFeedBackSound = 1;
            } else {
                play(0, 0);
                manager.LastFeedBackSound = 0;
            }
            break;
        case 9:
            play(2, 2);
            break;
        case 14:
            play(3, 3);
            break;
        case 20:
            play(4, 4);
            break;
        case 25:
            play(5, 5);
            break;
        case 30:
            play(6, 6);
            break;
        default:
            break;
    }
}

void Resolver::addScore(int score, int col, int row) {
    Level* level = manager.getLevel();
    if (level == nullptr) return;
    const int capped = std::min(score, 100);
    level->setScore(level->getScore() + capped);
    // A hit worth nothing (a piece squashed by a creature) floats no points: the smallest sheet cell reads 10.
    if (capped <= 0) return;
    if (PoolManager* pool = PoolManager::getInstance()) {
        if (ScoreText* text = pool->getScoreText()) {
            text->GetObject().SetActive(true);
            text->ShowScore(capped, static_cast<float>(col), static_cast<float>(row));
        }
    }
}

}  // namespace board
