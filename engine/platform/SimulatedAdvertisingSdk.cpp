/*
 * Plays the part of an advert network inside the process: loads, showings and dislikes are
 * answered by callbacks according to one selected behaviour. Requests do not call listeners
 * directly; they Post timed calls, which AfterUpdate delivers once due, so callbacks depend on it
 * being run regularly. A load answer creates a record under a new id, and later calls look that
 * record up through Find. Render draws from the same records and from the video being played, and
 * playback ends through a posted call too.
 */
#include "engine/platform/SimulatedAdvertisingSdk.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct NamedBehaviour {
    std::string_view name;
    SimulatedAdvertisingSdk::Behaviour behaviour;
};

// The names are matched exactly, including case; a behaviour missing here cannot be chosen by
// name.
constexpr NamedBehaviour BEHAVIOURS[] = {
    {"fill", SimulatedAdvertisingSdk::Behaviour::Fill},
    {"load-error", SimulatedAdvertisingSdk::Behaviour::LoadError},
    {"no-answer", SimulatedAdvertisingSdk::Behaviour::NoAnswer},
    {"show-error", SimulatedAdvertisingSdk::Behaviour::ShowError},
    {"not-verified", SimulatedAdvertisingSdk::Behaviour::NotVerified},
    {"closed-early", SimulatedAdvertisingSdk::Behaviour::ClosedEarly},
};

// An environment value echoed in the log cannot break the line or the terminal.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 64));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return out;
}

void FillRect(SDL_Renderer* renderer, float x, float y, float w, float h, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(renderer, &rect);
}

// A "play" sign: a triangle pointing right, centred on (cx, cy).
void PlaySign(SDL_Renderer* renderer, float cx, float cy, float size, SDL_Color color) {
    // With no texture given, the vertex colours alone paint the triangle. At size 100 it reaches
    // from 40 left to 50 right of cx.
    SDL_Vertex v[3] = {{{cx - size * 0.4f, cy - size * 0.5f}, color, {0, 0}},
                       {{cx - size * 0.4f, cy + size * 0.5f}, color, {0, 0}},
                       {{cx + size * 0.5f, cy}, color, {0, 0}}};
    SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
}

const SDL_Color BACKDROP{18, 20, 28, 255};
const SDL_Color CARD{58, 92, 140, 255};
const SDL_Color ACCENT{242, 196, 92, 255};
const SDL_Color TRACK{255, 255, 255, 60};
const SDL_Color EXPRESS{250, 247, 240, 235};
const SDL_Color EXPRESS_EDGE{120, 120, 130, 255};

}  // namespace

SimulatedAdvertisingSdk::SimulatedAdvertisingSdk() {
    // An unset or empty variable leaves the default behaviour without a log line; only a non-empty
    // unknown name is reported.
    if (const char* value = std::getenv(BEHAVIOUR_VARIABLE); value && *value) {
        if (auto parsed = ParseBehaviour(value)) {
            _behaviour = *parsed;
        } else {
            Log::Write(std::string("Unknown advert behaviour ") + Printable(value) + "; every advert fills");
        }
    }
    Register(this);
}

SimulatedAdvertisingSdk::~SimulatedAdvertisingSdk() = default;

std::optional<SimulatedAdvertisingSdk::Behaviour> SimulatedAdvertisingSdk::ParseBehaviour(
    std::string_view name) {
    for (const NamedBehaviour& b : BEHAVIOURS)
        if (b.name == name) return b.behaviour;
    return std::nullopt;
}

int SimulatedAdvertisingSdk::expressAdvertsShown() const {
    return int(std::count_if(_adverts.begin(), _adverts.end(),
                             [](const auto& entry) { return entry.second.placement != Placement::Hidden; }));
}

// Reaches each shown advert that has a dislike listener. The calls are posted because a listener
// may destroy its advert, which would change _adverts during this loop. The captured pointer keeps
// the listener alive until delivery even if the record is gone.
void SimulatedAdvertisingSdk::SelectDislike(int index, const std::string& reason) {
    for (auto& [id, record] : _adverts)
        if (record.placement != Placement::Hidden && record.dislike)
            Post(0.0f, [dislike = record.dislike, index, reason] { dislike->OnSelected(index, reason); });
}

