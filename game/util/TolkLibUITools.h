#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/RectTransform.h"

namespace TolkLib::UI {

// Scene-object helpers for building interfaces.
class TolkLibUITools {
public:
    // A new child of parent with identity placement.
    static engine::GameObject* CreateChild(engine::GameObject* parent, std::string name);
    // The template built under parent, named as the template.
    static engine::GameObject* Instantiate(const std::shared_ptr<engine::Prefab>& prefab,
                                           engine::GameObject* parent);
    // Finds or creates the nested objects of path ("a/b/c") below root and moves obj into the
    // last, keeping its local placement. Returns that last object.
    static engine::GameObject* MoveToPath(engine::GameObject* root, std::string_view path,
                                          engine::GameObject* obj);
    // The direct child with that name, inactive ones included.
    static engine::GameObject* FindDirectChild(const engine::GameObject* parent, std::string_view name);
    // A screen point (pixels, origin bottom-left) in rect's local space, relative to its pivot.
    static engine::Vec2 ScreenPointToLocalPoint(const engine::RectTransform* rect, engine::Vec2 screenPoint);
    // Moves rect the least distance that puts it inside its parent's rectangle (left and bottom
    // edges win when it is larger). Does nothing below a parent without a rectangle.
    static void ClampInParent(engine::RectTransform* rect);
};

}  // namespace TolkLib::UI
