/*
 * Takes a component from attachment through Awake, OnEnable, Start and the frame passes to
 * OnDisable, OnDestroy and release, running callbacks through one exception guard. Flags on the
 * component record how far it has come and keep steps from repeating. An entry leaving the
 * creation-order list or a pass list is blanked, not erased, so running loops keep their indexes
 * until Compact closes the gaps. Compact, and Reset which calls it, must therefore stay outside
 * the passes. Destroy only marks and queues; FlushDestroyQueue runs the last callbacks and frees.
 */
#include "engine/core/Lifecycle.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct State {
    std::vector<Component*> components;  // creation order; nullptr where freed
    // Per pass, the components still in it, in creation order; nullptr where one left.
    std::vector<Component*> passes[Lifecycle::PASS_COUNT];
    // Lists with a nullptr in them, so Compact leaves the others alone.
    bool componentsHaveHoles = false;
    bool passHasHoles[Lifecycle::PASS_COUNT] = {};
    std::vector<ObjectId> destroyQueue;
    std::uint64_t nextOrder = 1;
    // The components waiting for Start are rarely startable (most wait on inactive objects):
    // after a pass that left none startable, the list is walked again only once something
    // that could make one startable has happened (a component added or enabled, any change
    // of activation or parent, another frame for one made in the pass's frame).
    bool startsSettled = false;
    std::uint64_t startsEpoch = 0;  // the hierarchy's then
    int startsFrame = 0;
};

State& S() {
    static State state;
    return state;
}

// The dynamic type is read before fn runs, so an exception is reported under the right class even
// if the callback has freed c.
template <class F>
void Call(Component* c, const char* name, F&& fn) {
    Lifecycle::Guard(typeid(*c), name, std::forward<F>(fn));
}

}  // namespace

// The flag goes up before the callback, so a nested activation inside Awake doesn't run it again,
// and an Awake that throws isn't retried.
void Lifecycle::Awaken(Component* c) {
    c->_awoken = true;
    Call(c, "Awake", [c] { c->Awake(); });
}

// MarkPending marks game objects but not their components, so both pending flags are checked.
// Callers ask after Awaken, since Awake may have disabled or destroyed the component.
bool Lifecycle::CanEnable(const Component* c) {
    return c->_enabled && !c->_onEnableCalled && !c->isDestroyPending() && c->gameObject() &&
           !c->gameObject()->isDestroyPending() && c->gameObject()->activeInHierarchy();
}

void Lifecycle::Enable(Component* c) {
    c->_onEnableCalled = true;
    Call(c, "OnEnable", [c] { c->OnEnable(); });
}

void Lifecycle::Disable(Component* c) {
    c->_onEnableCalled = false;
    Call(c, "OnDisable", [c] { c->OnDisable(); });
}

std::string Lifecycle::ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

void Lifecycle::LogException(const std::type_info& type, const char* callback, const char* what) {
    Log::Write("Exception in " + ClassName(type) + "." + callback + ": " + what);
}

const std::vector<Component*>& Lifecycle::components() {
    return S().components;
}

// Joins all the pass lists, since a type without a callback shows it only when the base version
// runs. On an inactive object, Awake and OnEnable wait for ActivateSubtree.
void Lifecycle::OnAttached(Component* c) {
    State& s = S();
    c->_creationOrder = s.nextOrder++;
    c->_createdFrame = Time::frameCount;
    s.startsSettled = false;
    c->_orderSlot = s.components.size();
    s.components.push_back(c);
    for (int p = 0; p < PASS_COUNT; ++p) {
        c->_passSlots[p] = s.passes[p].size();
        s.passes[p].push_back(c);
    }
    GameObject* go = c->gameObject();
    if (go->isDestroyPending() || !go->activeInHierarchy()) return;
    Awaken(c);
    if (CanEnable(c)) Enable(c);
}

void Lifecycle::OnComponentFreed(Component* c) {
    State& s = S();
    if (c->_orderSlot < s.components.size() && s.components[c->_orderSlot] == c) {
        s.components[c->_orderSlot] = nullptr;
        s.componentsHaveHoles = true;
    }
    for (int p = 0; p < PASS_COUNT; ++p) Leave(c, Pass(p));
}

