#pragma once

#include <memory>

#include "engine/platform/AdDislikeListener.h"
#include "engine/platform/AdDownloadListener.h"
#include "engine/platform/AdSlot.h"
#include "engine/platform/Advert.h"
#include "engine/platform/ExpressAdEventListener.h"
#include "engine/platform/ExpressAdLoadListener.h"
#include "engine/platform/RewardVideoInteractionListener.h"
#include "engine/platform/RewardVideoLoadListener.h"

namespace engine {

// The mobile advertising SDK: reward videos, express banners and express feed adverts. Every
// answer and event reaches its listener on the main thread from the frame loop, never inside the
// call that caused it; the SDK keeps a listener until it has nothing more to report to it.
class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk();

    // The SDK of this run; nullptr when the platform offers none.
    static AdvertisingSdk* Current();
    // An SDK registers itself for its lifetime; Unregister only clears the entry if it is this one.
    static void Register(AdvertisingSdk* sdk);
    static void Unregister(AdvertisingSdk* sdk);

    // Loads (the advert factory).
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener) = 0;
    virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdLoadListener> listener) = 0;
    virtual void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<ExpressAdLoadListener> listener) = 0;

    // Reward videos.
    virtual void SetRewardAdInteractionListener(Advert video,
                                                std::shared_ptr<RewardVideoInteractionListener> listener) = 0;
    // Plays the video full screen above the game; its interaction listener then gets the events.
    virtual void ShowRewardVideoAd(Advert video) = 0;
    // Releases the video. A video already on screen plays to its end and reports its events.
    virtual void DisposeRewardVideoAd(Advert video) = 0;

    // Express adverts (the native advert manager), shown in the game's window.
    virtual void SetDownloadListener(Advert ad, std::shared_ptr<AdDownloadListener> listener) = 0;
    virtual void ShowExpressBannerAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                                     std::shared_ptr<AdDislikeListener> dislike) = 0;
    virtual void ShowExpressFeedAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                                   std::shared_ptr<AdDislikeListener> dislike) = 0;
    // Takes the advert off the screen and releases it.
    virtual void DestroyExpressAd(Advert ad) = 0;
};

}  // namespace engine
