#pragma once

#include <string>

namespace engine {

// Events of a reward video on screen, on the main thread. A watched video reports both
// OnVideoComplete and OnRewardVerify, in either order.
class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;

    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

}  // namespace engine
