#include "game/ads/BannerADProxy.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/ads/ExpressAdDislikeCallback.h"
#include "game/ads/ExpressAdInteractionListener.h"
#include "game/ads/ExpressAdListener.h"

void BannerADProxy::SetPlayDirty(int pos) {
    engine::Log::Write("SetPlayerAD");
    _curPos = pos;
    _needShow = true;
}

void BannerADProxy::LoadBannerAd() {
    if (_expressAd) {
        engine::Log::Write("AD already loaded!");
        return;
    }
    engine::Log::Write("Load AD!");
    engine::AdSlot slot;
    slot.codeId = _adUnitId;
    slot.expressViewWidth = 640.0f;
    slot.expressViewHeight = 100.0f;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = 1920;
    slot.imageAcceptedHeight = 1080;
    slot.adCount = 1;
    slot.orientation = engine::AdSlot::Orientation::Horizontal;
    _alreadyShow = true;
    _isLoading = true;
    engine::Log::Write(std::string("Set already : ") + (_alreadyShow ? "True" : "False"));
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) {
        OnLoadADFail();
        return;
    }
    sdk->LoadExpressBannerAd(slot, std::make_shared<ExpressAdListener>(this));
}

void BannerADProxy::ShowBannerAd() {
    _isShowing = true;
    if (!_expressAd) {
        engine::Log::Write("Load AD first!");
        return;
    }
    engine::Log::Write(std::string("Show AD! _needShow ") + (_needShow ? "True" : "False"));
    _alreadyShow = true;
    if (engine::AdvertisingSdk* sdk = Sdk())
        sdk->ShowExpressBannerAd(_expressAd, std::make_shared<ExpressAdInteractionListener>(),
                                 std::make_shared<ExpressAdDislikeCallback>(this));
}
