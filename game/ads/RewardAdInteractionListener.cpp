/*
 * Forwards the events of one shown reward video to the proxy, each tagged with the unit id
 * captured at construction. Every handler logs first and then, except for the bar click, resolves
 * the stored reference through Live, so an event that finds no live proxy leaves just its log
 * line.
 */
#include "game/ads/RewardAdInteractionListener.h"

#include "engine/core/Log.h"
#include "game/ads/RewardADProxy.h"
#include "game/framework/LiveComponent.h"

namespace {

// Null unless IsLiveComponent accepts the referenced proxy, so a single null test is enough for
// the callers.
RewardADProxy* Live(const engine::Ref<RewardADProxy>& ref) {
    RewardADProxy* proxy = ref.get();
    return IsLiveComponent(proxy) ? proxy : nullptr;
}

}  // namespace

RewardAdInteractionListener::RewardAdInteractionListener(RewardADProxy* proxy, std::string unitId)
    : _proxy(proxy), _unitId(std::move(unitId)) {}

void RewardAdInteractionListener::OnAdShow() {
    engine::Log::Write("rewardVideoAd show");
    if (RewardADProxy* proxy = Live(_proxy)) proxy->OnAdsDidStart(_unitId);
}

void RewardAdInteractionListener::OnAdVideoBarClick() {
    engine::Log::Write("rewardVideoAd bar click");
}

void RewardAdInteractionListener::OnAdClose() {
    engine::Log::Write("rewardVideoAd close");
    if (RewardADProxy* proxy = Live(_proxy)) proxy->OnVideoClosed(_unitId);
}

// Playing to the end does not pay by itself: it is reported as Skipped, and Finished comes solely
// from OnRewardVerify with a true verdict.
void RewardAdInteractionListener::OnVideoComplete() {
    engine::Log::Write("rewardVideoAd complete");
    if (RewardADProxy* proxy = Live(_proxy)) proxy->OnAdsDidFinish(_unitId, ShowResult::Skipped);
}

void RewardAdInteractionListener::OnVideoError() {
    engine::Log::Write("rewardVideoAd error");
    if (RewardADProxy* proxy = Live(_proxy)) proxy->OnAdsDidFinish(_unitId, ShowResult::Failed);
}

void RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                 const std::string& rewardName) {
    engine::Log::Write(std::string("verify:") + (rewardVerify ? "True" : "False") +
                       " amount:" + std::to_string(rewardAmount) + " name:" + rewardName);
    if (RewardADProxy* proxy = Live(_proxy))
        proxy->OnAdsDidFinish(_unitId, rewardVerify ? ShowResult::Finished : ShowResult::Skipped);
}
