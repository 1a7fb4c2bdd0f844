#include "engine/core/Stores.h"

#include <array>
#include <mutex>

namespace engine {

struct Stores::Owner {
    std::mutex mutex;  // first use may come from a worker thread
    std::array<std::unique_ptr<Base>, std::size_t(Slot::Count)> slots;
};

Stores::Owner& Stores::TheOwner() {
    static Owner* owner = new Owner();
    return *owner;
}

Stores::Base& Stores::Find(Slot slot, std::unique_ptr<Base> (*make)()) {
    Owner& owner = TheOwner();
    std::lock_guard lock(owner.mutex);
    std::unique_ptr<Base>& held = owner.slots[std::size_t(slot)];
    if (!held) held = make();
    return *held;
}

void Stores::Shutdown() {
    Owner& owner = TheOwner();
    for (std::size_t i = 0; i < owner.slots.size(); ++i) {
        // Out of the slot before it is destroyed: its teardown may reach a later store.
        std::unique_ptr<Base> store;
        {
            std::lock_guard lock(owner.mutex);
            store = std::move(owner.slots[i]);
        }
        store.reset();
    }
}

}  // namespace engine
