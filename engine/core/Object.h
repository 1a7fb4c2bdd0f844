#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;

// Base of everything in the scene graph: an id for Ref<T> and a name.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }
    // True from the moment Destroy was called on this object (or an ancestor) until it is freed.
    bool isDestroyPending() const { return _destroyPending; }

    std::string name;

protected:
    friend class Lifecycle;
    bool _destroyPending = false;

private:
    ObjectId _id;
};

// Deferred and idempotent: the object (a GameObject with its subtree, or a component) gets no
// more callbacks from now on; at the end of the frame it gets OnDisable/OnDestroy (children
// first) and is freed. Destroying a Transform is refused with a log line: destroy its object.
void Destroy(Object* object);
// Same as Destroy but done at once. For tools and tests; never inside the object's own callback.
void DestroyImmediate(Object* object);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* gameObject);

}  // namespace engine
