#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

/// The next generation of a reused slot. Generation 0 means "never handed out", so a wrapped counter skips it.
constexpr std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
}

/// A free slot of `slots`, reusing released ones first.
template <class Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace engine::detail
