#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// One charge display of the HUD: the coloured count and, while not full, the seconds left until
// the next charge, rewritten once a second on the shared clock.
class UIChargeShow : public engine::Component {
public:
    static constexpr float _CHECK_ONLINE_INTERVAL = 1.0f;

    engine::Ref<engine::Text> textDesc;

    void Update() override;
    void RefreshUI();

    // "<color=#815d42>(3/5)</color>42s": the count, then the time to the next charge unless full
    // (never below 0s).
    static std::string Describe(int point, int maxPoint, std::int64_t lastTime, std::int64_t recoverTime,
                                std::int64_t now);

protected:
    struct Charge {
        int point = 0;
        int maxPoint = 0;
        std::int64_t lastTime = 0;
        std::int64_t recoverTime = 0;
    };
    virtual Charge ReadCharge() const = 0;

private:
    float _lastOnlineTime = -1.0f;
};
