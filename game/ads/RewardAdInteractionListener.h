#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/RewardVideoInteractionListener.h"

class RewardADProxy;

// Events of one shown reward video, for the proxy and the unit id current when it was made.
class RewardAdInteractionListener : public engine::RewardVideoInteractionListener {
public:
    RewardAdInteractionListener(RewardADProxy* proxy, std::string unitId);

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;

private:
    engine::Ref<RewardADProxy> _proxy;
    std::string _unitId;
};
