/*
 * Keeps objects and components in slot tables, links objects into trees and runs component hooks
 * through the listener. Changes of activity, parent or enabled state end in RefreshLive, which
 * compares a component's state with the one last announced and, where they differ, tells the
 * listener and runs OnEnable or OnDisable. Destroying only marks and queues; ReleaseDestroyed
 * later runs the last hooks, takes the dead out of the lists and frees their slots, so pointers
 * stay readable until then. Hooks may add or destroy things in the middle of a pass, so the loops
 * around them go by index or over detached batches.
 */
#include "engine/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/Slots.h"

namespace engine {

namespace {

// Turns x towards y for positive degrees and leaves z alone: (2, 0) by 90 becomes about (0, 2).
// Zero returns the point untouched, free of rounding.
Vec3 RotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to zero has no inverse, so it maps to 0 instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

}  // namespace

// ---- Object ----

void Object::SetTag(std::string value) {
    if (value == tag) return;
    // The index is keyed by the current tag, so the object must leave its old list before the tag
    // changes. A destroyed object has already left the index.
    if (!destroyed) world->UnindexTag(*this);
    tag = std::move(value);
    if (!destroyed) world->IndexTag(*this);
}

void Object::SetActive(bool active) {
    if (destroyed || activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    world->RefreshActiveInTree(*this);
    world->RefreshLive(*this);
    // Asked again after the hooks, since one of them may have switched the object back on.
    if (wasActive && !ActiveInHierarchy()) world->StopSubtree(*this);
}

void Object::Destroy() {
    world->MarkDestroyed(*this);
}

void Object::KeepAcrossLoads() {
    // ApplySceneLoad looks at roots only, so the mark has to reach the root. Marking this object
    // too keeps it if it is later detached and becomes a root itself.
    keepAcrossLoads = true;
    Object* root = this;
    while (Object* up = root->Parent()) root = up;
    root->keepAcrossLoads = true;
}

bool Object::KeptAcrossLoads() const {
    for (const Object* o = this; o != nullptr; o = o->Parent()) {
        if (o->keepAcrossLoads) return true;
    }
    return false;
}

Object* Object::Parent() const {
    return parent.IsNull() ? nullptr : world->Resolve(parent);
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (destroyed || newParent == Parent()) return;
    for (Object* o = newParent; o != nullptr; o = o->Parent()) {
        if (o == this) {
            spdlog::error("Object \"{}\" cannot become a child of its own descendant \"{}\"", name, newParent->name);
            return;
        }
    }
    // These are read through the old parent, so they must be taken before the links change.
    bool wasActive = ActiveInHierarchy();
    Vec3 worldPosition = Position();
    float worldRotation = Rotation();
    Vec3 worldScale = Scale();
    if (Object* old = Parent()) std::erase(old->children, id);
    parent = newParent ? newParent->id : SlotId{};
    if (newParent) newParent->children.push_back(id);
    world->RefreshActiveInTree(*this);
    if (keepWorld) {
        // Divides out the new parent's scale per axis: world 6 under a parent of 3 gives local 2,
        // and under a parent of 0 gives 0.
        Vec3 parentScale = newParent ? newParent->Scale() : Vec3{1, 1, 1};
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    world->RefreshLive(*this);
    if (wasActive && !ActiveInHierarchy()) world->StopSubtree(*this);
}

Object* Object::Child(std::size_t i) const {
    return i < children.size() ? world->Resolve(children[i]) : nullptr;
}

// Scales, then rotates, then moves, and repeats this in each parent up to the root. With scale 2,
// rotation 90 and position (10, 0), the local point (1, 0) goes to (2, 0), then (0, 2) and at last
// (10, 2).
Vec3 Object::ToWorld(Vec3 local) const {
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = RotateZ(scaled, localRotationDegrees) + localPosition;
    const Object* p = Parent();
    return p ? p->ToWorld(inParent) : inParent;
}

// Undoes ToWorld in reverse: the ancestors first, then the move, the rotation and the scale. The
// point (10, 2) of the example there comes back as (1, 0); an axis of zero scale gives 0.
Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Object* p = Parent();
    Vec3 inParent = p ? p->ToLocal(worldPoint) : worldPoint;
    Vec3 unrotated = RotateZ(inParent - localPosition, -localRotationDegrees);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vec3 Object::Position() const {
    const Object* p = Parent();
    return p ? p->ToWorld(localPosition) : localPosition;
}

void Object::SetPosition(Vec3 worldPoint) {
    const Object* p = Parent();
    localPosition = p ? p->ToLocal(worldPoint) : worldPoint;
}

float Object::Rotation() const {
    const Object* p = Parent();
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    return p ? p->Rotation() + localRotationDegrees : localRotationDegrees;
}

void Object::SetRotation(float worldDegrees) {
    const Object* p = Parent();
    localRotationDegrees = p ? worldDegrees - p->Rotation() : worldDegrees;
}

Vec3 Object::Scale() const {
    const Object* p = Parent();
    if (!p) return localScale;
    Vec3 s = p->Scale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

void Object::Attach(std::unique_ptr<Component> component) {
    world->Attach(*this, std::move(component));
}

// ---- Component ----

World& Component::GetWorld() const {
    return object->GetWorld();
}

void Component::SetEnabled(bool value) {
    if (enabled == value || destroyed) return;
    enabled = value;
    object->GetWorld().RefreshLive(*this);
}

bool Component::IsLive() const {
    // Works the state out afresh, while the `live` flag holds the state last announced;
    // RefreshLive acts where the two differ.
    return created && enabled && !destroyed && object->ActiveInHierarchy();
}

void Component::ListAsDrawer() {
    // Before Attach has set `object` there is no world to list in; Attach does the listing then,
    // from drawsGui and drawsCanvas.
    if (!listedAsDrawer && object != nullptr) object->GetWorld().AddDrawer(*this);
}

void Component::Destroy() {
    object->GetWorld().MarkDestroyed(*this);
}

// ---- World ----

World::World(IWorldListener& worldListener) : listener(worldListener) {}

World::~World() {
    // Disable and destroy hooks still run from here, so the listener must outlive the world.
    Clear();
}

Object& World::Create(std::string name, Object* parent) {
    const std::uint32_t index = detail::TakeSlot(objects, freeObjects);
    ObjectSlot& slot = objects[index];
    slot.object.reset(new Object());
    // A used slot still carries the flag of its last object, and Resolve would refuse the new one.
    slot.destroyed = false;
    // The object is on the heap, so this reference survives a growth of the table, and a destroyed
    // object stays readable until ReleaseDestroyed frees it.
    Object& object = *slot.object;
    object.world = this;
    object.id = {index, slot.generation};
    object.name = std::move(name);
    ++liveObjects;
    if (parent && parent->destroyed) {
        // Its parent's tree is going: the new object goes with it rather than outliving it at the root.
        spdlog::warn("Object \"{}\" was made under \"{}\", which is destroyed, and is destroyed with it", object.name,
                     parent->name);
        MarkDestroyed(object);
    } else if (parent) {
        object.parent = parent->id;
        parent->children.push_back(object.id);
        object.activeInTree = parent->activeInTree;
    }
    return object;
}

void World::RegisterTemplate(std::string name, Builder build) {
    templates.insert_or_assign(std::move(name), std::move(build));
}

bool World::HasTemplate(std::string_view name) const {
    return templates.find(name) != templates.end();
}

Object* World::Instantiate(std::string_view templateName, Vec3 position, Object* parent) {
    auto it = templates.find(templateName);
    if (it == templates.end()) {
        spdlog::error("No template named \"{}\"", templateName);
        return nullptr;
    }
    Builder build = it->second;  // a copy: the recipe may register templates of its own
    BeginBuild();
    Object& object = Create(std::string(templateName), parent);
    build(object);
    // Set after the recipe, so it overrides a position the recipe chose, and before EndBuild, so
    // that create hooks already see the final place.
    object.SetPosition(position);
    EndBuild();
    return object.destroyed ? nullptr : &object;
}

void World::RegisterScene(std::string name, SceneBuilder build) {
    for (Scene& scene : scenes) {
        if (scene.name == name) {
            scene.build = std::move(build);
            return;
        }
    }
    scenes.push_back({std::move(name), std::move(build)});
}

bool World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return LoadScene(static_cast<int>(i));
    }
    spdlog::error("No scene named \"{}\"", name);
    return false;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        spdlog::error("No scene number {} (there are {})", buildIndex, scenes.size());
        return false;
    }
    pendingScene = buildIndex;
    return true;
}

const std::string& World::ActiveSceneName() const {
    static const std::string none;
    return activeScene >= 0 ? scenes[static_cast<std::size_t>(activeScene)].name : none;
}

Object* World::FindWithTag(std::string_view tag) const {
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) return nullptr;
    // The list is in the order the objects got the tag. Inactive objects stay in it and are passed
    // over here.
    for (SlotId id : it->second) {
        Object* o = Resolve(id);
        if (o && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) return found;
    for (SlotId id : it->second) {
        Object* o = Resolve(id);
        if (o && o->ActiveInHierarchy()) found.push_back(o);
    }
    return found;
}

int World::CountWithTag(std::string_view tag) const {
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) return 0;
    int count = 0;
    for (SlotId id : it->second) {
        Object* o = Resolve(id);
        if (o && o->ActiveInHierarchy()) ++count;
    }
    return count;
}

