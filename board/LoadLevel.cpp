/*
 * Turns a level number into a playable board, handing the session's failure count to the catalogue
 * and the percentages to the new Level.
 */
#include <memory>

#include "board/Level.h"
#include "levels/LevelFactory.h"
#include "meta/SessionManager.h"

namespace board {

std::unique_ptr<Level> LoadLevel(int levelNumber, DifficultyPercents percents, std::string& error) {
    const meta::SessionManager* session = meta::SessionManager::current();
    // With no current session the count is 0.
    const int failures = session != nullptr ? session->LastLevelFails : 0;
    std::optional<levels::LevelDefinition> definition =
        levels::LevelFactory::Get().loadLevel(levelNumber, failures, error);
    if (!definition) return nullptr;
    return std::make_unique<Level>(*definition, percents);
}

}  // namespace board
