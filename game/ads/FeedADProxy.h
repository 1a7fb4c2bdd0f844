#pragma once

#include <string>
#include <string_view>

#include "game/ads/ExpressADProxy.h"

// Keeps an express feed advert on screen while a caller wants it. Lives on "ADFeedProxy" under
// the manager.
class FeedADProxy : public ExpressADProxy {
public:
    static constexpr std::string_view AD_UNIT_ID = PINBOARD_AD_FEED_UNIT_ID;

    FeedADProxy() { _adUnitId = AD_UNIT_ID; }

    void SetPlayDirty();
    void SetAdUnitId(const std::string& unitId) { _adUnitId = unitId; }
    void LoadFeedAd();
    void ShowFeedAd();

protected:
    void LoadAd() override { LoadFeedAd(); }
    void ShowAd() override { ShowFeedAd(); }
};
