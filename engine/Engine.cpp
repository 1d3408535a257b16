#include "engine/Engine.h"

#include <cassert>

// Minimal shell so that the floors above can link while the object model is written.
namespace engine {

namespace {
Engine* current = nullptr;
}

struct Engine::State {
    Platform platform;
    bool quit = false;
};

Engine::Engine(const Platform& platform) : state(std::make_unique<State>()) {
    state->platform = platform;
    current = this;
}

Engine::~Engine() {
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr);
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Step(const InputEvents& events) {
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Quit) state->quit = true;
    }
}

void Engine::Draw(DrawList& out) {
    out.Clear();
    out.clearColor = Color{0.1f, 0.08f, 0.06f, 1};
}

bool Engine::QuitRequested() const {
    return state->quit;
}
bool Engine::PictureChanged() const {
    return true;
}
const Platform& Engine::GetPlatform() const {
    return state->platform;
}

}  // namespace engine
