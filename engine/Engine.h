#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/Touch.h"
#include "engine/Tween.h"
#include "engine/UiCanvas.h"
#include "engine/Web.h"
#include "engine/World.h"

namespace engine {

/// The running game world: objects, scenes, routines, clocks and the services that last for the process.
/// The host owns one, calls Step at a fixed 60 Hz and Draw whenever it presents a picture. Dropping an
/// Engine and making a new one over the same storage is a restart.
class Engine {
public:
    static constexpr double kStepSeconds = GameClock::kStepSeconds;

    explicit Engine(const Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live instance; only valid while one exists.
    static Engine& Current();
    static bool Exists();

    /// One logic frame: the scene asked for last frame, input, components, tweens, timers, routines, GUI, then
    /// releases.
    void Step(const InputEvents& events);
    /// The picture of the state after the last Step.
    void Draw(DrawList& out);
    /// Builds the picture of the state as it stands. A step only marks the picture stale, and Draw and
    /// PictureChanged build it when asked: a run without a window never pays for pictures it does not show.
    void BuildPicture();
    /// True once the game asked to quit (Escape on the main menu, a Quit event).
    bool QuitRequested() const;
    void RequestQuit();
    /// False while nothing visible changed since the last Draw, so the host may skip presenting.
    bool PictureChanged();

    const Platform& GetPlatform() const;

    World& Objects();
    const GameClock& Time() const;
    RandomStream& Random();
    InputState& Input();
    const Assets& GetAssets() const;
    /// Why the asset manifest did not load; empty when it did.
    const std::string& AssetError() const;
    TweenTable& Tweens();
    RoutineScheduler& Routines();
    TimerTable& Timers();
    /// Other threads post here; the queue is drained once a frame before the components update.
    std::shared_ptr<MainThreadQueue> MainThread() const;
    /// Whether the application is paused (the window lost focus or was minimised).
    bool ApplicationPaused() const;

    /// State that lasts for the process, one per type: made on first use, dropped with the engine in the
    /// reverse order of making. A type that takes an Engine& is given this one.
    template <class T>
    T& Service();

    /// The stored preferences, loaded when the engine starts.
    Preferences& Prefs();
    /// Web calls over the host's client; without one every call fails as unanswered.
    engine::Web& Web();
    /// Measures text as the host draws it (a fixed-advance stand-in when the host has no fonts).
    IFontMetrics& Fonts();
    /// The immediate-mode GUI that the GUI pass hands to each component.
    engine::Gui& Gui();
    /// The canvases of retained UI elements, drawn above the world, below the immediate GUI or over it.
    UiStage& Ui();
    /// The GUI components in the order the GUI pass draws them: back to front, so lower depths end on top.
    std::vector<Component*> GuiOrder() const;
    /// The canvas components in drawing order, back to front.
    std::vector<Component*> CanvasOrder() const;

    /// A hash of every live object's tag, activity and world transform, and of the frame count: two runs
    /// that agree on it played the same game.
    std::uint64_t FrameDigest() const;

    // Shorthands for the world.
    Object* Instantiate(std::string_view templateName, Vec3 position, Object* parent = nullptr) {
        return Objects().Instantiate(templateName, position, parent);
    }
    bool LoadScene(std::string_view name) { return Objects().LoadScene(name); }

private:
    struct State;
    using ServiceDeleter = void (*)(void*);
    void* FindService(std::type_index type) const;
    void AddService(std::type_index type, void* service, ServiceDeleter deleter);

    std::unique_ptr<State> state;
};

template <class T>
T& Engine::Service() {
    if (void* found = FindService(std::type_index(typeid(T)))) return *static_cast<T*>(found);
    T* made = nullptr;
    if constexpr (std::is_constructible_v<T, Engine&>) {
        made = new T(*this);
    } else {
        made = new T();
    }
    AddService(std::type_index(typeid(T)), made, [](void* p) { delete static_cast<T*>(p); });
    return *made;
}

}  // namespace engine