Object* World::FindByName(std::string_view name) const {
    for (const ObjectSlot& slot : objects) {
        Object* o = slot.object.get();
        if (o && o->name == name && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

void World::Attach(Object& object, std::unique_ptr<Component> owned) {
    const std::uint32_t index = detail::TakeSlot(componentSlots, freeComponents);
    ComponentSlot& slot = componentSlots[index];
    Component* component = owned.get();
    slot.component = std::move(owned);
    component->id = {index, slot.generation};
    component->object = &object;
    component->serial = nextSerial++;
    component->destroyed = object.destroyed;
    MirrorFlags(*component);
    object.components.push_back(component);
    ordered.push_back(component);
    orderedSlots.push_back(index);
    if (component->drawsGui || component->drawsCanvas) AddDrawer(*component);
    if (object.destroyed) {
        // Added to an object already on its way out: it is released with it and never runs.
        return;
    }
    unstarted.push_back(component);
    // During a build the hook waits for EndBuild, so it can find objects that the recipe makes
    // later.
    if (buildDepth > 0) {
        awaitingCreate.push_back(component);
        return;
    }
    component->created = true;
    // Runs even when the object is inactive or the component disabled; only OnEnable, through
    // RefreshLive, waits for the component to become live.
    RunHook(*component, [](Component& c, void*) { c.OnCreate(); });
    RefreshLive(*component);
}

void World::MirrorFlags(const Component& component) {
    ComponentSlot& slot = componentSlots[component.id.index];
    slot.destroyed = component.destroyed;
    slot.updates = component.started && component.live && !component.destroyed && !component.updateIsEmpty;
}

void World::AddDrawer(Component& component) {
    component.listedAsDrawer = true;
    drawers.push_back(&component);
}

void World::EndBuild() {
    // Only the outermost build runs hooks; a template built inside a scene adds to the scene's
    // batch.
    if (--buildDepth > 0) return;
    // Each hook may add components of its own; those are created at once (buildDepth is 0 now).
    std::vector<Component*> batch = std::move(awaitingCreate);
    awaitingCreate.clear();
    for (Component* component : batch) {
        if (component->destroyed) continue;
        component->created = true;
        RunHook(*component, [](Component& c, void*) { c.OnCreate(); });
    }
    // A second pass, so that components are enabled here only once the whole batch has been
    // created: A and B get create A, create B, enable A, enable B.
    for (Component* component : batch) {
        if (!component->destroyed) RefreshLive(*component);
    }
}

void World::RefreshLive(Object& object) {
    // By index and with the size read anew, because a hook may add components or children and
    // reallocate these lists.
    for (std::size_t i = 0; i < object.components.size(); ++i) RefreshLive(*object.components[i]);
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (Object* child = Resolve(object.children[i])) RefreshLive(*child);
    }
}

void World::RefreshActiveInTree(Object& object) {
    // A destroyed parent reads as none, as Parent() has it; its children are destroyed with it anyway.
    const Object* p = object.Parent();
    object.activeInTree = object.activeSelf && (p == nullptr || p->activeInTree);
    for (SlotId childId : object.children) {
        if (Object* child = Resolve(childId)) RefreshActiveInTree(*child);
    }
}

void World::RefreshLive(Component& component) {
    if (!component.created || component.destroyed) return;
    bool now = component.IsLive();
    if (now == component.live) return;
    // Stored before the listener and the hook run, so a hook that switches the component again
    // compares against the new state and gets its own change announced.
    component.live = now;
    MirrorFlags(component);
    listener.LiveChanged(component, now);
    if (now) {
        RunHook(component, [](Component& c, void*) { c.OnEnable(); });
    } else {
        RunHook(component, [](Component& c, void*) { c.OnDisable(); });
    }
}

// Tells the parent before its children, and skips destroyed children, whose stop was reported when
// they were destroyed.
void World::StopSubtree(Object& object) {
    listener.ObjectStopped(object);
    for (std::size_t i = 0; i < object.components.size(); ++i) listener.ComponentStopped(*object.components[i]);
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (Object* child = Resolve(object.children[i])) StopSubtree(*child);
    }
}

void World::MarkDestroyed(Object& object) {
    if (object.destroyed) return;
    // Must come before anything is marked: Resolve refuses destroyed children, so a later walk
    // would miss them.
    StopSubtree(object);
    if (Object* parent = object.Parent()) std::erase(parent->children, object.id);
    // Everything under it goes too; children stay linked to it so the release can find them.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed) continue;
        UnindexTag(*o);
        o->destroyed = true;
        objects[o->id.index].destroyed = true;
        --liveObjects;
        doomed.push_back(o);
        for (Component* c : o->components) {
            if (c->destroyed) continue;
            c->destroyed = true;
            MirrorFlags(*c);
            // `live` itself stays true: ReleaseDestroyed reads it to know that OnDisable is still
            // owed.
            if (c->live) listener.LiveChanged(*c, false);
        }
        for (SlotId childId : o->children) {
            const ObjectSlot& slot = objects[childId.index];
            if (slot.generation == childId.generation && slot.object) stack.push_back(slot.object.get());
        }
    }
}