void Lifecycle::Leave(Component* c, Pass pass) {
    State& s = S();
    auto& list = s.passes[pass];
    const std::size_t slot = c->_passSlots[pass];
    // A component that has left keeps its old slot number, and after Compact another may sit
    // there; comparing with c protects that one.
    if (slot < list.size() && list[slot] == c) {
        list[slot] = nullptr;
        s.passHasHoles[pass] = true;
    }
}

// Comes from inside a running pass, so the entry is blanked rather than erased; later passes no
// longer visit the component.
void Lifecycle::OnNoCallback(Component* c, Pass pass) {
    Leave(c, pass);
}

// Goes top down, an object's components before its children, and stops at a child that is itself
// inactive. Awake runs even for a disabled component; OnEnable doesn't. Counts are read again at
// each step because callbacks may add components or children.
void Lifecycle::ActivateSubtree(GameObject* go) {
    if (!go->activeSelf() || go->isDestroyPending()) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->_awoken) Awaken(c);
        if (CanEnable(c)) Enable(c);
    }
    for (int i = 0; i < go->transform()->childCount(); ++i)
        ActivateSubtree(go->transform()->GetChild(i)->gameObject());
}

void Lifecycle::DeactivateSubtree(GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->_onEnableCalled) Disable(c);
    }
    for (int i = 0; i < go->transform()->childCount(); ++i)
        DeactivateSubtree(go->transform()->GetChild(i)->gameObject());
}

// Compares the overall state, so switching an object under an inactive parent runs nothing:
// wasActive and nowActive are both false.
void Lifecycle::OnActivationChanged(GameObject* root, bool wasActive) {
    bool nowActive = root->activeInHierarchy();
    if (nowActive == wasActive || root->isDestroyPending()) return;
    if (nowActive)
        ActivateSubtree(root);
    else
        DeactivateSubtree(root);
}

void Lifecycle::OnEnabledChanged(Component* c) {
    S().startsSettled = false;
    GameObject* go = c->gameObject();
    if (!go || go->isDestroyPending() || !go->activeInHierarchy()) return;
    if (c->_enabled) {
        if (!c->_awoken) Awaken(c);
        if (CanEnable(c)) Enable(c);
    } else if (c->_onEnableCalled) {
        Disable(c);
    }
}

void Lifecycle::MarkPending(GameObject* go) {
    go->_destroyPending = true;
    for (auto& child : go->_children) MarkPending(child.get());
}

// Only the top object's id is queued; its descendants are marked and go with it, so a later
// Destroy on one of those child objects returns at the first check.
void Lifecycle::Destroy(Object* object) {
    if (!object || object->isDestroyPending()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Write("Destroy refused: a Transform goes with its object; destroy the GameObject instead");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkPending(go);
    else
        object->_destroyPending = true;
    S().destroyQueue.push_back(object->id());
}

void Lifecycle::RunDestroyCallbacks(Component* c) {
    if (c->_onEnableCalled) Disable(c);
    // A component that never had Awake gets no OnDestroy. The flag is set first, so destroying it
    // again from within OnDestroy doesn't repeat the call.
    if (c->_awoken && !c->_onDestroyCalled) {
        c->_onDestroyCalled = true;
        Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void Lifecycle::RunDestroyCallbacks(GameObject* go) {
    go->_destroyPending = true;
    // Children first; a callback may add children, so walk by index.
    for (std::size_t i = 0; i < go->_children.size(); ++i) RunDestroyCallbacks(go->_children[i].get());
    for (std::size_t i = 0; i < go->_components.size(); ++i) RunDestroyCallbacks(go->_components[i].get());
}

void Lifecycle::Free(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        auto& list = go->_parent ? go->_parent->_children : go->_scene->_roots;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        if (it == list.end()) return;
        // Ownership moves out first, so the destructor runs when dying leaves scope, after the
        // list is whole again, not in the middle of the erase.
        std::unique_ptr<GameObject> dying = std::move(*it);
        list.erase(it);
        return;
    }
    auto* c = static_cast<Component*>(object);
    auto& list = c->_gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> dying = std::move(*it);
    list.erase(it);
}

// Doesn't return early on a pending object, because FlushDestroyQueue passes in objects that
// Destroy has already marked.
void Lifecycle::DestroyImmediate(Object* object) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Write("Destroy refused: a Transform goes with its object; destroy the GameObject instead");
        return;
    }
    ObjectId id = object->id();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPending(go);
        RunDestroyCallbacks(go);
    } else {
        object->_destroyPending = true;
        RunDestroyCallbacks(static_cast<Component*>(object));
    }
    // A callback may have freed it already.
    if (Object* still = ObjectRegistry::Find(id)) Free(still);
}

