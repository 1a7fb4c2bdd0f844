#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/RewardVideoLoadListener.h"

class RewardADProxy;

// Answers to one reward-video load, for the proxy and the unit id current when it was made.
class RewardVideoAdListener : public engine::RewardVideoLoadListener {
public:
    RewardVideoAdListener(RewardADProxy* proxy, std::string unitId);

    const std::string& unitId() const { return _unitId; }

    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(engine::Advert video) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoExpressAdLoad(engine::Advert video) override;

private:
    engine::Ref<RewardADProxy> _proxy;
    std::string _unitId;
};
