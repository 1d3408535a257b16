#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Engine;

/// What the world tells the rest of the engine when a component stops running (its object was
/// deactivated or destroyed, or the component itself was destroyed) or changes whether it is live.
class IWorldListener {
public:
    virtual ~IWorldListener() = default;
    /// Routines and timers of this component must stop now.
    virtual void ComponentStopped(Component& component) = 0;
    /// Tweens of this object must stop now.
    virtual void ObjectStopped(Object& object) = 0;
    virtual void LiveChanged(Component& component, bool live) = 0;
    /// Runs a component hook with that component as the owner of whatever routines it starts.
    virtual void Call(Component& component, void (*hook)(Component&, void*), void* argument) = 0;
    /// Destroyed objects and components are about to lose their memory: whatever still refers to them
    /// (the frames of their stopped routines) must go first.
    virtual void ReleasingDestroyed() = 0;
};

/// The objects of the game: their storage, the tag index, templates and scenes.
/// Memory is only released in ReleaseDestroyed, and scenes only change in ApplySceneLoad; the engine
/// releases at the end of each frame and loads a scene asked for at the start of the next, once the last
/// frame's picture has shown the old scene.
class World {
public:
    using Builder = std::function<void(Object&)>;
    using SceneBuilder = std::function<void(World&)>;

    explicit World(IWorldListener& listener);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new, active object at the origin, under `parent` when one is given.
    Object& Create(std::string name = {}, Object* parent = nullptr);

    /// Registers a named recipe; a second recipe of the same name replaces the first.
    void RegisterTemplate(std::string name, Builder build);
    bool HasTemplate(std::string_view name) const;
    /// Builds an object from a template at a world position. An unknown name is logged and gives nullptr.
    Object* Instantiate(std::string_view templateName, Vec3 position, Object* parent = nullptr);

    /// Scenes are numbered in the order they are registered (the build order).
    void RegisterScene(std::string name, SceneBuilder build);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    /// Asks for a scene; it is built at the start of the next frame. False (and a log line) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool SceneLoadPending() const { return pendingScene >= 0; }
    const std::string& ActiveSceneName() const;
    int ActiveSceneIndex() const { return activeScene; }
    /// Scenes built so far, counting a scene loaded again: a host sees a new scene when this changes.
    std::uint64_t SceneLoads() const { return sceneLoads; }

    /// The first active object with the tag, found through the tag index.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    int CountWithTag(std::string_view tag) const;
    /// The first active object of that name (a scan: for start-up wiring, not for every frame).
    Object* FindByName(std::string_view name) const;

    // In the header, and answered from the slot tables alone without touching the object: every handle in the
    // game comes through here, many times a frame.
    Object* Resolve(SlotId id) const {
        // A released slot's generation has moved on; generation 0 names nothing and is never a slot's.
        if (id.index >= objects.size()) return nullptr;
        const ObjectSlot& slot = objects[id.index];
        if (slot.generation != id.generation || id.generation == 0 || slot.destroyed) return nullptr;
        return slot.object.get();
    }
    Component* ResolveComponent(SlotId id) const {
        if (id.index >= componentSlots.size()) return nullptr;
        const ComponentSlot& slot = componentSlots[id.index];
        if (slot.generation != id.generation || id.generation == 0 || slot.destroyed) return nullptr;
        return slot.component.get();
    }
    /// Every live (not destroyed) object, in slot order.
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const ObjectSlot& slot : objects) {
            if (slot.object && !slot.object->destroyed) visit(*slot.object);
        }
    }
    /// Every component that is not destroyed, in creation order.
    template <class F>
    void ForEachComponent(F&& visit) const {
        for (Component* c : ordered) {
            if (!c->destroyed) visit(*c);
        }
    }
    /// Every component that is not destroyed and has asked to draw in the canvas or the GUI pass, in the
    /// order they asked (sort by Serial() for creation order).
    template <class F>
    void ForEachDrawer(F&& visit) const {
        for (Component* c : drawers) {
            if (!c->destroyed) visit(*c);
        }
    }
    std::size_t ObjectCount() const { return liveObjects; }

    // Called by the engine's frame, in this order.
    void RunStarts();
    void RunUpdates();
    void RunHook(Component& component, void (*hook)(Component&, void*), void* argument = nullptr);
    /// Tells every live component that the application lost or regained the player's attention.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    /// Tells every live component, in creation order, that the application quits.
    void BroadcastQuit();
    void CallCanvas(Component& component, DrawList& canvas);
    void CallGui(Component& component, Gui& gui);
    /// Releases the memory of everything destroyed, calling disable and destroy hooks first.
    void ReleaseDestroyed();
    /// Builds the pending scene, if any: everything not kept across loads is destroyed and released first.
    /// Returns true when a scene was loaded.
    bool ApplySceneLoad();
    /// Destroys and releases everything (engine shutdown).
    void Clear();

private:
    friend class Object;
    friend class Component;

    // The flags a frame's passes read of every object and component are copied here, beside the pointers, so
    // that those passes walk these tables and not the objects scattered over memory.
    struct ObjectSlot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
        bool destroyed = false;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        std::uint32_t generation = 1;
        bool destroyed = false;
        bool updates = false;  // started, live and not destroyed: its Update runs
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Scene {
        std::string name;
        SceneBuilder build;
    };

    void Attach(Object& object, std::unique_ptr<Component> component);
    void AddDrawer(Component& component);
    /// Copies the component's flags into its slot; called whenever one of them changes.
    void MirrorFlags(const Component& component);
    void MarkDestroyed(Object& object);
    void MarkDestroyed(Component& component);
    /// Recomputes the cached hierarchy flag of the object and everything under it, before any hook runs.
    void RefreshActiveInTree(Object& object);
    void RefreshLive(Object& object);
    void RefreshLive(Component& component);
    void StopSubtree(Object& object);
    void IndexTag(Object& object);
    void UnindexTag(Object& object);
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    IWorldListener& listener;
    std::vector<ObjectSlot> objects;
    std::vector<std::uint32_t> freeObjects;
    std::vector<ComponentSlot> componentSlots;
    std::vector<std::uint32_t> freeComponents;
    std::vector<Component*> ordered;          // creation order, compacted on release
    std::vector<std::uint32_t> orderedSlots;  // the slot of each of `ordered`
    std::vector<Component*> unstarted;        // creation order, those whose start hook has not run
    std::vector<Component*> drawers;          // those that take part in a drawing pass
    std::vector<Object*> doomed;              // destroyed, waiting for release
    std::vector<Component*> doomedComponents;
    std::vector<Component*> awaitingCreate;  // added during a template or scene build
    std::size_t liveObjects = 0;
    std::uint64_t nextSerial = 1;
    int buildDepth = 0;
    std::unordered_map<std::string, std::vector<SlotId>, StringHash, std::equal_to<>> tagIndex;
    std::unordered_map<std::string, Builder, StringHash, std::equal_to<>> templates;
    std::vector<Scene> scenes;
    int pendingScene = -1;
    int activeScene = -1;
    std::uint64_t sceneLoads = 0;
};

}  // namespace engine
