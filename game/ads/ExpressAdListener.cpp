/*
 * Carries a load's answer back to the proxy that asked for it, checking first that the proxy is
 * still live, since the answer may come after it was destroyed. Adverts left without a proxy are
 * destroyed here.
 */
#include "game/ads/ExpressAdListener.h"

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/ads/ExpressADProxy.h"
#include "game/framework/LiveComponent.h"

void ExpressAdListener::OnError(int code, const std::string& message) {
    engine::Log::Write("errorcode [" + std::to_string(code) + "]: " + message);
    if (ExpressADProxy* proxy = _proxy.get(); IsLiveComponent(proxy)) proxy->OnLoadADFail();
}

void ExpressAdListener::OnExpressAdLoad(const std::vector<engine::Advert>& ads) {
    engine::Log::Write("OnExpressAdLoad");
    if (ExpressADProxy* proxy = _proxy.get(); IsLiveComponent(proxy)) {
        proxy->OnExpressAdLoad(ads);
        return;
    }
    // The proxy is gone: nobody would ever destroy these.
    if (engine::AdvertisingSdk* sdk = engine::AdvertisingSdk::Current())
        for (engine::Advert ad : ads) sdk->DestroyExpressAd(ad);
}
