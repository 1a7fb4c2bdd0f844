#pragma once

#include <string>

namespace engine {

// What a load asks the advertising SDK for: the placement's code id and what the game accepts.
// Reward videos use the reward and user fields, express adverts the express view size.
struct AdSlot {
    enum class Orientation { Vertical, Horizontal };

    std::string codeId;
    bool supportDeepLink = false;
    int imageAcceptedWidth = 0;
    int imageAcceptedHeight = 0;
    float expressViewWidth = 0.0f;
    float expressViewHeight = 0.0f;  // 0: the advert's own height
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
    std::string mediaExtra;
    Orientation orientation = Orientation::Vertical;
    int adCount = 1;
};

}  // namespace engine
