/*
 * Runs a simulated advertising SDK inside a headless engine and checks which callbacks it makes,
 * when it makes them and what it draws. Requests return at once and are answered in later frames,
 * so each test requests an advert, runs frames until it has arrived, shows it and runs on. A
 * recorder implements the listener interfaces and turns each callback into a word with a time,
 * while keeping the adverts it receives so that the tests can show or destroy them. Frames last
 * exactly 0.1 s, which makes the times repeatable.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"

using namespace engine;

namespace {

using Behaviour = SimulatedAdvertisingSdk::Behaviour;
using Events = std::vector<std::string>;

// Writes every answer and event into one list, as short words.
class Recorder : public RewardVideoLoadListener,
                 public RewardVideoInteractionListener,
                 public ExpressAdLoadListener,
                 public ExpressAdEventListener,
                 public AdDislikeListener {
public:
    // Keeps a reference to the list, so the list must outlive the recorder.
    explicit Recorder(Events& events) : _events(events) {}

    // Filled in the order the loads are answered; the tests pick adverts by index.
    std::vector<Advert> adverts;

    void OnError(int code, const std::string& message) override {
        Add("error " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(Advert video) override {
        adverts.push_back(video);
        Add("loaded");
    }
    void OnRewardVideoCached() override { Add("cached"); }
    void OnRewardVideoExpressAdLoad(Advert) override { Add("express loaded"); }
    void OnAdShow() override { Add("show"); }
    void OnAdVideoBarClick() override { Add("bar click"); }
    void OnAdClose() override { Add("close"); }
    void OnVideoComplete() override { Add("complete"); }
    void OnVideoError() override { Add("video error"); }
    void OnRewardVerify(bool verify, int amount, const std::string& name) override {
        Add("verify " + std::to_string(verify) + " " + std::to_string(amount) + " " + name);
    }
    void OnExpressAdLoad(const std::vector<Advert>& ads) override {
        adverts.insert(adverts.end(), ads.begin(), ads.end());
        Add("loaded " + std::to_string(ads.size()));
    }
    void OnAdClicked() override { Add("clicked"); }
    void OnAdViewRenderError(int code, const std::string& message) override {
        Add("render error " + std::to_string(code) + " " + message);
    }
    void OnAdViewRenderSucc(float width, float height) override {
        Add("rendered " + std::to_string(int(width)) + "x" + std::to_string(int(height)));
    }
    void OnCancel() override { Add("dislike cancel"); }
    void OnSelected(int index, const std::string& reason) override {
        Add("dislike " + std::to_string(index) + " " + reason);
    }

private:
    // Adds the time in tenths of a second. Adding 0.5 rounds to the nearest tenth, since repeated
    // steps of 0.1 may sum to slightly under 0.6, which would be cut to 5.
    void Add(std::string event) {
        _events.push_back(std::move(event) + " @" +
                          std::to_string(int(Time::realtimeSinceStartup * 10 + 0.5f)));
    }
    Events& _events;
};

// The game's drawing under the adverts: a white screen.
class WhiteScreen : public EngineSystem {
public:
    void Render(SDL_Renderer* r, int, int) override {
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
    }
};

// Converts a copy to ARGB first, so the result can be compared with a constant whatever the
// surface's own format. The pitch is in bytes and a pixel takes 4, so with a pitch of 240 the
// pixel (1, 1) is at index 61. The point must lie inside the surface.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 p = static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return p;
}

// A headless run of 0.1 s frames with the simulated SDK; events carry their time in tenths.
struct AdvertRun {
    AdvertRun() : backend(60, 100) {
        // Set before the first frame, because the expected times count steps of this length.
        backend.SetFrameDelta(0.1);
        backend.SetDrawEveryFrame(true);  // the tests read the surface
        engine = std::make_unique<Engine>(backend);
        engine->AddSystem(std::make_unique<WhiteScreen>(), EngineSystem::ORDER_RENDER);
        // The engine owns the system; sdk is a plain pointer that is valid as long as the engine.
        // The overlay order draws it above the white screen.
        sdk = engine->AddSystem(std::make_unique<SimulatedAdvertisingSdk>(), EngineSystem::ORDER_OVERLAY);
        engine->RunFrame();  // t = 0.1
    }

    AdSlot RewardSlot() const {
        AdSlot slot;
        slot.codeId = "900000001";
        slot.rewardName = "RewardAD";
        slot.rewardAmount = 1;
        return slot;
    }
    // Rounds to whole frames: 0.6 s gives int(6.5) = 6 frames, even if the float product falls
    // just below 6.
    void RunSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) engine->RunFrame();
    }

    HeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    SimulatedAdvertisingSdk* sdk = nullptr;
    // Declared before recorder, whose constructor binds a reference to it. In the same way the
    // backend comes before the engine built on it.
    Events events;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(events);
};

class SimulatedAdvertisingSdkTest : public ::testing::Test, protected AdvertRun {};

TEST(SimulatedAdvertisingSdkBehaviourTest, EachBehaviourAnswersAWatchedRewardVideoItsOwnWay) {
    struct Case {
        Behaviour behaviour;
        Events events;
    };
    // The request is made at 0.1 and the show at 0.7. A full video completes 3 s after the show,
    // at 3.7, while an error or an early close comes after 1.5 s, at 2.2. NotVerified differs from
    // Fill just in the 0 passed to the verify callback; it still completes and closes.
    const Case cases[] = {
        {Behaviour::Fill,
         {"loaded @6", "cached @7", "show @8", "complete @37", "verify 1 1 RewardAD @37", "close @37"}},
        {Behaviour::LoadError, {"error 20001 no advert to fill the slot @6"}},
        {Behaviour::NoAnswer, {}},
        {Behaviour::ShowError, {"loaded @6", "cached @7", "show @8", "video error @22"}},
        {Behaviour::NotVerified,
         {"loaded @6", "cached @7", "show @8", "complete @37", "verify 0 1 RewardAD @37", "close @37"}},
        {Behaviour::ClosedEarly, {"loaded @6", "cached @7", "show @8", "close @22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.behaviour));
        AdvertRun fresh;
        fresh.sdk->SetBehaviour(c.behaviour);
        fresh.sdk->LoadRewardVideoAd(fresh.RewardSlot(), fresh.recorder);
        // Callers may rely on no callback arriving before the load call has returned.
        EXPECT_TRUE(fresh.events.empty()) << "answered inside the call";
        fresh.RunSeconds(0.6f);  // t = 0.7: loaded at 0.6
        // LoadError and NoAnswer deliver no advert, so there is nothing to show.
        if (!fresh.recorder->adverts.empty()) {
            Advert video = fresh.recorder->adverts.front();
            fresh.sdk->SetRewardAdInteractionListener(video, fresh.recorder);
            fresh.sdk->ShowRewardVideoAd(video);
            EXPECT_TRUE(fresh.sdk->isVideoShowing());
        }
        // Runs far past the last expected event, so that a late or repeated callback would show up
        // in the comparison.
        fresh.RunSeconds(10.0f);
        EXPECT_EQ(fresh.events, c.events);
        EXPECT_FALSE(fresh.sdk->isVideoShowing());
        EXPECT_EQ(fresh.sdk->loads().size(), 1u);
    }
}

TEST_F(SimulatedAdvertisingSdkTest, AVideoDisposedOfOnScreenStillReportsItsEndAndCoversTheScreenUntilThen) {
    sdk->LoadRewardVideoAd(RewardSlot(), recorder);
    RunSeconds(0.6f);
    ASSERT_EQ(recorder->adverts.size(), 1u);
    Advert video = recorder->adverts.front();
    sdk->SetRewardAdInteractionListener(video, recorder);
    sdk->ShowRewardVideoAd(video);
    RunSeconds(1.0f);
    // The time is 1.7, midway through a video that runs from 0.7 to 3.7. Disposing gives up the
    // advert at once, but the showing goes on, so a game waiting for the close event still gets
    // it.
    sdk->DisposeRewardVideoAd(video);
    EXPECT_EQ(sdk->liveAdverts(), 0);
    // A point near the corner shows the backdrop, and one near the middle of the 60x100 screen
    // shows the card.
    const Uint32 backdrop = PixelAt(backend.surface(), 1, 1);
    EXPECT_EQ(backdrop, 0xFF12141Cu);
    EXPECT_NE(PixelAt(backend.surface(), 30, 40), backdrop);  // the advert's card
    // Takes the time to 4.7, past the close, when the white screen must be visible again.
    RunSeconds(3.0f);
    EXPECT_EQ(events.back(), "close @37");
    EXPECT_EQ(PixelAt(backend.surface(), 1, 1), 0xFFFFFFFFu);

    sdk->ShowRewardVideoAd(video);  // a disposed video is gone
    EXPECT_FALSE(sdk->isVideoShowing());
}

TEST_F(SimulatedAdvertisingSdkTest, ExpressAdvertsRenderAtTheirSlotSizeUntilDestroyed) {
    AdSlot banner;
    banner.expressViewWidth = 640;
    banner.expressViewHeight = 100;
    AdSlot feed;
    feed.expressViewWidth = 350;
    feed.adCount = 2;
    // The banner is requested first, so it is adverts[0] and the two feed adverts follow.
    sdk->LoadExpressBannerAd(banner, recorder);
    sdk->LoadNativeExpressAd(feed, recorder);
    RunSeconds(0.6f);
    ASSERT_EQ(recorder->adverts.size(), 3u);
    EXPECT_EQ(sdk->liveAdverts(), 3);
    sdk->ShowExpressBannerAd(recorder->adverts[0], recorder, recorder);
    // The second feed advert is never shown: it counts as live but not as shown, hence 3 and 2.
    sdk->ShowExpressFeedAd(recorder->adverts[1], recorder, recorder);
    RunSeconds(0.1f);
    EXPECT_EQ(sdk->expressAdvertsShown(), 2);
    // One choice is reported for each advert on screen, so the same event appears twice.
    sdk->SelectDislike(3, "not interested");
    RunSeconds(0.1f);
    EXPECT_EQ(events,
              (Events{"loaded 1 @6", "loaded 2 @6", "show @8", "rendered 640x100 @8", "show @8",
                      "rendered 350x262 @8", "dislike 3 not interested @9", "dislike 3 not interested @9"}));
    for (Advert ad : recorder->adverts) sdk->DestroyExpressAd(ad);
    EXPECT_EQ(sdk->expressAdvertsShown(), 0);
    EXPECT_EQ(sdk->liveAdverts(), 0);

    events.clear();
    recorder->adverts.clear();
    // For an express advert this behaviour still loads, then fails when rendering. The load is
    // requested at 0.9, the show at 1.5, and the error arrives one frame later, at 1.6.
    sdk->SetBehaviour(Behaviour::ShowError);
    sdk->LoadExpressBannerAd(banner, recorder);
    RunSeconds(0.6f);
    ASSERT_EQ(recorder->adverts.size(), 1u);
    sdk->ShowExpressBannerAd(recorder->adverts[0], recorder, recorder);
    RunSeconds(0.1f);
    EXPECT_EQ(events.back(), "render error 107 advert view failed to render @16");
    EXPECT_EQ(sdk->expressAdvertsShown(), 0);
}

TEST(SimulatedAdvertisingSdkSetupTest, TheBehaviourComesFromTheEnvironmentWithAFallbackForUnknownNames) {
    EXPECT_EQ(SimulatedAdvertisingSdk::ParseBehaviour("load-error"), Behaviour::LoadError);
    EXPECT_EQ(SimulatedAdvertisingSdk::ParseBehaviour("closed-early"), Behaviour::ClosedEarly);
    // Names are matched by exact case. An unknown one gives nullopt, leaving the fallback to the
    // caller.
    EXPECT_EQ(SimulatedAdvertisingSdk::ParseBehaviour("Fill"), std::nullopt);

    LogCapture log;
    ::setenv(SimulatedAdvertisingSdk::BEHAVIOUR_VARIABLE, "not-verified", 1);
    // The constructor reads the variable, so it has to be set before the object is made.
    EXPECT_EQ(SimulatedAdvertisingSdk().behaviour(), Behaviour::NotVerified);
    ::setenv(SimulatedAdvertisingSdk::BEHAVIOUR_VARIABLE, "lots\nof\x1b[31mads", 1);
    EXPECT_EQ(SimulatedAdvertisingSdk().behaviour(), Behaviour::Fill);
    ::unsetenv(SimulatedAdvertisingSdk::BEHAVIOUR_VARIABLE);
    // The newline and the escape character each become a question mark, so the value can't split
    // the log line or send codes to a terminal. The accepted name before it logged nothing.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Unknown advert behaviour lots?of?[31mads; every advert fills"});
    EXPECT_EQ(AdvertisingSdk::Current(), nullptr);  // each unregistered itself
}

}  // namespace
