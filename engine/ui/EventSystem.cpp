/*
 * Finds the UI object under each touch and turns touch phases into handler calls on it or its
 * ancestors. For each finger, Process updates the stored PointerEventData, hit tests, sends Exit
 * and Enter, then runs Press on the first frame, Move, and Release on the last. That record
 * carries the press target, drag target and click eligibility from one frame to the next, so these
 * steps depend on their order. Targets come from FindHandler, which climbs the parents, and
 * Execute delivers the event. Scroll and UpdateSelected follow after the touches.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Event = PointerEventHandler::Event;

// Adds hits in hierarchy order, parent before children, which is the drawing order RaycastAll
// reverses. An inactive object, or an enabled mask that does not contain the point, ends the walk
// for its whole subtree.
void CollectHits(GameObject* go, Vec2 point, std::vector<Graphic*>& hits) {
    if (!go->activeSelf()) return;
    if (auto* mask = RectMask2D::Of(*go); mask && mask->enabled()) {
        auto* rt = RectTransform::Cast(go->transform());
        if (rt && !rt->worldRect().Contains(point)) return;
    }
    for (int i = 0; i < go->componentCount(); ++i) {
        auto* g = Graphic::Cast(go->GetComponentAt(i));
        if (g && g->enabled() && !g->isDestroyPending() && g->raycastTarget && g->Raycast(point))
            hits.push_back(g);
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectHits(t->GetChild(i)->gameObject(), point, hits);
}

void Dispatch(PointerEventHandler* h, Event e, PointerEventData& d) {
    switch (e) {
        case Event::Down:
            h->OnPointerDown(d);
            break;
        case Event::Up:
            h->OnPointerUp(d);
            break;
        case Event::Click:
            h->OnPointerClick(d);
            break;
        case Event::Enter:
            h->OnPointerEnter(d);
            break;
        case Event::Exit:
            h->OnPointerExit(d);
            break;
        case Event::InitializePotentialDrag:
            h->OnInitializePotentialDrag(d);
            break;
        case Event::BeginDrag:
            h->OnBeginDrag(d);
            break;
        case Event::Drag:
            h->OnDrag(d);
            break;
        case Event::EndDrag:
            h->OnEndDrag(d);
            break;
        case Event::Scroll:
            h->OnScroll(d);
            break;
        case Event::Select:
            h->OnSelect(d);
            break;
        case Event::Deselect:
            h->OnDeselect(d);
            break;
        case Event::UpdateSelected:
            h->OnUpdateSelected(d);
            break;
    }
}

bool Handles(Component* c, Event e) {
    auto* h = dynamic_cast<PointerEventHandler*>(c);
    // handledEvents is a bit set, so one handler can accept several events.
    return h && c->isActiveAndEnabled() && (h->handledEvents() & e);
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (; go; go = go->parent()) out.push_back(go);
    return out;
}

}  // namespace

EventSystem* EventSystem::current() {
    static EventSystem system;
    return &system;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 point) {
    std::vector<Graphic*> hits;
    const Transform::StillPass still;  // hit tests move nothing
    for (Canvas* canvas : Canvas::rootCanvases()) CollectHits(canvas->gameObject(), point, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 point) {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

GameObject* EventSystem::FindHandler(GameObject* start, Event event) {
    for (GameObject* go = start; go; go = go->parent())
        for (int i = 0; i < go->componentCount(); ++i)
            if (Handles(go->GetComponentAt(i), event)) return go;
    return nullptr;
}

bool EventSystem::Execute(GameObject* target, Event event, PointerEventData& data) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i)
        if (Handles(target->GetComponentAt(i), event)) handlers.emplace_back(target->GetComponentAt(i));
    // The list was copied first because a handler may add, remove or disable components; each is
    // checked again before its turn.
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            Dispatch(dynamic_cast<PointerEventHandler*>(c), event, data);
    return !handlers.empty();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (_selected.get() == selected) return;
    PointerEventData data;
    if (GameObject* old = _selected.get()) {
        // Cleared before Deselect is sent, so a handler that clears the selection again returns at
        // the check above instead of recursing.
        _selected.Reset();
        Execute(old, Event::Deselect, data);
    }
    _selected = selected;
    if (selected) Execute(selected, Event::Select, data);
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* hit) {
    GameObject* old = data.pointerEnter.get();
    if (old == hit) return;
    auto oldChain = Chain(old), newChain = Chain(hit);
    // Exit runs from the innermost object outwards and Enter from the outermost inwards; ancestors
    // common to both chains get neither, so moving between two children does not leave their
    // parent.
    for (GameObject* g : oldChain)
        if (std::find(newChain.begin(), newChain.end(), g) == newChain.end()) Execute(g, Event::Exit, data);
    data.pointerEnter = hit;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            Execute(*it, Event::Enter, data);
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.rawPointerPress = hit;
    // Null when nothing under the press handles Select, so pressing elsewhere clears the
    // selection.
    GameObject* selectable = FindHandler(hit, Event::Select);
    if (selectable != _selected.get()) SetSelectedGameObject(selectable);
    GameObject* press = FindHandler(hit, Event::Down);
    // Lets an object that handles Click but not Down still become the press target, which Release
    // needs to send the click.
    if (!press) press = FindHandler(hit, Event::Click);
    Execute(press, Event::Down, data);
    data.pointerPress = press;
    GameObject* drag = FindHandler(hit, Event::Drag);
    data.pointerDrag = drag;
    Execute(drag, Event::InitializePotentialDrag, data);
}

void EventSystem::Move(PointerEventData& data) {
    float threshold = float(pixelDragThreshold);
    // Compares squares to avoid a root: at threshold 10 a move of (6, 8) gives 100 and already
    // counts. Moving back does not restore the click.
    bool beyond = (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
    if (beyond) data.eligibleForClick = false;
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging && beyond) {
        Execute(drag, Event::BeginDrag, data);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // The drag takes the touch over from a different pressed object, for example a button in a
    // draggable panel. That object gets its Up now, and clearing pointerPress keeps Release from
    // sending it a second Up or a click.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        Execute(press, Event::Up, data);
        data.pointerPress.Reset();
    }
    if (data.delta != Vec2{}) Execute(drag, Event::Drag, data);
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled) {
    GameObject* press = data.pointerPress.get();
    Execute(press, Event::Up, data);
    // The click needs the nearest Click handler under the release point to be the pressed object,
    // so releasing elsewhere gives none.
    if (!canceled && press && data.eligibleForClick && FindHandler(hit, Event::Click) == press)
        Execute(press, Event::Click, data);
    if (data.dragging) Execute(data.pointerDrag.get(), Event::EndDrag, data);
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    data.eligibleForClick = false;
}

void EventSystem::Process() {
    std::vector<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        PointerEventData& data = _pointers[t.fingerId];
        data.pointerId = t.fingerId;
        // Must be computed before position is overwritten; a new touch has no earlier position, so
        // its delta is zero.
        data.delta = t.phase == TouchPhase::Began ? Vec2{} : t.position - data.position;
        data.position = t.position;
        GameObject* hit = RaycastTop(t.position);
        EnterExit(data, hit);
        if (t.phase == TouchPhase::Began) Press(data, hit);
        // Also runs on the last frame, so a final jump past the threshold cancels the click before
        // Release checks it.
        Move(data);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(data, hit, t.phase == TouchPhase::Canceled);
            EnterExit(data, nullptr);
            _pointers.erase(t.fingerId);
        }
    }
    // A pointer that vanished without an end (input reset) is canceled.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // Up and EndDrag still go out so that handlers can end their press or drag; canceled
        // suppresses the click.
        Release(it->second, nullptr, true);
        EnterExit(it->second, nullptr);
        it = _pointers.erase(it);
    }
    Vec2 scroll = Input::mouseScrollDelta();
    if (scroll != Vec2{}) {
        PointerEventData data;
        data.position = Input::mousePosition();
        data.scrollDelta = scroll;
        Execute(FindHandler(RaycastTop(data.position), Event::Scroll), Event::Scroll, data);
    }
    // Read after the touches, so an object selected by a press this frame is updated in the same
    // frame.
    if (GameObject* selected = _selected.get()) {
        PointerEventData data;
        Execute(selected, Event::UpdateSelected, data);
    }
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    if (fingerId < 0) return RaycastTop(Input::mousePosition()) != nullptr;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
    }
    return false;
}

// Forgets pointers and selection without sending Up, EndDrag, Exit or Deselect.
void EventSystem::Reset() {
    _pointers.clear();
    _selected.Reset();
}

}  // namespace engine
