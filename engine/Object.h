#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class World;
class Gui;  // the immediate-mode GUI handed to each component's GUI pass

/// Something in the game world: a transform, a place in the hierarchy, a name, a tag and components.
/// Objects are made and destroyed through World (or Engine); reach one across frames with Ref<Object>.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    SlotId Id() const { return id; }
    World& GetWorld() const { return *world; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    /// Moves the object to another tag in the tag index.
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    /// Its own flag, whatever its parents say.
    bool ActiveSelf() const { return activeSelf; }
    /// It and every parent are active, and it is not destroyed: only then do its components run.
    bool ActiveInHierarchy() const { return !destroyed && activeInTree; }
    /// Deactivating stops the routines, timers and tweens of the object and everything under it.
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed; }
    /// Destroyed at once for every handle and search; the memory goes at the end of the frame.
    void Destroy();
    /// Survives scene loads, with everything under it. A scene load keeps whole trees, so asked of an object
    /// under a parent this keeps its root, and with it everything under that root.
    void KeepAcrossLoads();
    bool KeptAcrossLoads() const;

    Object* Parent() const;
    /// Re-parents; with keepWorld the object stays where it is on screen.
    void SetParent(Object* parent, bool keepWorld = false);
    std::size_t ChildCount() const { return children.size(); }
    Object* Child(std::size_t i) const;

    // Transform: local to the parent; world values follow the parent chain. Rotation is about the view
    // axis, in degrees, counter-clockwise.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    float LocalRotation() const { return localRotationDegrees; }
    void SetLocalRotation(float degrees) { localRotationDegrees = degrees; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// The world scale, ignoring any skew a rotated parent would give.
    Vec3 Scale() const;
    void Translate(Vec3 delta) { localPosition = localPosition + delta; }
    void Rotate(float degrees) { localRotationDegrees += degrees; }
    /// Maps a point from this object's space into the world.
    Vec3 ToWorld(Vec3 local) const;
    /// Maps a world point into this object's space.
    Vec3 ToLocal(Vec3 worldPoint) const;

    /// Adds a component; its "when created" runs inside this call, or at the end of the template or
    /// scene build that is running, so that it sees every field the build sets.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    /// The first live component of type T, or nullptr.
    template <class T>
    T* Get() const;
    /// Every live component of type T, in the order they were added.
    template <class T>
    std::vector<T*> GetAll() const;
    /// The first component of type T on this object or anything under it.
    template <class T>
    T* GetInChildren() const;

private:
    friend class World;
    Object() = default;
    void Attach(std::unique_ptr<Component> component);

    World* world = nullptr;
    SlotId id;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    // Its own flag and every parent's, kept by the world whenever a flag or a parent changes, because the
    // board asks this of every piece many times a frame.
    bool activeInTree = true;
    bool destroyed = false;
    bool keepAcrossLoads = false;
    SlotId parent;
    std::vector<SlotId> children;
    std::vector<Component*> components;
    Vec3 localPosition;
    float localRotationDegrees = 0;
    Vec3 localScale{1, 1, 1};
};

/// A behaviour attached to an object. The engine calls its hooks in a fixed order each frame
/// (docs/architecture.md). Public fields are template data: a template or its maker may set them
/// between creation and the first enable.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SlotId Id() const { return id; }
    /// Creation order, rising through the life of the engine.
    std::uint64_t Serial() const { return serial; }
    Object& GetObject() const { return *object; }
    World& GetWorld() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsLive() const;
    bool IsDestroyed() const { return destroyed; }
    /// Removes just this component, as Object::Destroy does for a whole object.
    void Destroy();

    /// Takes part in the GUI pass at this depth; lower depths are drawn on top.
    void DrawGuiAtDepth(int depth) {
        drawsGui = true;
        guiDepth = depth;
        ListAsDrawer();
    }
    bool DrawsGui() const { return drawsGui; }
    int GuiDepth() const { return guiDepth; }
    /// Takes part in the canvas pass; higher orders are drawn on top.
    void DrawCanvasAtOrder(int order) {
        drawsCanvas = true;
        canvasOrder = order;
        ListAsDrawer();
    }
    bool DrawsCanvas() const { return drawsCanvas; }
    int CanvasOrder() const { return canvasOrder; }

    /// A screen joins the screen stack while it is live; only the topmost live screen sees the back key.
    void MakeScreen() { isScreen = true; }
    bool IsScreen() const { return isScreen; }
    /// True in the frame Escape went down when this is the topmost live screen.
    bool BackPressed() const;

    /// Stops every routine this component runs.
    void StopRoutines();
    /// Calls `method` by name after `firstSeconds` and then every `everySeconds` (once when that is 0 or
    /// less), on logic time. Starting a name that runs already adds a second timer, as asked.
    template <class T>
    void Repeat(std::string name, void (T::*method)(), double firstSeconds, double everySeconds);
    void CancelTimer(std::string_view name);
    void CancelTimers();
    bool IsTimerRunning(std::string_view name) const;

protected:
    /// "When created": inside the call that made the object or added the component.
    virtual void OnCreate() {}
    /// "When first enabled": later, before its first Update, so the maker may set fields in between.
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Every frame while live. A component that does not override it is called once and then left out of the
    /// update pass for good (most components only draw or hold data).
    virtual void Update() { updateIsEmpty = true; }
    /// The canvas pass: append panels, images and labels to `canvas`.
    virtual void OnCanvas(DrawList& canvas) {}
    virtual void OnGui(Gui& gui) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    /// Once, as the application quits (the engine is being dropped), while every service still works.
    virtual void OnApplicationQuit() {}
    /// At the end of the frame in which it was destroyed, just before its memory goes.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Object;
    void AddTimer(std::string name, std::function<void()> call, double firstSeconds, double everySeconds);
    // Tells the world that this takes part in a drawing pass, so that the passes visit only such components.
    void ListAsDrawer();

    SlotId id;
    Object* object = nullptr;
    std::uint64_t serial = 0;  // creation order: update order and the tie-break of drawing
    bool enabled = true;
    bool destroyed = false;
    bool released = false;
    bool created = false;
    bool started = false;
    bool live = false;  // what the last enable or disable notification said
    bool drawsGui = false;
    bool drawsCanvas = false;
    bool isScreen = false;
    bool listedAsDrawer = false;
    bool updateIsEmpty = false;
    int guiDepth = 0;
    int canvasOrder = 0;
};

template <class T>
T* Object::Get() const {
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetAll() const {
    std::vector<T*> found;
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
}

template <class T>
T* Object::GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (Object* child = Child(i)) {
            if (T* t = child->GetInChildren<T>()) return t;
        }
    }
    return nullptr;
}

template <class T>
void Component::Repeat(std::string name, void (T::*method)(), double firstSeconds, double everySeconds) {
    static_assert(std::is_base_of_v<Component, T>);
    Ref<T> self(static_cast<T*>(this));
    AddTimer(
        std::move(name),
        [self, method] {
            if (T* t = self.Get()) (t->*method)();
        },
        firstSeconds, everySeconds);
}

}  // namespace engine