// The id must exist and belong to the expected family: a banner looked up with express false gives
// true != false and is refused like an unknown id. The pointer refers to the stored record, so it
// must not be used after that entry is erased.
SimulatedAdvertisingSdk::Record* SimulatedAdvertisingSdk::Find(Advert ad, bool express) {
    auto found = _adverts.find(ad.id());
    if (found == _adverts.end() || (found->second.kind != Kind::RewardVideo) != express) {
        Log::Write("Simulated adverts: no such advert " + std::to_string(ad.id()));
        return nullptr;
    }
    return &found->second;
}

// Ids keep counting up, even across Shutdown, so an old handle does not come to mean a newer
// advert.
Advert SimulatedAdvertisingSdk::NewAdvert(Kind kind, const AdSlot& slot) {
    Advert ad(++_lastId);
    Record record;
    record.kind = kind;
    record.slot = slot;
    _adverts.emplace(ad.id(), std::move(record));
    return ad;
}

void SimulatedAdvertisingSdk::LoadRewardVideoAd(const AdSlot& slot,
                                                std::shared_ptr<RewardVideoLoadListener> listener) {
    // Recorded before the checks, so a request that will get no answer is listed as well.
    _loads.push_back(slot);
    if (!listener || _behaviour == Behaviour::NoAnswer) return;
    // The behaviour is read at request time; changing it while an answer is pending does not turn
    // a success into an error.
    if (_behaviour == Behaviour::LoadError) {
        Post(loadSeconds, [listener] { listener->OnError(LOAD_ERROR_CODE, LOAD_ERROR_MESSAGE); });
        return;
    }
    // The advert comes into being when the answer is delivered, so a load still waiting has no
    // record.
    Post(loadSeconds, [this, listener, slot] {
        Advert video = NewAdvert(Kind::RewardVideo, slot);
        listener->OnRewardVideoAdLoad(video);
        // Posted from within a delivery, so it arrives at a later AfterUpdate than the load
        // answer, and the listener can act on the video first.
        Post(0.0f, [listener] { listener->OnRewardVideoCached(); });
    });
}

void SimulatedAdvertisingSdk::LoadExpressBannerAd(const AdSlot& slot,
                                                  std::shared_ptr<ExpressAdLoadListener> listener) {
    LoadExpress(Kind::Banner, slot, std::move(listener));
}

void SimulatedAdvertisingSdk::LoadNativeExpressAd(const AdSlot& slot,
                                                  std::shared_ptr<ExpressAdLoadListener> listener) {
    LoadExpress(Kind::Feed, slot, std::move(listener));
}

// Shared path of banner and feed loads; the kind is only stored in the records and does not change
// the answer.
void SimulatedAdvertisingSdk::LoadExpress(Kind kind, const AdSlot& slot,
                                          std::shared_ptr<ExpressAdLoadListener> listener) {
    _loads.push_back(slot);
    if (!listener || _behaviour == Behaviour::NoAnswer) return;
    if (_behaviour == Behaviour::LoadError) {
        Post(loadSeconds, [listener] { listener->OnError(LOAD_ERROR_CODE, LOAD_ERROR_MESSAGE); });
        return;
    }
    Post(loadSeconds, [this, kind, listener, slot] {
        std::vector<Advert> ads;
        // An adCount of 0 or less still yields one advert; a count of 3 yields three with separate
        // ids and their own copies of the slot.
        for (int i = 0; i < std::max(1, slot.adCount); ++i) ads.push_back(NewAdvert(kind, slot));
        listener->OnExpressAdLoad(ads);
    });
}

void SimulatedAdvertisingSdk::SetRewardAdInteractionListener(
    Advert video, std::shared_ptr<RewardVideoInteractionListener> listener) {
    // ShowRewardVideoAd copies this listener when it starts, so it has to be set before the
    // showing; a later one gets no events of that showing.
    if (Record* record = Find(video, false)) record->videoListener = std::move(listener);
}

