/*
 * Hands out ids from a growing slot table and reuses freed slots, last freed first. Slot 1 starts
 * at generation 1; once freed it holds generation 2, so the old id {1, 1} finds nothing while the
 * next tenant gets {1, 2}.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    // Slot 0 stays empty so a zero id never resolves.
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> freeSlots;
    return freeSlots;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = std::uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    // A second Unregister with the same id fails the generation check, so a slot can't enter the
    // free list twice.
    if (id.slot == 0 || id.slot >= slots.size() || slots[id.slot].generation != id.generation) return;
    slots[id.slot].object = nullptr;
    ++slots[id.slot].generation;
    FreeSlots().push_back(id.slot);
}

Object* ObjectRegistry::Find(ObjectId id) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

// Leaves out the reserved slot 0 as well as the free ones.
std::size_t ObjectRegistry::liveCount() {
    return Slots().size() - 1 - FreeSlots().size();
}

}  // namespace engine
