#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Drives component callbacks: the creation-order list, activation changes, the deferred
// destroy queue, and the exception boundary around every callback. Used by the object model
// and the Engine; game code uses Component/GameObject/Destroy instead.
class Lifecycle {
public:
    // Called when a component has been attached to its object.
    static void OnAttached(Component* component);
    static void OnComponentFreed(Component* component);
    // Object's active-in-hierarchy changed from `wasActive`; runs Awake/OnEnable or OnDisable.
    static void OnActivationChanged(GameObject* root, bool wasActive);
    static void OnEnabledChanged(Component* component);

    // Each frame pass visits only the components that may take part in it: those not yet
    // started, and those whose type has the callback.
    enum Pass { PASS_START, PASS_FIXED_UPDATE, PASS_UPDATE, PASS_LATE_UPDATE, PASS_COUNT };
    // The base class's empty callback ran: the component's type has none for `pass`.
    static void OnNoCallback(Component* component, Pass pass);

    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    static void FlushDestroyQueue();

    // The frame's passes, in creation order, over components present when the pass began.
    static void RunStart();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void SendPause(bool paused);
    static void SendQuit();

    static const std::vector<Component*>& components();
    static void Compact();
    static void Reset();

    // Runs fn, logging an escaping exception as "Exception in <Class>.<callback>: <what>".
    template <class F>
    static void Guard(const std::type_info& type, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(type, callback, e.what());
        } catch (...) {
            LogException(type, callback, "unknown exception");
        }
    }
    static void LogException(const std::type_info& type, const char* callback, const char* what);
    // Readable class name ("GameInit", "engine::Transform").
    static std::string ClassName(const std::type_info& type);

private:
    static void Awaken(Component* component);
    static bool CanEnable(const Component* component);
    static void Enable(Component* component);
    static void Disable(Component* component);
    static void ActivateSubtree(GameObject* gameObject);
    static void DeactivateSubtree(GameObject* gameObject);
    template <class F>
    static void ForEachStarted(Pass pass, const char* callback, F&& fn);
    static void Leave(Component* component, Pass pass);
    static void MarkPending(GameObject* gameObject);
    static void RunDestroyCallbacks(GameObject* gameObject);
    static void RunDestroyCallbacks(Component* component);
    static void Free(Object* object);
};

}  // namespace engine
