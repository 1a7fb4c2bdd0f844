#include "game/ads/FeedADProxy.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/ads/AppDownloadListener.h"
#include "game/ads/ExpressAdDislikeCallback.h"
#include "game/ads/ExpressAdInteractionListener.h"
#include "game/ads/ExpressAdListener.h"

void FeedADProxy::SetPlayDirty() {
    engine::Log::Write("SetPlayerAD");
    _needShow = true;
}

void FeedADProxy::LoadFeedAd() {
    if (_expressAd) {
        engine::Log::Write("AD already loaded!");
        return;
    }
    engine::AdSlot slot;
    slot.codeId = _adUnitId;
    slot.expressViewWidth = 350.0f;
    slot.expressViewHeight = 0.0f;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = 1080;
    slot.imageAcceptedHeight = 1920;
    slot.orientation = engine::AdSlot::Orientation::Horizontal;
    slot.adCount = 1;
    _alreadyShow = true;
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) {
        OnLoadADFail();
        return;
    }
    sdk->LoadNativeExpressAd(slot, std::make_shared<ExpressAdListener>(this));
}

void FeedADProxy::ShowFeedAd() {
    _isShowing = true;
    if (!_expressAd) {
        engine::Log::Write("Load AD first!");
        return;
    }
    engine::Log::Write(std::string("Show AD! _needShow ") + (_needShow ? "True" : "False"));
    _alreadyShow = true;
    engine::AdvertisingSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->SetDownloadListener(_expressAd, std::make_shared<AppDownloadListener>());
    sdk->ShowExpressFeedAd(_expressAd, std::make_shared<ExpressAdInteractionListener>(),
                           std::make_shared<ExpressAdDislikeCallback>(this));
}
