#include "engine/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/MemoryStorage.h"
#include "engine/Offline.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// The engines alive, newest last; the newest is the current one. Normally there is exactly one.
std::vector<Engine*> liveEngines;
Engine* current = nullptr;
// The current engine's world, which every handle resolves through many times a frame.
World* currentWorld = nullptr;

// FNV-1a over the exact bytes, so equal states give equal hashes on every machine.
struct Hasher {
    std::uint64_t value = 14695981039346656037ULL;

    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ULL;
        }
    }
    void Float(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    void Add(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Add(std::uint32_t v) { Bytes(&v, sizeof v); }
    void Text(std::string_view s) {
        Add(static_cast<std::uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Vec(Vec2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Vec(Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Paint(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Area(Rect r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
};

std::uint64_t HashPicture(const DrawList& list) {
    Hasher h;
    h.Paint(list.clearColor);
    for (const DrawCommand& c : list.commands) h.Add(CommandKey(list, c));
    return h.value;
}

// Appends one list to another, moving its clip indices and text behind what is there.
void Append(DrawList& to, const DrawList& from) {
    const auto clipBase = static_cast<std::int16_t>(to.clips.size());
    to.clips.insert(to.clips.end(), from.clips.begin(), from.clips.end());
    for (const DrawCommand& c : from.commands) {
        const std::int16_t clip = c.clip < 0 ? c.clip : static_cast<std::int16_t>(c.clip + clipBase);
        if (c.kind == DrawCommand::Kind::Sprite) {
            to.AddSprite(c.sprite, clip);
        } else {
            to.AddText(c.text, from.TextOf(c.text), clip);
        }
    }
}

struct SortEntry {
    int key;
    std::uint64_t serial;
    Component* component;
};

// The live components that `takesPart`, by ascending `key`, into `sorted`; equal keys keep creation order.
// `entries` is scratch, passed in so that a frame's sorting reuses the last frame's memory.
template <class Filter, class Key>
void SortComponents(const World& world, Filter takesPart, Key key, std::vector<SortEntry>& entries,
                    std::vector<Component*>& sorted) {
    entries.clear();
    world.ForEachDrawer([&](Component& c) {
        if (takesPart(c) && c.IsLive()) entries.push_back({key(c), c.Serial(), &c});
    });
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    sorted.clear();
    for (const SortEntry& e : entries) sorted.push_back(e.component);
}

bool DrawsGui(const Component& c) {
    return c.DrawsGui();
}
// Higher depths first, so that lower ones are drawn over them.
int GuiKey(const Component& c) {
    return -c.GuiDepth();
}
bool DrawsCanvas(const Component& c) {
    return c.DrawsCanvas();
}
int CanvasKey(const Component& c) {
    return c.CanvasOrder();
}

// The single touch as the GUI layers see it: the first finger of the frame.
PointerFrame PointerOf(const InputState& input, Vec2& lastPosition) {
    PointerFrame pointer;
    pointer.position = lastPosition;
    if (!input.Touches().empty()) {
        const Touch& t = input.Touches().front();
        pointer.position = t.position;
        pointer.began = t.phase == TouchPhase::Began;
        pointer.ended = t.phase == TouchPhase::Ended;
        pointer.held = !pointer.ended;
        lastPosition = t.position;
    }
    for (const InputState::WheelTurn& turn : input.WheelTurns()) {
        pointer.wheelDelta += turn.delta;
        if (input.Touches().empty()) pointer.position = turn.position;
    }
    return pointer;
}

}  // namespace

struct Engine::State final : IWorldListener {
    explicit State(const Platform& p)
        : platform(p),
          clock(p.clock),
          random(p.seed),
          fonts(p.fonts ? *p.fonts : fallbackFonts),
          prefs(p.storage ? *p.storage : fallbackStorage),
          web(p.web ? *p.web : offlineWeb, p.textures ? *p.textures : noTextures),
          gui(assets, fonts),
          ui(fonts),
          routines(clock),
          timers(clock),
          tweens(clock),
          world(*this) {}

    void ComponentStopped(Component& component) override {
        routines.StopOwnedBy(component.Id());
        timers.CancelOwnedBy(component.Id());
    }
    void ObjectStopped(Object& object) override { tweens.CancelFor(object.Id()); }
    void LiveChanged(Component& component, bool live) override {
        if (!component.IsScreen()) return;
        if (live) {
            input.PushScreen(component.Id());
        } else {
            input.RemoveScreen(component.Id());
        }
    }
    void Call(Component& component, void (*hook)(Component&, void*), void* argument) override {
        RoutineScheduler::OwnerScope scope(routines, component.Id());
        hook(component, argument);
    }
    void ReleasingDestroyed() override { routines.Reap(); }

    Platform platform;
    GameClock clock;
    RandomStream random;
    InputState input;
    Assets assets;
    std::string assetError;
    FixedFontMetrics fallbackFonts;
    MemoryStorage fallbackStorage;
    OfflineWebClient offlineWeb;
    NoTextureFactory noTextures;
    IFontMetrics& fonts;
    Preferences prefs;
    engine::Web web;
    engine::Gui gui;
    UiStage ui;
    Vec2 lastPointer;
    RoutineScheduler routines;
    TimerTable timers;
    TweenTable tweens;
    std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
    World world;  // after what its components use, so that it goes first
    DrawList canvasList;
    DrawList guiList;
    DrawList pageList;
    // The frame's drawing orders, kept from frame to frame so that a still board allocates nothing.
    std::vector<SortEntry> sortScratch;
    std::vector<Component*> canvasOrder;
    std::vector<Component*> guiOrder;
    std::vector<Ref<Component>> guiRefs;
    DrawList picture;
    std::uint64_t pictureHash = 0;
    std::uint64_t drawnHash = 0;
    bool pictureBuilt = false;
    bool everDrawn = false;
    bool quit = false;
    bool paused = false;
    std::unordered_set<std::string> reportedMissingPictures;
    struct ServiceEntry {
        std::type_index type;
        void* service;
        ServiceDeleter deleter;
    };
    std::vector<ServiceEntry> services;
};

Engine::Engine(const Platform& platform) : state(std::make_unique<State>(platform)) {
    liveEngines.push_back(this);
    current = this;
    state->gui.windowScale = FitToWindow(platform.facts.screenWidth, platform.facts.screenHeight).Scale();
    currentWorld = &state->world;
    // Presses are judged on what the GUI layers showed last frame: the immediate GUI over the canvases over
    // the world.
    state->input.SetClaimProbe([s = state.get()](Vec2 point) {
        if (s->ui.Claims(point, UiLayer::OverGui)) return layer::Page(0);
        if (s->gui.Claimed(point)) return layer::Gui(0);
        if (s->ui.Claims(point)) return layer::Canvas(0);
        return layer::kWorld;
    });
    if (platform.resources) {
        if (!state->assets.Load(*platform.resources, state->assetError)) {
            spdlog::error("The assets did not load: {}", state->assetError);
        }
    } else {
        state->assetError = "no resources were handed in";
    }
}

Engine::~Engine() {
    // Dropping the engine is the application quitting: components save what they must first.
    state->world.BroadcastQuit();
    // Components may still use services and routines in their last hooks, so they go first.
    state->world.Clear();
    state->routines.Clear();
    state->mainThread->Close();
    while (!state->services.empty()) {
        State::ServiceEntry entry = state->services.back();
        state->services.pop_back();
        entry.deleter(entry.service);
    }
    state.reset();
    std::erase(liveEngines, this);
    current = liveEngines.empty() ? nullptr : liveEngines.back();
    currentWorld = current ? &current->Objects() : nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr);
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Step(const InputEvents& events) {
    State& s = *state;
    s.clock.Advance();
    // A scene asked for during the last frame, or between frames (the first), is loaded before this frame
    // runs: the last frame's picture, drawn since, showed the old scene whole, its canvases and GUI with it.
    if (s.world.ApplySceneLoad()) {
        s.clock.MarkSceneLoad();
        s.routines.Reap();
    }

    s.mainThread->Drain();
    s.input.BeginFrame(events);
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Quit) s.quit = true;
        const bool lost = e.type == InputEvent::Type::FocusLost;
        if ((lost || e.type == InputEvent::Type::FocusGained) && s.paused != lost) {
            s.paused = lost;
            if (s.platform.audio) s.platform.audio->PauseAll(lost);
            s.world.BroadcastFocus(!lost);
            s.world.BroadcastPause(lost);
        }
    }

    s.world.RunStarts();
    s.world.RunUpdates();
    // Tweens step before timers and routines: a wait as long as a tween ends with it or after it, so what a
    // routine sets once its wait is over (a page put at the far side) is not written over by the tween's end.
    s.tweens.RunFrame();
    s.timers.RunFrame([&s](SlotId owner, const std::function<void()>& call) {
        RoutineScheduler::OwnerScope scope(s.routines, owner);
        call();
    });
    s.routines.RunFrame();

    // Retained canvases, the immediate GUI over them and the pages over that: a press goes to the topmost
    // layer that shows something under it, as last drawn, and none of them is the world's.
    const PointerFrame pointer = PointerOf(s.input, s.lastPointer);
    const bool pageHasIt = pointer.began && s.ui.Claims(pointer.position, UiLayer::OverGui);
    s.ui.Update(pointer, !pageHasIt && (pointer.began || pointer.wheelDelta != 0) && s.gui.Claimed(pointer.position));
    s.canvasList.Clear();
    SortComponents(s.world, DrawsCanvas, CanvasKey, s.sortScratch, s.canvasOrder);
    for (Component* c : s.canvasOrder) s.world.CallCanvas(*c, s.canvasList);
    s.ui.Draw(s.canvasList);
    s.pageList.Clear();
    s.ui.Draw(s.pageList, UiLayer::OverGui);
    s.guiList.Clear();
    s.gui.BeginPass(pointer, pageHasIt);
    // Each component is looked up again: a GUI click may destroy the next dialog.
    SortComponents(s.world, DrawsGui, GuiKey, s.sortScratch, s.guiOrder);
    s.guiRefs.assign(s.guiOrder.begin(), s.guiOrder.end());
    for (const Ref<Component>& ref : s.guiRefs) {
        if (Component* c = ref.Get()) {
            s.gui.depth = c->GuiDepth();
            s.world.CallGui(*c, s.gui);
        }
    }
    s.gui.EndPass(s.guiList);
    s.input.EndFrame();

    // The one point of the frame where memory is released. Routines stopped since the
    // routine phase (by a click, a tween) go before their owners' memory does.
    s.routines.Reap();
    s.world.ReleaseDestroyed();
    s.routines.Reap();
    s.pictureBuilt = false;
}

void Engine::BuildPicture() {
    State& s = *state;
    s.picture.Clear();
    const Camera* camera = Camera::Main();
    s.picture.clearColor = camera ? camera->background : Color{0.1f, 0.08f, 0.06f, 1};
    DrawWorld(s.world, camera, s.assets, s.platform.fonts, s.picture, s.reportedMissingPictures);
    Append(s.picture, s.canvasList);
    Append(s.picture, s.guiList);
    Append(s.picture, s.pageList);
    s.pictureHash = HashPicture(s.picture);
    s.pictureBuilt = true;
}

void Engine::Draw(DrawList& out) {
    if (!state->pictureBuilt) BuildPicture();
    out = state->picture;
    state->drawnHash = state->pictureHash;
    state->everDrawn = true;
}

bool Engine::QuitRequested() const {
    return state->quit;
}

void Engine::RequestQuit() {
    state->quit = true;
}

bool Engine::PictureChanged() {
    if (!state->everDrawn) return true;
    if (!state->pictureBuilt) BuildPicture();
    return state->pictureHash != state->drawnHash;
}

const Platform& Engine::GetPlatform() const {
    return state->platform;
}

World& Engine::Objects() {
    return state->world;
}
const GameClock& Engine::Time() const {
    return state->clock;
}
RandomStream& Engine::Random() {
    return state->random;
}
InputState& Engine::Input() {
    return state->input;
}
const Assets& Engine::GetAssets() const {
    return state->assets;
}
const std::string& Engine::AssetError() const {
    return state->assetError;
}
TweenTable& Engine::Tweens() {
    return state->tweens;
}
RoutineScheduler& Engine::Routines() {
    return state->routines;
}
TimerTable& Engine::Timers() {
    return state->timers;
}
std::shared_ptr<MainThreadQueue> Engine::MainThread() const {
    return state->mainThread;
}
bool Engine::ApplicationPaused() const {
    return state->paused;
}

Preferences& Engine::Prefs() {
    return state->prefs;
}

Web& Engine::Web() {
    return state->web;
}

IFontMetrics& Engine::Fonts() {
    return state->fonts;
}

Gui& Engine::Gui() {
    return state->gui;
}

UiStage& Engine::Ui() {
    return state->ui;
}

std::vector<Component*> Engine::GuiOrder() const {
    std::vector<SortEntry> entries;
    std::vector<Component*> sorted;
    SortComponents(state->world, DrawsGui, GuiKey, entries, sorted);
    return sorted;
}

std::vector<Component*> Engine::CanvasOrder() const {
    std::vector<SortEntry> entries;
    std::vector<Component*> sorted;
    SortComponents(state->world, DrawsCanvas, CanvasKey, entries, sorted);
    return sorted;
}

std::uint64_t Engine::FrameDigest() const {
    Hasher h;
    h.Add(state->clock.Frame());
    state->world.ForEachObject([&](const Object& o) {
        h.Add(o.Id().index);
        h.Add(static_cast<std::uint32_t>(o.ActiveInHierarchy()));
        h.Text(o.Tag());
        h.Vec(o.Position());
        h.Float(o.Rotation());
        h.Vec(o.Scale());
    });
    return h.value;
}

void* Engine::FindService(std::type_index type) const {
    for (const State::ServiceEntry& e : state->services) {
        if (e.type == type) return e.service;
    }
    return nullptr;
}

void Engine::AddService(std::type_index type, void* service, ServiceDeleter deleter) {
    state->services.push_back({type, service, deleter});
}

// ---- the pieces of Component and the handles that need the running engine ----

void Component::StopRoutines() {
    Engine::Current().Routines().StopOwnedBy(id);
}

void Component::AddTimer(std::string name, std::function<void()> call, double firstSeconds, double everySeconds) {
    Engine::Current().Timers().Add(id, std::move(name), std::move(call), firstSeconds, everySeconds);
}

void Component::CancelTimer(std::string_view name) {
    Engine::Current().Timers().Cancel(id, name);
}

void Component::CancelTimers() {
    Engine::Current().Timers().CancelOwnedBy(id);
}

bool Component::IsTimerRunning(std::string_view name) const {
    return Engine::Current().Timers().IsRunning(id, name);
}

bool Component::BackPressed() const {
    return Engine::Current().Input().BackPressedFor(id);
}

namespace detail {

Object* ResolveObject(SlotId id) {
    return currentWorld ? currentWorld->Resolve(id) : nullptr;
}

Component* ResolveComponent(SlotId id) {
    return currentWorld ? currentWorld->ResolveComponent(id) : nullptr;
}

RoutineScheduler& Scheduler() {
    return Engine::Current().Routines();
}

const GameClock& Clock() {
    return Engine::Current().Time();
}

SlotId OwnerOf(const Component& component) {
    return component.Id();
}

}  // namespace detail

}  // namespace engine
