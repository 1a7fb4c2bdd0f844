/*
 * Passes the outcome of one load to the proxy, provided the proxy is still live when the answer
 * arrives. The listener hands itself over as well, which lets the proxy tell the load it awaits
 * from any other.
 */
#include "game/ads/RewardVideoAdListener.h"

#include "engine/core/Log.h"
#include "game/ads/RewardADProxy.h"
#include "game/framework/LiveComponent.h"

RewardVideoAdListener::RewardVideoAdListener(RewardADProxy* proxy, std::string unitId)
    : _proxy(proxy), _unitId(std::move(unitId)) {}

// The code travels only in the text for the proxy: code 7 with "no video" becomes "errorcode [7]:
// no video", while the log line holds the bare message.
void RewardVideoAdListener::OnError(int code, const std::string& message) {
    engine::Log::Write("OnRewardError: " + message);
    if (RewardADProxy* proxy = _proxy.get(); IsLiveComponent(proxy))
        proxy->OnVideoLoadError(*this, "errorcode [" + std::to_string(code) + "]: " + message);
}

void RewardVideoAdListener::OnRewardVideoAdLoad(engine::Advert video) {
    engine::Log::Write("OnRewardVideoAdLoad");
    if (RewardADProxy* proxy = _proxy.get(); IsLiveComponent(proxy)) proxy->OnVideoLoaded(*this, video);
}

void RewardVideoAdListener::OnRewardVideoCached() {
    engine::Log::Write("OnRewardVideoCached");
}

void RewardVideoAdListener::OnRewardVideoExpressAdLoad(engine::Advert) {}