void World::MarkDestroyed(Component& component) {
    if (component.destroyed) return;
    listener.ComponentStopped(component);
    component.destroyed = true;
    MirrorFlags(component);
    if (component.live) listener.LiveChanged(component, false);
    doomedComponents.push_back(&component);
}

void World::RunHook(Component& component, void (*hook)(Component&, void*), void* argument) {
    listener.Call(component, hook, argument);
}

void World::BroadcastPause(bool paused) {
    // Components added by these hooks fall beyond the count and are not told. Compaction of the
    // list waits for ReleaseDestroyed, so the positions hold.
    const std::size_t count = ordered.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered[i];
        if (c->live && !c->destroyed)
            RunHook(*c, [](Component& self, void* arg) { self.OnApplicationPause(*static_cast<bool*>(arg)); }, &paused);
    }
}

void World::BroadcastQuit() {
    const std::size_t count = ordered.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered[i];
        if (c->live && !c->destroyed) RunHook(*c, [](Component& self, void*) { self.OnApplicationQuit(); });
    }
}

void World::BroadcastFocus(bool focused) {
    const std::size_t count = ordered.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered[i];
        if (c->live && !c->destroyed)
            RunHook(
                *c, [](Component& self, void* arg) { self.OnApplicationFocus(*static_cast<bool*>(arg)); }, &focused);
    }
}

