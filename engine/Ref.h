#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object;
class Component;

/// A slot in one of the engine's tables and the generation it was handed out in. Generation 0 is never
/// handed out, so a default id names nothing.
struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    friend constexpr bool operator==(SlotId, SlotId) = default;
};

namespace detail {
// Resolve through the running engine; empty when there is none, the slot was reused or the thing is destroyed.
Object* ResolveObject(SlotId id);
Component* ResolveComponent(SlotId id);
}  // namespace detail

/// A typed handle to an object or a component. It reads as empty as soon as its target is destroyed,
/// and stays empty after the slot is reused, so it may be kept for as long as one likes.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(SlotId slot) : id(slot) {}
    Ref(T* target) : id(target ? target->Id() : SlotId{}) {}  // NOLINT(google-explicit-constructor)
    Ref(T& target) : id(target.Id()) {}                       // NOLINT(google-explicit-constructor)
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(Ref<U> other) : id(other.Slot()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr once it is gone.
    T* Get() const {
        if (id.IsNull()) return nullptr;  // most cells of a board's maps hold nothing: spare them the call
        if constexpr (std::is_same_v<T, Object>) {
            return detail::ResolveObject(id);
        } else {
            // A slot's generation names one component for its whole life, and that component was a T
            // when this handle was made.
            return static_cast<T*>(detail::ResolveComponent(id));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    SlotId Slot() const { return id; }
    void Reset() { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }

private:
    SlotId id;
};

}  // namespace engine
