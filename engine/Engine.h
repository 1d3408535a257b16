#pragma once

#include <memory>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Platform.h"

namespace engine {

/// The running game world: objects, scenes, routines, clocks and the services that last for the process.
/// The host owns one, calls Step at a fixed 60 Hz and Draw whenever it presents a picture. Dropping an
/// Engine and making a new one over the same storage is a restart.
class Engine {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;

    explicit Engine(const Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live instance; only valid while one exists.
    static Engine& Current();
    static bool Exists();

    /// One logic frame: input, components, routines, timers, GUI, then releases and scene loads.
    void Step(const InputEvents& events);
    /// The picture of the state after the last Step.
    void Draw(DrawList& out);
    /// True once the game asked to quit (Escape on the main menu, a Quit event).
    bool QuitRequested() const;
    /// False while nothing visible changed since the last Draw, so the host may skip presenting.
    bool PictureChanged() const;

    const Platform& GetPlatform() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