void World::CallCanvas(Component& component, DrawList& canvas) {
    if (component.live && !component.destroyed) {
        RunHook(component, [](Component& self, void* arg) { self.OnCanvas(*static_cast<DrawList*>(arg)); }, &canvas);
    }
}

void World::CallGui(Component& component, Gui& gui) {
    if (component.live && !component.destroyed) {
        RunHook(component, [](Component& self, void* arg) { self.OnGui(*static_cast<Gui*>(arg)); }, &gui);
    }
}

void World::RunStarts() {
    // What a start hook adds is appended, and starts in this same pass.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* c = unstarted[i];
        // A component that is not live yet stays in the list and is tried again on the next pass.
        if (c->started || !c->live || c->destroyed) continue;
        c->started = true;
        // Lets RunUpdates take the component up in the same frame, unless updateIsEmpty is set.
        MirrorFlags(*c);
        RunHook(*c, [](Component& self, void*) { self.OnStart(); });
    }
    std::erase_if(unstarted, [](const Component* c) { return c->started || c->destroyed; });
}

void World::RunUpdates() {
    const std::size_t count = ordered.size();  // what is added during the pass first runs next frame
    for (std::size_t i = 0; i < count; ++i) {
        // The flag is read at its turn, so a component disabled or destroyed earlier in the pass
        // is skipped without touching it.
        if (!componentSlots[orderedSlots[i]].updates) continue;
        Component& c = *ordered[i];
        RunHook(c, [](Component& self, void*) { self.Update(); });
        if (c.updateIsEmpty) MirrorFlags(c);
    }
}

