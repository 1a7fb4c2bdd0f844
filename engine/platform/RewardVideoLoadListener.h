#pragma once

#include <string>

#include "engine/platform/Advert.h"

namespace engine {

// Answers to one reward-video load, on the main thread: exactly one of OnError and
// OnRewardVideoAdLoad; OnRewardVideoCached and OnRewardVideoExpressAdLoad may follow a load.
class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;

    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(Advert video) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoExpressAdLoad(Advert video) = 0;
};

}  // namespace engine
