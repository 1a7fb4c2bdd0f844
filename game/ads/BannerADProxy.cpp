/*
 * Supplies the banner's load and show steps for the checks in ExpressADProxy::Update. SetPlayDirty
 * only records the wish and the position; the base then calls LoadBannerAd, the listener hands the
 * advert back, and a check that finds it calls ShowBannerAd.
 */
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
    if (!CanLoad()) return;
    engine::Log::Write("Load AD!");
    const engine::AdSlot slot = MakeSlot(640.0f, 100.0f, 1920, 1080);
    // Holds until an advert arrives, when OnExpressAdLoad sets it back to false.
    _alreadyShow = true;
    _isLoading = true;
    engine::Log::Write(std::string("Set already : ") + (_alreadyShow ? "True" : "False"));
    if (engine::AdvertisingSdk* sdk = LoadingSdk())
        sdk->LoadExpressBannerAd(slot, std::make_shared<ExpressAdListener>(this));
}

void BannerADProxy::ShowBannerAd() {
    if (engine::AdvertisingSdk* sdk = ShowingSdk())
        sdk->ShowExpressBannerAd(_expressAd, std::make_shared<ExpressAdInteractionListener>(),
                                 std::make_shared<ExpressAdDislikeCallback>(this));
}
