#include "game/level/UIChargeShow.h"

#include <algorithm>

#include "game/framework/TimeUtil.h"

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
}

std::string UIChargeShow::Describe(int point, int maxPoint, std::int64_t lastTime, std::int64_t recoverTime,
                                   std::int64_t now) {
    std::string suffix;
    if (point < maxPoint)
        suffix = std::to_string(std::max<std::int64_t>(0, lastTime + recoverTime - now)) + "s";
    return "<color=#815d42>(" + std::to_string(point) + "/" + std::to_string(maxPoint) + ")</color>" + suffix;
}
