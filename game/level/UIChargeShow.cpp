/*
 * Rewrites the charge text about once a second from the values a subclass supplies through
 * ReadCharge, and greys the button when the count reaches zero. RefreshUI does both at once and
 * can be called between ticks. The text is worked out anew each time, so no countdown is stored.
 */
#include "game/level/UIChargeShow.h"

#include <algorithm>

#include "game/framework/TimeUtil.h"

namespace {

// Most of the colour gone and a little see-through: plainly unavailable, still readable.
engine::Color Greyed(engine::Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const engine::Color flat = engine::Color::Lerp(c, {grey, grey, grey, c.a}, 0.9f);
    // Pure red has a grey of 0.3, blends to (0.37, 0.27, 0.27) and ends near (0.33, 0.24, 0.24) at
    // 0.55 alpha.
    return {flat.r * 0.88f, flat.g * 0.88f, flat.b * 0.88f, c.a * 0.55f};
}

}  // namespace

void UIChargeShow::Update() {
    if (!textDesc) return;
    const float now = TimeUtil::shareRealTimeSincePlay;
    if (now - _lastOnlineTime > _CHECK_ONLINE_INTERVAL) {
        _lastOnlineTime = now;
        RefreshUI();
    }
}

void UIChargeShow::RefreshUI() {
    engine::Text* text = textDesc.get();
    if (!text) return;
    const Charge c = ReadCharge();
    text->text = Describe(c.point, c.maxPoint, c.lastTime, c.recoverTime, TimeUtil::GetCurrentSec2019());
    SetEmpty(c.point <= 0);
}

void UIChargeShow::SetEmpty(bool empty) {
    if (empty == _isEmpty) return;
    _isEmpty = empty;
    // Taken once only: reading the colours again later could store greyed ones as the originals. A
    // missing graphic gets white to keep both lists aligned.
    if (_fullColors.empty())
        for (const auto& ref : emptyLook) _fullColors.push_back(ref ? ref->color : engine::Color::white());
    for (std::size_t i = 0; i < emptyLook.size() && i < _fullColors.size(); ++i)
        if (engine::Graphic* g = emptyLook[i].get()) g->color = empty ? Greyed(_fullColors[i]) : _fullColors[i];
}

std::string UIChargeShow::Describe(int point, int maxPoint, std::int64_t lastTime, std::int64_t recoverTime,
                                   std::int64_t now) {
    std::string suffix;
    if (point < maxPoint) {
        // With lastTime 1000, recoverTime 300 and now 1258, 42 seconds are left, giving "0:42".
        const std::int64_t left = std::max<std::int64_t>(0, lastTime + recoverTime - now);
        const std::string seconds = std::to_string(left % 60);
        suffix = " " + std::to_string(left / 60) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
    }
    return "<color=#815d42>(" + std::to_string(point) + "/" + std::to_string(maxPoint) + ")</color>" + suffix;
}
