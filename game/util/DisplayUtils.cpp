/*
 * Gathers stateless display helpers: finding and wiring named children, sampling a curve, aligning
 * an image's pivot and formatting large numbers. AddClickEvent builds on GetChildByName, and
 * GetBezierList on CalculateCubicBezierPoint. The widget helpers return without effect when an
 * object or component they need is missing.
 */
#include "game/util/DisplayUtils.h"

#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/GameObjectUtil.h"

namespace TolkLib::Utils {

engine::GameObject* DisplayUtils::GetChildByName(const engine::GameObject* parent, std::string_view name) {
    return GameObjectUtil::FindChild(parent, name);
}

// Evaluates a quadratic curve: p0 and p2 are its ends and p1 the single control point. The weights
// sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
engine::Vec3 DisplayUtils::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                     engine::Vec3 p2) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

std::vector<engine::Vec3> DisplayUtils::GetBezierList(int segmentNum, engine::Vec3 startPoint,
                                                      engine::Vec3 controlPoint, engine::Vec3 endPoint) {
    std::vector<engine::Vec3> points;
    if (segmentNum <= 0) return points;
    // t = i / (segmentNum - 1) has no meaning for a single point.
    if (segmentNum == 1) return {startPoint};
    points.reserve(static_cast<size_t>(segmentNum));
    for (int i = 0; i < segmentNum; ++i) {
        // segmentNum counts points, both ends included: 5 gives t = 0, 0.25, 0.5, 0.75 and 1.
        float t = static_cast<float>(i) / static_cast<float>(segmentNum - 1);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

void DisplayUtils::ApplyImagePivotToSprite(engine::Image* image,
                                           const std::shared_ptr<engine::Sprite>& sprite) {
    if (image == nullptr) return;
    // The image's own sprite takes precedence; the argument serves only when the image has none.
    const engine::Sprite* shown = image->sprite ? image->sprite.get() : sprite.get();
    auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
    if (shown == nullptr || rect == nullptr || shown->rect.width <= 0.0f || shown->rect.height <= 0.0f)
        return;
    // Normalised by the sprite's own rectangle: the same as by the image's size at native size,
    // and still right when a canvas unit is not one sprite pixel.
    rect->pivot = engine::Vec2((shown->pivot.x - shown->rect.x) / shown->rect.width,
                               (shown->pivot.y - shown->rect.y) / shown->rect.height);
}

// Returns false when the child is missing or has no Button. Each successful call adds a listener,
// so wiring the same button twice runs both actions on a click.
bool DisplayUtils::AddClickEvent(const engine::GameObject* parent, std::string_view buttonName,
                                 std::function<void()> action) {
    engine::GameObject* child = GetChildByName(parent, buttonName);
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return false;
    button->onClick.AddListener(std::move(action));
    return true;
}

void DisplayUtils::SetButtonText(const engine::Button* button, const std::string& text) {
    if (button == nullptr) return;
    engine::Transform* label = button->transform()->Find("Text");
    if (auto* widget = label ? label->GetComponent<engine::Text>() : nullptr) widget->text = text;
}

std::string DisplayUtils::ToSIPrefix(double value, const std::string& unit) {
    static const char* const SUFFIXES[] = {"", "K", "M", "G", "T", "P", "E", "Z", "Y", "B", "aa", "bb", "cc"};
    constexpr int LAST = static_cast<int>(std::size(SUFFIXES)) - 1;
    int degree = 0;
    double scaled = value;
    // Infinities and NaN keep degree 0; an infinity would otherwise pass every division and end up
    // with the last suffix.
    if (std::isfinite(value)) {
        // 1234567 becomes 1234.567, then 1.234567 at degree 2, and prints as 1.2M before the unit.
        // Division stops at the last suffix, so the number in front of that one can reach 1000 or
        // more. The sign survives, because only the comparison uses the absolute value.
        while (degree < LAST && std::fabs(scaled) >= 1000.0) {
            scaled /= 1000.0;
            ++degree;
        }
        // 999.96 would print as "1000.0": show it as the next power instead.
        if (degree < LAST && std::fabs(scaled) >= 999.95) {
            scaled /= 1000.0;
            ++degree;
        }
    }
    return engine::FixedText(scaled, 1) + SUFFIXES[degree] + unit;
}

}  // namespace TolkLib::Utils
