#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/AdvertisingSdk.h"

namespace engine {

// Stands in for the mobile advertising SDK on desktop and in tests. Register it as an engine
// system (ORDER_OVERLAY, so its adverts draw over everything); it registers itself as the current
// SDK. Loads are answered loadSeconds after they were asked for; a reward video covers the screen
// for videoSeconds with a progress bar; a banner is a strip along the bottom edge and a feed advert
// a card above it. Answers and events are delivered from AfterUpdate, never inside the call that
// caused them. The behaviour comes from the environment variable PINBOARD_ADVERTS at construction
// (tools, scripted runs) and SetBehaviour (tests).
class SimulatedAdvertisingSdk final : public EngineSystem, public AdvertisingSdk {
public:
    enum class Behaviour {
        Fill,         // every load succeeds; a video is watched to its end and its reward verified
        LoadError,    // every load fails with LOAD_ERROR_CODE
        NoAnswer,     // loads are never answered
        ShowError,    // loads succeed; a video fails while playing, an express advert fails to render
        NotVerified,  // like Fill, but the reward of a watched video is not verified
        ClosedEarly,  // like Fill, but the player closes a video halfway, with no other event
    };

    static constexpr const char* BEHAVIOUR_VARIABLE = "PINBOARD_ADVERTS";
    static constexpr int LOAD_ERROR_CODE = 20001;
    static constexpr const char* LOAD_ERROR_MESSAGE = "no advert to fill the slot";
    static constexpr int RENDER_ERROR_CODE = 107;
    static constexpr const char* RENDER_ERROR_MESSAGE = "advert view failed to render";

    SimulatedAdvertisingSdk();
    ~SimulatedAdvertisingSdk() override;

    // "fill", "load-error", "no-answer", "show-error", "not-verified", "closed-early".
    static std::optional<Behaviour> ParseBehaviour(std::string_view name);

    Behaviour behaviour() const { return _behaviour; }
    // Applies to loads and shows asked for from now on.
    void SetBehaviour(Behaviour behaviour) { _behaviour = behaviour; }

    float loadSeconds = 0.5f;
    float videoSeconds = 3.0f;

    // Every slot a load was asked for, oldest first.
    const std::vector<AdSlot>& loads() const { return _loads; }
    // Adverts loaded and neither disposed of nor destroyed.
    int liveAdverts() const { return int(_adverts.size()); }
    bool isVideoShowing() const { return bool(_video); }
    int expressAdvertsShown() const;
    // The player picks a reason in the dismiss menu of every express advert on screen.
    void SelectDislike(int index, const std::string& reason);

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener) override;
    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdLoadListener> listener) override;
    void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<ExpressAdLoadListener> listener) override;
    void SetRewardAdInteractionListener(Advert video,
                                        std::shared_ptr<RewardVideoInteractionListener> listener) override;
    void ShowRewardVideoAd(Advert video) override;
    void DisposeRewardVideoAd(Advert video) override;
    void SetDownloadListener(Advert ad, std::shared_ptr<AdDownloadListener> listener) override;
    void ShowExpressBannerAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                             std::shared_ptr<AdDislikeListener> dislike) override;
    void ShowExpressFeedAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                           std::shared_ptr<AdDislikeListener> dislike) override;
    void DestroyExpressAd(Advert ad) override;

    void AfterUpdate() override;
    void Render(SDL_Renderer* renderer, int width, int height) override;
    void Shutdown() override;

private:
    enum class Kind { RewardVideo, Banner, Feed };
    enum class Placement { Hidden, Banner, Feed };
    struct Record {
        Kind kind = Kind::RewardVideo;
        AdSlot slot;
        std::shared_ptr<RewardVideoInteractionListener> videoListener;
        std::shared_ptr<AdDislikeListener> dislike;
        Placement placement = Placement::Hidden;
    };
    struct Playing {
        float start = 0.0f;
        float length = 0.0f;
    };
    struct Pending {
        float due;
        std::uint64_t sequence;
        std::function<void()> call;
    };

    Record* Find(Advert ad, bool express);
    Advert NewAdvert(Kind kind, const AdSlot& slot);
    void LoadExpress(Kind kind, const AdSlot& slot, std::shared_ptr<ExpressAdLoadListener> listener);
    void ShowExpress(Advert ad, Placement placement, std::shared_ptr<ExpressAdEventListener> listener,
                     std::shared_ptr<AdDislikeListener> dislike);
    void Post(float delay, std::function<void()> call);

    Behaviour _behaviour = Behaviour::Fill;
    std::vector<AdSlot> _loads;
    std::map<std::uint64_t, Record> _adverts;
    std::uint64_t _lastId = 0;
    std::optional<Playing> _video;
    std::vector<Pending> _pending;
    std::uint64_t _sequence = 0;
};

}  // namespace engine