void SimulatedAdvertisingSdk::ShowRewardVideoAd(Advert video) {
    Record* record = Find(video, false);
    if (!record) return;
    // One video plays at a time. A refused second showing is only logged, and its listener hears
    // nothing.
    if (_video) {
        Log::Write("Simulated adverts: a video is already on screen");
        return;
    }
    _video = Playing{Time::realtimeSinceStartup, videoSeconds};
    // The events belong to this showing: they arrive even if the video is disposed of meanwhile.
    auto listener = record->videoListener;
    const std::string rewardName = record->slot.rewardName;
    const int rewardAmount = record->slot.rewardAmount;
    // Wraps a listener call into the argument-free form Post takes. The wrapper shares ownership
    // of the listener and skips the call when none was set.
    auto event = [listener](auto call) {
        return [listener, call] {
            if (listener) call(*listener);
        };
    };
    auto offScreen = [this] { _video.reset(); };
    Post(0.0f, event([](RewardVideoInteractionListener& l) { l.OnAdShow(); }));
    // Picks the timeline. With videoSeconds 10 and a start at 100, an error or early close comes
    // at 105 and a full run ends at 110. The early endings report neither completion nor reward.
    switch (_behaviour) {
        case Behaviour::ShowError:
            // Posted ahead of the events with the same due time, so the screen is already free
            // when the listener runs and it may show the next video from its callback.
            Post(videoSeconds * 0.5f, offScreen);
            Post(videoSeconds * 0.5f, event([](RewardVideoInteractionListener& l) { l.OnVideoError(); }));
            break;
        case Behaviour::ClosedEarly:
            Post(videoSeconds * 0.5f, offScreen);
            Post(videoSeconds * 0.5f, event([](RewardVideoInteractionListener& l) { l.OnAdClose(); }));
            break;
        default: {
            // An unverified run still reaches OnRewardVerify, with false, so completion alone does
            // not prove a reward.
            const bool verified = _behaviour != Behaviour::NotVerified;
            // These four share one due time and are delivered in the order posted: off screen,
            // complete, reward, close. Reordering the lines reorders the events.
            Post(videoSeconds, offScreen);
            Post(videoSeconds, event([](RewardVideoInteractionListener& l) { l.OnVideoComplete(); }));
            Post(videoSeconds, event([=](RewardVideoInteractionListener& l) {
                     l.OnRewardVerify(verified, rewardAmount, rewardName);
                 }));
            Post(videoSeconds, event([](RewardVideoInteractionListener& l) { l.OnAdClose(); }));
            break;
        }
    }
}

void SimulatedAdvertisingSdk::DisposeRewardVideoAd(Advert video) {
    // Removes the record only; a video on screen plays on, because _video and the posted calls do
    // not refer to it.
    if (Find(video, false)) _adverts.erase(video.id());
}

void SimulatedAdvertisingSdk::SetDownloadListener(Advert ad, std::shared_ptr<AdDownloadListener> listener) {
    // The listener is not stored: it gets a single OnIdle and no later download events.
    if (Find(ad, true) && listener) Post(0.0f, [listener] { listener->OnIdle(); });
}

void SimulatedAdvertisingSdk::ShowExpressBannerAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                                                  std::shared_ptr<AdDislikeListener> dislike) {
    ShowExpress(ad, Placement::Banner, std::move(listener), std::move(dislike));
}

void SimulatedAdvertisingSdk::ShowExpressFeedAd(Advert ad, std::shared_ptr<ExpressAdEventListener> listener,
                                                std::shared_ptr<AdDislikeListener> dislike) {
    ShowExpress(ad, Placement::Feed, std::move(listener), std::move(dislike));
}

void SimulatedAdvertisingSdk::ShowExpress(Advert ad, Placement placement,
                                          std::shared_ptr<ExpressAdEventListener> listener,
                                          std::shared_ptr<AdDislikeListener> dislike) {
    Record* record = Find(ad, true);
    if (!record) return;
    // Returns before the placement is set, so a failed showing does not put the advert on screen.
    if (_behaviour == Behaviour::ShowError) {
        if (listener)
            Post(0.0f,
                 [listener] { listener->OnAdViewRenderError(RENDER_ERROR_CODE, RENDER_ERROR_MESSAGE); });
        return;
    }
    // Takes effect at once, while the listener hears of it only at the next delivery. Without a
    // listener the advert is shown all the same.
    record->placement = placement;
    record->dislike = std::move(dislike);
    if (!listener) return;
    const float width = record->slot.expressViewWidth;
    // A feed slot of height 0 takes the advert's own height.
    const float height =
        record->slot.expressViewHeight > 0.0f ? record->slot.expressViewHeight : width * 0.75f;
    // One posted call makes both reports, so OnAdShow comes directly before the render result. A
    // slot 600 wide with height 0 reports 600 by 450.
    Post(0.0f, [listener, width, height] {
        listener->OnAdShow();
        listener->OnAdViewRenderSucc(width, height);
    });
}

