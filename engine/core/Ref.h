#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/ObjectId.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// Weak handle to an Object: id + generation, no ownership, no reference count.
// get() is nullptr once the object has been freed, also after its slot has been reused.
// Keep a Ref for anything held across frames; a raw pointer is valid only in the current callback.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? object->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _id(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Find(_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return _id; }
    void Reset() { _id = {}; }

    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId _id;
};

template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace engine
