#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// One charge display of the HUD: the coloured count and, while not full, the time left until
// the next charge (m:ss), rewritten once a second on the shared clock. With no charge left the
// button's look turns grey; it still takes taps, which offer the refill.
class UIChargeShow : public engine::Component {
public:
    static constexpr float _CHECK_ONLINE_INTERVAL = 1.0f;

    engine::Ref<engine::Text> textDesc;
    // Greyed while no charge is left (the button's face, icon and label).
    std::vector<engine::Ref<engine::Graphic>> emptyLook;

    void Update() override;
    void RefreshUI();
    bool isEmpty() const { return _isEmpty; }

    // "<color=#815d42>(3/5)</color> 0:42": the count, then the time to the next charge unless full
    // (never below 0:00).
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
    void SetEmpty(bool empty);

    float _lastOnlineTime = -1.0f;
    bool _isEmpty = false;
    // The template's colours of emptyLook, taken when first greyed.
    std::vector<engine::Color> _fullColors;
};
