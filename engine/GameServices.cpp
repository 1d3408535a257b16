/*
 * Keeps one game services pointer per engine in a slot made on first use, null until set and
 * dropped with that engine.
 */
#include "engine/GameServices.h"

#include "engine/Engine.h"

namespace engine {

namespace {
struct GameServicesSlot {
    IGameServices* services = nullptr;
};
}  // namespace

void UseGameServices(Engine& engine, IGameServices* services) {
    engine.Service<GameServicesSlot>().services = services;
}

IGameServices* CurrentGameServices() {
    return Engine::Exists() ? Engine::Current().Service<GameServicesSlot>().services : nullptr;
}

}  // namespace engine