void World::ReleaseDestroyed() {
    // A component that never got OnCreate gets no OnDisable or OnDestroy either.
    auto finish = [this](Component& c) {
        if (!c.created) return;
        if (c.live) {
            c.live = false;
            MirrorFlags(c);
            RunHook(c, [](Component& self, void*) { self.OnDisable(); });
        }
        RunHook(c, [](Component& self, void*) { self.OnDestroy(); });
        c.created = false;  // never finished twice
    };
    auto freeComponent = [this](Component* c) {
        ComponentSlot& slot = componentSlots[c->id.index];
        // Moving the generation on makes ids held elsewhere fail in ResolveComponent once the slot
        // is used again.
        slot.generation = detail::NextGeneration(slot.generation);
        freeComponents.push_back(c->id.index);
        slot.component.reset();
    };
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!doomed.empty() || !doomedComponents.empty()) {
        std::vector<Component*> components = std::move(doomedComponents);
        doomedComponents.clear();
        std::vector<Object*> batch = std::move(doomed);
        doomed.clear();
        // Components destroyed on their own come first; those whose object is doomed too are
        // finished with the object below.
        for (Component* c : components) {
            if (!c->object->destroyed) finish(*c);
        }
        for (Object* o : batch) {
            for (std::size_t i = 0; i < o->components.size(); ++i) finish(*o->components[i]);
        }
        // Asked anew after the hooks: if one destroyed the object in the meantime, the component
        // stays for the object's own batch, and its cleared `created` keeps it from being finished
        // twice.
        for (Component* c : components) c->released = !c->object->destroyed;
        for (Object* o : batch) {
            for (Component* c : o->components) c->released = true;
        }
        const auto released = [](const Component* c) { return c->released; };
        std::size_t kept = 0;
        // Compacts both lists in step, keeping creation order: of A, B, C with B released, C moves
        // to position 1 and two remain.
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            if (released(ordered[i])) continue;
            ordered[kept] = ordered[i];
            orderedSlots[kept] = orderedSlots[i];
            ++kept;
        }
        ordered.resize(kept);
        orderedSlots.resize(kept);
        // These lists hold plain pointers, so they must forget the components before the memory
        // goes.
        std::erase_if(unstarted, released);
        std::erase_if(drawers, released);
        // A routine frame going may destroy more; that waits for the next turn of the loop.
        listener.ReleasingDestroyed();
        // Runs before the objects are freed, because it still reads c->object.
        for (Component* c : components) {
            if (c->object->destroyed) continue;  // goes with its object
            std::erase(c->object->components, c);
            freeComponent(c);
        }
        for (Object* o : batch) {
            for (Component* c : o->components) freeComponent(c);
            ObjectSlot& slot = objects[o->id.index];
            slot.generation = detail::NextGeneration(slot.generation);
            freeObjects.push_back(o->id.index);
            slot.object.reset();
        }
    }
}

bool World::ApplySceneLoad() {
    if (pendingScene < 0) return false;
    const int index = pendingScene;
    // Cleared first, so a scene asked for by a hook or by the build itself stays pending for the
    // next call.
    pendingScene = -1;
    // Wall time for the log alone: how long a load takes is read off it, and nothing steers by it.
    const auto began = std::chrono::steady_clock::now();
    // Marking the roots is enough, as MarkDestroyed takes all that hangs below them.
    for (ObjectSlot& slot : objects) {
        Object* o = slot.object.get();
        if (o && !o->destroyed && o->parent.IsNull() && !o->keepAcrossLoads) MarkDestroyed(*o);
    }
    ReleaseDestroyed();
    activeScene = index;
    ++sceneLoads;
    // A copy, since the build may register scenes and so move or replace the stored one.
    SceneBuilder build = scenes[static_cast<std::size_t>(index)].build;
    BeginBuild();
    if (build) build(*this);
    EndBuild();
    const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    spdlog::info("Scene loaded: {} in {:.1f} ms", scenes[static_cast<std::size_t>(index)].name, tookMs);
    return true;
}

void World::Clear() {
    for (ObjectSlot& slot : objects) {
        Object* o = slot.object.get();
        // Unlike a scene load, this spares nothing marked to be kept.
        if (o && !o->destroyed && o->parent.IsNull()) MarkDestroyed(*o);
    }
    ReleaseDestroyed();
}

void World::IndexTag(Object& object) {
    if (object.tag.empty()) return;
    auto it = tagIndex.find(object.tag);
    if (it == tagIndex.end()) it = tagIndex.emplace(object.tag, std::vector<SlotId>{}).first;
    it->second.push_back(object.id);
}

void World::UnindexTag(Object& object) {
    if (object.tag.empty()) return;
    auto it = tagIndex.find(object.tag);
    if (it != tagIndex.end()) std::erase(it->second, object.id);
}

}  // namespace engine