void SimulatedAdvertisingSdk::DestroyExpressAd(Advert ad) {
    if (Find(ad, true)) _adverts.erase(ad.id());
}

// Even a delay of 0 waits for AfterUpdate, so the caller finishes before its listener runs. The
// sequence number grows with each post.
void SimulatedAdvertisingSdk::Post(float delay, std::function<void()> call) {
    _pending.push_back({Time::realtimeSinceStartup + delay, ++_sequence, std::move(call)});
}

void SimulatedAdvertisingSdk::AfterUpdate() {
    // Only what was posted before this delivery: an answer never triggers more answers in the
    // same frame.
    const float now = Time::realtimeSinceStartup;
    const std::uint64_t last = _sequence;
    std::vector<Pending> due;
    // Due calls are moved out of _pending before the first one runs, since a call may Post and so
    // invalidate iterators into it.
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now && it->sequence <= last) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Orders by due time across posts; stability keeps calls with equal times in posting order, on
    // which the end of a video relies.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& p : due) p.call();
}

void SimulatedAdvertisingSdk::Render(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    const float w = float(width), h = float(height);
    // The track and the express panel have alpha below 255 and need blending to let the background
    // through.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const auto& [id, record] : _adverts) {
        if (record.placement == Placement::Banner) {
            // A strip along the bottom edge in the ratio 640 to 100: a width of 540 gives 84.375,
            // rounded to 84. The second rectangle is inset by 2 pixels, leaving the first visible
            // as a border.
            const float bh = std::round(w * 100.0f / 640.0f);
            FillRect(renderer, 0, h - bh, w, bh, EXPRESS_EDGE);
            FillRect(renderer, 2, h - bh + 2, w - 4, bh - 4, EXPRESS);
            PlaySign(renderer, bh * 0.6f, h - bh * 0.5f, bh * 0.45f, CARD);
        } else if (record.placement == Placement::Feed) {
            // At 540 by 960 the card is 432 by 259, placed at x 54 and y 528.
            const float cw = std::round(w * 0.8f), ch = std::round(cw * 0.6f);
            const float x = (w - cw) * 0.5f, y = h * 0.55f;
            FillRect(renderer, x, y, cw, ch, EXPRESS_EDGE);
            FillRect(renderer, x + 2, y + 2, cw - 4, ch - 4, EXPRESS);
            PlaySign(renderer, w * 0.5f, y + ch * 0.5f, ch * 0.3f, CARD);
        }
    }
    if (!_video) return;
    // The opaque backdrop is drawn after the express adverts, so a playing video hides them.
    FillRect(renderer, 0, 0, w, h, BACKDROP);
    // At 540 by 960 the card is 454 wide and 485 high, with its left edge at x 43.
    const float cw = std::round(w * 0.84f), ch = std::round(cw * 1334.0f / 750.0f * 0.6f);
    const float x = (w - cw) * 0.5f, y = (h - ch) * 0.42f;
    FillRect(renderer, x, y, cw, ch, CARD);
    PlaySign(renderer, w * 0.5f, y + ch * 0.5f, cw * 0.25f, ACCENT);
    // The fraction of the video already played: started at 100 with length 10, time 104 gives 0.4.
    // The clamp holds the bar full while the closing call is still waiting, and a length of 0
    // shows a full bar without dividing by it.
    const float played =
        _video->length > 0.0f
            ? std::clamp((Time::realtimeSinceStartup - _video->start) / _video->length, 0.0f, 1.0f)
            : 1.0f;
    // The bar is at least 4 pixels high: a screen height of 960 gives 8, while 400 would give 3
    // and is raised to 4.
    const float barY = y + ch + std::round(h * 0.04f), barH = std::max(4.0f, std::round(h * 0.008f));
    FillRect(renderer, x, barY, cw, barH, TRACK);
    FillRect(renderer, x, barY, cw * played, barH, ACCENT);
}

// Dropping the pending calls means no listener hears about unfinished loads or showings, not even
// a close. The list of requested slots is kept.
void SimulatedAdvertisingSdk::Shutdown() {
    _pending.clear();
    _adverts.clear();
    _video.reset();
}

}  // namespace engine
