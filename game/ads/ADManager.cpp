/*
 * Holds at most one open reward-video request, made of a reward action, a failure action and a
 * placement, and drives it through a proxy component. PlayAD stores the request and marks the
 * proxy; the proxy answers through the callbacks set in CreateRewardAD, which lead to
 * FinishPlayAD, SkipPlayAD or FailToPlayAD. Banner and feed calls only pass wishes to their own
 * proxies, created on first use. Init has to run before PlayAD, which otherwise shows an alert and
 * stores nothing.
 */
#include "game/ads/ADManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingSdk.h"
#include "game/ads/BannerADProxy.h"
#include "game/ads/FeedADProxy.h"
#include "game/ads/RewardADProxy.h"
#include "game/config/LocalizationConfig.h"
#include "game/save/PlayerUtils.h"
#include "game/ui/CommonUI.h"

namespace {

std::string Localised(std::string_view text) {
    return LocalizationConfig::Instance().GetStringWithSelf(std::string(text));
}

// Returns the proxy that ref already gives, or creates a child object with the component and
// remembers it in ref. The result is null when there is neither a proxy nor a parent, so callers
// test it.
template <class T>
T* ProxyOn(engine::GameObject* parent, const char* name, engine::Ref<T>& ref) {
    if (T* proxy = ref.get()) return proxy;
    if (!parent) return nullptr;
    T* proxy = engine::GameObject::Create(name, parent)->AddComponent<T>();
    ref = engine::Ref<T>(proxy);
    return proxy;
}

}  // namespace

void ADManager::Init() {
    isInited = true;
    engine::Log::Write("ADManager init!");
    CreateRewardAD();
    PlayerUtils::refillAdvertHandler = OfferRefill;
}

void ADManager::OfferRefill(const std::string& text, const std::string& placement, Action onReward) {
    // Without an advertising SDK no video could ever pay for the refill.
    if (!engine::AdvertisingSdk::Current()) {
        engine::Log::Write("refill advert not available : " + placement);
        return;
    }
    // Untitled, screen mask on, no cancel action.
    CommonUI::ShowADConfirm(
        "", text, true,
        [placement, onReward = std::move(onReward)] { ADManager::Instance()->PlayAD(onReward, placement); },
        nullptr);
}

void ADManager::CreateRewardAD() {
    engine::Log::Write("Create new AD!");
    if (_proxy) return;
    RewardADProxy* proxy = ProxyOn(gameObject(), "ADProxy", _proxy);
    if (!proxy) return;
    // The callbacks hold a Ref and ask it for the manager on each call, instead of keeping a bare
    // this that could dangle.
    const engine::Ref<ADManager> self(this);
    proxy->OnPlayADEnd = [self] {
        if (ADManager* manager = self.get()) manager->FinishPlayAD();
    };
    proxy->OnPlayClosed = [self] {
        if (ADManager* manager = self.get()) manager->CreateRewardAD();
    };
    proxy->OnPlayFailed = [self](const std::string& reason) {
        if (ADManager* manager = self.get()) manager->FailToPlayAD(reason);
    };
    proxy->OnPlayUnpaid = [self] {
        if (ADManager* manager = self.get()) manager->SkipPlayAD();
    };
}

void ADManager::PlayAD(Action callback, const std::string& placement, Action failCallback) {
    if (!isInited) {
        CommonUI::ShowAlert("", Localised(NOT_INITED_TEXT), nullptr);
        return;
    }
    // Stored before the proxy is marked: without an SDK the load can fail inside SetPlayADDirty,
    // and FailToPlayAD is then reached before that call returns.
    _singleAction = std::move(callback);
    _singleFailAction = std::move(failCallback);
    _ADReason = placement;
    if (RewardADProxy* proxy = _proxy.get()) proxy->SetPlayADDirty();
}

void ADManager::FinishPlayAD() {
    if (!_singleAction) return;
    // Cleared before it runs, so a reward that asks for another video keeps that request.
    Action reward = std::move(_singleAction);
    // Drops the failure action too, so a paid request cannot also run as failed.
    ClearRequest();
    reward();
}

void ADManager::SkipPlayAD() {
    Action fail = std::move(_singleFailAction);
    ClearRequest();
    if (fail) fail();
}

// The request stays stored while the player decides. A retry marks the proxy again and reuses the
// same actions; a refusal moves the failure action out, clears the request and then runs it.
void ADManager::FailToPlayAD(const std::string& reason) {
    engine::Log::Write("Play failed : " + reason);
    const engine::Ref<ADManager> self(this);
    CommonUI::ShowConfirm(
        "", Localised(RETRY_TEXT), true,
        [self] {
            if (ADManager* manager = self.get())
                if (RewardADProxy* proxy = manager->_proxy.get()) proxy->SetPlayADDirty();
        },
        [self] {
            ADManager* manager = self.get();
            if (!manager) return;
            Action fail = std::move(manager->_singleFailAction);
            manager->ClearRequest();
            if (fail) fail();
        },
        Localised(RETRY_LABEL), Localised(CANCEL_LABEL));
}

void ADManager::ClearRequest() {
    _singleAction = nullptr;
    _singleFailAction = nullptr;
    _ADReason.clear();
}

RewardADProxy* ADManager::proxy() const {
    return _proxy.get();
}

void ADManager::ShowBanner(int pos) {
    if (BannerADProxy* banner = GetBannerProxy()) banner->SetPlayDirty(pos);
}

// Uses the creating getter as well, so hiding a banner that was never shown first makes its proxy.
void ADManager::HideBanner() {
    if (BannerADProxy* banner = GetBannerProxy()) banner->SetCloseDirty();
}

void ADManager::HideInterstitial() {
    if (FeedADProxy* feed = GetInterstitialProxy()) feed->SetCloseDirty();
}

BannerADProxy* ADManager::GetBannerProxy() {
    return ProxyOn(gameObject(), "ADBannerProxy", _bannerProxy);
}

FeedADProxy* ADManager::GetInterstitialProxy() {
    return ProxyOn(gameObject(), "ADFeedProxy", _feedProxy);
}
