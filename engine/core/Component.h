#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. Override the callbacks you need; the engine calls them
// on the main thread:
//   Awake          once, when the component first exists on an active object (at once when
//                  added to an active object, else when the object is first activated)
//   OnEnable       after Awake, and each time it becomes enabled and active in the hierarchy
//   Start          once, before its first FixedUpdate/Update, in the frame after it was created
//   FixedUpdate    each fixed step (0.02 s of game time)
//   Update         each frame, in creation order
//   LateUpdate     each frame after every Update and the AfterUpdate systems
//   OnDisable      when it stops being enabled and active, and before OnDestroy
//   OnDestroy      when freed (at the end of the frame of Destroy), children before parents
//   OnApplicationPause(true/false)  when the app goes to the background / comes back
//   OnApplicationQuit               once before teardown
// An exception thrown by a callback is caught, logged as one line, and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Position in the global creation order; Start/Update run in this order.
    std::uint64_t creationOrder() const { return _creationOrder; }

    // Kinds that the UI's draw and touch passes look for in every component of every element,
    // each frame: a flag test in place of a dynamic_cast.
    enum Trait : std::uint8_t { TRAIT_GRAPHIC = 1, TRAIT_RECT_MASK = 2 };
    bool hasTrait(Trait trait) const { return (_traits & trait) != 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the lifecycle that this type has no such callback, so its frame
    // passes stop visiting the component.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    void AddTrait(Trait trait) { _traits = std::uint8_t(_traits | trait); }

private:
    friend class GameObject;
    friend class Lifecycle;

    std::uint8_t _traits = 0;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _onDestroyCalled = false;
    int _createdFrame = 0;
    std::uint64_t _creationOrder = 0;
    std::size_t _orderSlot = 0;  // index in Lifecycle's creation-order list
    std::size_t _passSlots[4] = {};  // index in each of Lifecycle's per-pass lists
};

}  // namespace engine

// The templates above need GameObject; pull it in so including either header is enough.
#include "engine/core/GameObject.h"
