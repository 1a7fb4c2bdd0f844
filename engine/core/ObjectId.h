#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identifies one object for its whole life: a registry slot plus the slot's generation.
// A freed slot bumps its generation, so an old id never names the slot's next tenant.
struct ObjectId {
    std::uint32_t slot = 0;  // 0 is "no object"
    std::uint32_t generation = 0;

    constexpr bool IsNone() const { return slot == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.slot);
    }
};
