#pragma once

#include <string_view>

#include "game/ads/ExpressADProxy.h"

// Keeps an express banner on screen while a caller wants it. Lives on "ADBannerProxy" under the
// manager.
class BannerADProxy : public ExpressADProxy {
public:
    static constexpr std::string_view AD_UNIT_ID = PINBOARD_AD_BANNER_UNIT_ID;

    BannerADProxy() { _adUnitId = AD_UNIT_ID; }

    // pos is kept but not passed on: the SDK places the banner itself.
    void SetPlayDirty(int pos);
    void LoadBannerAd();
    void ShowBannerAd();

    int curPos() const { return _curPos; }

protected:
    void LoadAd() override { LoadBannerAd(); }
    void ShowAd() override { ShowBannerAd(); }

private:
    int _curPos = 0;
};
