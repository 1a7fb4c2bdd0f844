/*
 * Brings the advert actually held in line with the wish in _needShow. Callers change the wish, and
 * Update starts a load, shows the loaded advert or closes it, using the subclass's LoadAd and
 * ShowAd. Load answers come back through OnExpressAdLoad or OnLoadADFail, and _isLoading keeps
 * Update from starting a second load in between.
 */
#include "game/ads/ExpressADProxy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/framework/TimeUtil.h"

void ExpressADProxy::SetCloseDirty() {
    _needShow = false;
    CloseAD();
}

void ExpressADProxy::CloseAD() {
    _isShowing = false;
    // With no advert held, _isLoading is left alone, since a load may still be waiting for its
    // answer.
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
    // Strictly greater: after a check at 5.0 a call at 6.0 still returns, and one at 6.1 goes on.
    if (!(now - _lastCheckTime > _CHECK_INTERVAL)) return;
    _lastCheckTime = now;
    if (_isLoading && _expressAd) _isLoading = false;
    if (_needShow) {
        if (!_isLoading && !_expressAd) {
            // Set before LoadAd, because a load without an SDK fails inside the call and clears
            // the flag again; set afterwards, it would stay true and block the retry.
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

bool ExpressADProxy::CanLoad() const {
    if (!_expressAd) return true;
    engine::Log::Write("AD already loaded!");
    return false;
}

engine::AdSlot ExpressADProxy::MakeSlot(float viewWidth, float viewHeight, int imageWidth,
                                        int imageHeight) const {
    engine::AdSlot slot;
    slot.codeId = _adUnitId;
    slot.expressViewWidth = viewWidth;
    slot.expressViewHeight = viewHeight;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = imageWidth;
    slot.imageAcceptedHeight = imageHeight;
    slot.adCount = 1;
    slot.orientation = engine::AdSlot::Orientation::Horizontal;
    return slot;
}

engine::AdvertisingSdk* ExpressADProxy::LoadingSdk() {
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) OnLoadADFail();
    return sdk;
}

engine::AdvertisingSdk* ExpressADProxy::ShowingSdk() {
    // Set before either check, so Update does not call ShowAd again at every interval; CloseAD
    // resets it.
    _isShowing = true;
    if (!_expressAd) {
        engine::Log::Write("Load AD first!");
        return nullptr;
    }
    engine::Log::Write(std::string("Show AD! _needShow ") + (_needShow ? "True" : "False"));
    _alreadyShow = true;
    return Sdk();
}
