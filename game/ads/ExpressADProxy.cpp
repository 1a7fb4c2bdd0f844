#include "game/ads/ExpressADProxy.h"

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/framework/TimeUtil.h"

void ExpressADProxy::SetCloseDirty() {
    _needShow = false;
    CloseAD();
}

void ExpressADProxy::CloseAD() {
    _isShowing = false;
    if (!_expressAd) return;
    if (_isLoading) _isLoading = false;
    if (!_alreadyShow) return;
    DestroyAdvert();
    engine::Log::Write("Close AD");
}

void ExpressADProxy::OnLoadADFail() {
    _isLoading = false;
}

void ExpressADProxy::OnExpressAdLoad(const std::vector<engine::Advert>& ads) {
    if (ads.empty()) return;
    _alreadyShow = false;
    _expressAd = ads.front();
}

void ExpressADProxy::Update() {
    const float now = TimeUtil::shareRealTimeSincePlay;
    if (!(now - _lastCheckTime > _CHECK_INTERVAL)) return;
    _lastCheckTime = now;
    if (_isLoading && _expressAd) _isLoading = false;
    if (_needShow) {
        if (!_isLoading && !_expressAd) {
            _isLoading = true;
            LoadAd();
        }
        if (!_isShowing && _expressAd) ShowAd();
    } else if (_expressAd) {
        CloseAD();
    }
}

void ExpressADProxy::OnDestroy() {
    // The advert goes with its proxy, shown or not.
    if (_expressAd) DestroyAdvert();
}

void ExpressADProxy::DestroyAdvert() {
    if (engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current()) sdk->DestroyExpressAd(_expressAd);
    _expressAd = {};
}

engine::AdvertisingSdk* ExpressADProxy::Sdk() {
    engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current();
    if (!sdk) engine::Log::Write("No advertising SDK");
    return sdk;
}
