/*
 * Supplies the feed advert's load and show steps, which ExpressADProxy::Update calls while the
 * advert is wanted; SetPlayDirty only records that wish.
 */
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
    if (!CanLoad()) return;
    const engine::AdSlot slot = MakeSlot(350.0f, 0.0f, 1080, 1920);
    // _isLoading is not set here; Update has already set it before calling LoadAd.
    _alreadyShow = true;
    if (engine::AdvertisingSdk* sdk = LoadingSdk())
        sdk->LoadNativeExpressAd(slot, std::make_shared<ExpressAdListener>(this));
}

void FeedADProxy::ShowFeedAd() {
    engine::AdvertisingSdk* sdk = ShowingSdk();
    if (!sdk) return;
    // Attached before the show call, so download events are heard from the start.
    sdk->SetDownloadListener(_expressAd, std::make_shared<AppDownloadListener>());
    sdk->ShowExpressFeedAd(_expressAd, std::make_shared<ExpressAdInteractionListener>(),
                           std::make_shared<ExpressAdDislikeCallback>(this));
}
