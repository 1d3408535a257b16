#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

/// A list of subscribers called in the order they subscribed. A subscription bound to a component
/// or an object ends by itself when that receiver is destroyed.
template <class... Args>
class Signal {
public:
    /// Lives as long as the signal.
    void Subscribe(std::function<void(Args...)> handler) { handlers.push_back({{}, false, std::move(handler)}); }
    /// Dropped when `receiver` is gone.
    template <class T>
    void Subscribe(T& receiver, void (T::*method)(Args...)) {
        Ref<T> ref(receiver);
        handlers.push_back({ref.Slot(), IsObject<T>(), [ref, method](Args... args) {
                                if (T* t = ref.Get()) (t->*method)(args...);
                            }});
    }
    template <class T>
    void Subscribe(Ref<T> receiver, std::function<void(Args...)> handler) {
        handlers.push_back({receiver.Slot(), IsObject<T>(), std::move(handler)});
    }
    /// Ends every subscription of that receiver.
    template <class T>
    void Unsubscribe(const T& receiver) {
        // Objects and components number their slots apart: one id may name one of each.
        std::erase_if(handlers, [&](const Handler& h) {
            return h.receiver == receiver.Id() && h.receiverIsObject == IsObject<T>();
        });
    }
    void Clear() { handlers.clear(); }

    void Emit(Args... args) {
        const std::size_t count = handlers.size();  // subscribers added while emitting wait for the next one
        for (std::size_t i = 0; i < count && i < handlers.size(); ++i) {
            if (!Alive(handlers[i])) continue;
            std::function<void(Args...)> handler = handlers[i].call;  // a handler may unsubscribe itself
            handler(args...);
        }
        std::erase_if(handlers, [](const Handler& h) { return !Alive(h); });
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Handler& h : handlers) n += Alive(h) ? 1 : 0;
        return n;
    }

private:
    struct Handler {
        SlotId receiver;  // null: lives with the signal
        bool receiverIsObject = false;
        std::function<void(Args...)> call;
    };
    template <class T>
    static constexpr bool IsObject() {
        return std::is_same_v<T, Object>;
    }
    static bool Alive(const Handler& h) {
        if (h.receiver.IsNull()) return true;
        return h.receiverIsObject ? detail::ResolveObject(h.receiver) != nullptr
                                  : detail::ResolveComponent(h.receiver) != nullptr;
    }

    std::vector<Handler> handlers;
};

}  // namespace engine