void Lifecycle::FlushDestroyQueue() {
    State& s = S();
    // Swapping the queue out lets callbacks queue more destroys without disturbing the batch being
    // walked; the outer loop then takes those in the same flush. Ids already freed resolve to null
    // and are skipped.
    while (!s.destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(s.destroyQueue);
        for (ObjectId id : batch)
            if (Object* object = ObjectRegistry::Find(id)) DestroyImmediate(object);
    }
}

// The length is fixed at the start, so components added by a callback wait for the next pass.
// Access is by index because such an addition may move the vector's storage; an entry freed
// meanwhile reads as null.
template <class F>
void Lifecycle::ForEachStarted(Pass pass, const char* name, F&& fn) {
    auto& list = S().passes[pass];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c && c->_started && c->isActiveAndEnabled()) Call(c, name, [&] { fn(c); });
    }
}

// A component made in frame 5 is passed over by frame 5's pass, which leaves startsSettled false,
// so frame 6 walks again and starts it if it is active and enabled. With nothing added, enabled or
// moved in the hierarchy since, frame 7 returns at once.
void Lifecycle::RunStart() {
    State& s = S();
    if (s.startsSettled && s.startsEpoch == GameObject::_hierarchyEpoch && Time::frameCount >= s.startsFrame)
        return;
    // Taken before the callbacks: what they change is seen by the next pass.
    s.startsSettled = true;
    s.startsEpoch = GameObject::_hierarchyEpoch;
    s.startsFrame = Time::frameCount;
    auto& list = s.passes[PASS_START];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || c->_started) continue;
        if (c->_createdFrame >= Time::frameCount) {
            s.startsSettled = false;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        // Marked and taken off the list before the callback, so Start runs at most once, even if
        // it throws.
        c->_started = true;
        list[i] = nullptr;
        s.passHasHoles[PASS_START] = true;
        Call(c, "Start", [c] { c->Start(); });
    }
}

void Lifecycle::RunFixedUpdate() {
    ForEachStarted(PASS_FIXED_UPDATE, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    ForEachStarted(PASS_UPDATE, "Update", [](Component* c) { c->Update(); });
}

void Lifecycle::RunLateUpdate() {
    ForEachStarted(PASS_LATE_UPDATE, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

// Uses the full creation-order list, as this callback has no pass list, and requires Awake but not
// Start.
void Lifecycle::SendPause(bool paused) {
    auto& list = S().components;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c && c->_awoken && c->isActiveAndEnabled())
            Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Lifecycle::SendQuit() {
    auto& list = S().components;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c && c->_awoken && c->isActiveAndEnabled())
            Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

// Slides live entries down in order and updates their stored slots: [A, null, B] becomes [A, B],
// and B's slot goes from 2 to 1. During a pass this would shift entries under the loop and leave
// its fixed length past the end.
void Lifecycle::Compact() {
    State& s = S();
    std::size_t out = 0;
    if (s.componentsHaveHoles) {
        for (std::size_t i = 0; i < s.components.size(); ++i)
            if (Component* c = s.components[i]) {
                c->_orderSlot = out;
                s.components[out++] = c;
            }
        s.components.resize(out);
        s.componentsHaveHoles = false;
    }
    for (int p = 0; p < PASS_COUNT; ++p) {
        if (!s.passHasHoles[p]) continue;
        s.passHasHoles[p] = false;
        auto& list = s.passes[p];
        out = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i]) {
                c->_passSlots[p] = out;
                list[out++] = c;
            }
        list.resize(out);
    }
}

void Lifecycle::Reset() {
    State& s = S();
    s.destroyQueue.clear();
    s.startsSettled = false;
    Compact();
}

}  // namespace engine
