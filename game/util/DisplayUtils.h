#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace TolkLib::Utils {

// Display helpers shared by the screens and the board.
class DisplayUtils {
public:
    // `name` (or an "a/b" path) below parent; see GameObjectUtil::FindChild for the order.
    static engine::GameObject* GetChildByName(const engine::GameObject* parent, std::string_view name);

    // segmentNum points of the quadratic curve from startPoint to endPoint, evenly spaced in t,
    // the first at startPoint and the last at endPoint. One point is startPoint; none for 0 or less.
    static std::vector<engine::Vec3> GetBezierList(int segmentNum, engine::Vec3 startPoint,
                                                   engine::Vec3 controlPoint, engine::Vec3 endPoint);
    // The quadratic curve (three points) through p0 and p2 with control point p1, at t.
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);

    // Puts the image's pivot on its sprite's pivot (the image's own sprite, else `sprite`).
    static void ApplyImagePivotToSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite);
    // Adds action to the click listeners of the button on the child named buttonName; false when
    // the parent, the child or its button is missing.
    static bool AddClickEvent(const engine::GameObject* parent, std::string_view buttonName,
                              std::function<void()> action);
    // Writes text into the text of the button's child "Text", if there is one.
    static void SetButtonText(const engine::Button* button, const std::string& text);

    // The value shortened by powers of 1000 with one decimal and a suffix ("1.5K", "2.0M", ...),
    // followed by unit.
    static std::string ToSIPrefix(double value, const std::string& unit = "");
};

}  // namespace TolkLib::Utils
