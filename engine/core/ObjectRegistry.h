#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// Maps ids to live objects. Every Object registers itself on construction and unregisters
// on destruction; Ref<T> resolves through Find. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // The live object with this id, or nullptr once it has been freed.
    static Object* Find(ObjectId id);
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace engine
