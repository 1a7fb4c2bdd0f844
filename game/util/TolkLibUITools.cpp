/*
 * Creates, finds and places interface objects, holding no state of its own. MoveToPath builds on
 * the other helpers: it descends through FindDirectChild and fills gaps with CreateChild. The
 * rectangle helpers work in local coordinates, of the rectangle itself for screen points and of
 * its parent for clamping.
 */
#include "game/util/TolkLibUITools.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace TolkLib::UI {

engine::GameObject* TolkLibUITools::CreateChild(engine::GameObject* parent, std::string name) {
    engine::GameObject* child = engine::GameObject::Create(std::move(name), parent);
    engine::Transform* t = child->transform();
    t->localPosition = {};
    t->localEulerAngles = {};
    t->localScale = {1.0f, 1.0f, 1.0f};
    return child;
}

engine::GameObject* TolkLibUITools::Instantiate(const std::shared_ptr<engine::Prefab>& prefab,
                                                engine::GameObject* parent) {
    if (!prefab) return nullptr;
    engine::GameObject* go = prefab->Instantiate(parent);
    // Gives the copy the template's name, so that FindDirectChild and MoveToPath can find it by
    // that name.
    if (go) go->name = prefab->name;
    return go;
}

// Among children of the same name the first in child order wins.
engine::GameObject* TolkLibUITools::FindDirectChild(const engine::GameObject* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (child->name == name) return child;
    }
    return nullptr;
}

engine::Vec2 TolkLibUITools::ScreenPointToLocalPoint(const engine::RectTransform* rect,
                                                     engine::Vec2 screenPoint) {
    // World units of a canvas are screen pixels.
    const engine::Vec3 local = rect->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {local.x, local.y};
}

void TolkLibUITools::ClampInParent(engine::RectTransform* rect) {
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (parent == nullptr) return;
    const engine::Rect bounds = parent->rect();
    const engine::Rect own = rect->rect();
    const engine::Vec3 at = rect->localPosition;
    const engine::Vec3 scale = rect->localScale;
    // Offset that brings min..max into lo..hi. For 90..120 in 0..100 it is max(-20, -90) = -20,
    // giving 70..100. For the oversized 10..160 it is max(-60, -10) = -10, which stops at the low
    // edge.
    auto shift = [](float min, float max, float lo, float hi) {
        if (min < lo) return lo - min;
        if (max > hi) return std::max(hi - max, lo - min);
        return 0.0f;
    };
    // Scaling the own edges and adding the position expresses them in the parent's space; rotation
    // does not enter into it.
    const float dx =
        shift(at.x + own.xMin() * scale.x, at.x + own.xMax() * scale.x, bounds.xMin(), bounds.xMax());
    const float dy =
        shift(at.y + own.yMin() * scale.y, at.y + own.yMax() * scale.y, bounds.yMin(), bounds.yMax());
    rect->localPosition = {at.x + dx, at.y + dy, at.z};
}

engine::GameObject* TolkLibUITools::MoveToPath(engine::GameObject* root, std::string_view path,
                                               engine::GameObject* obj) {
    engine::GameObject* current = root;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(start, end - start);
        // Empty segments are skipped, so "/a//b/" leads to the same object as "a/b".
        if (!name.empty()) {
            engine::GameObject* next = FindDirectChild(current, name);
            current = next ? next : CreateChild(current, std::string(name));
        }
        start = end + 1;
    }
    // With an empty path the loop never runs, and obj goes directly under root.
    if (obj != nullptr && current != nullptr) obj->transform()->SetParent(current->transform(), false);
    return current;
}

}  // namespace TolkLib::UI
