#include "creatures/Common.h"

#include "board/Fruit.h"
#include "engine/Engine.h"

namespace creatures {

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

bool IsSpecialHit(const board::Fruit* hitter) {
    return hitter != nullptr && (hitter->powerUp() == board::power::Juice || hitter->powerUp() == board::power::Jug);
}

}  // namespace creatures
