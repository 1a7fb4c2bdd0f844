/*
 * Takes reward videos through their whole life: preload, request, playback, reward or failure,
 * retry and the next load. Start sets the SDK's behaviour and initialises the manager, Request
 * asks for a video with counting actions, and the helpers wait for the loaded, showing and
 * finished states. The loading mask is open from a request until it ends or fails, so tests use it
 * together with the SDK's state. Counts are often checked again after extra frames to catch
 * actions that run twice.
 */
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/platform/SystemInfo.h"
#include "game/ads/ADManager.h"
#include "game/ads/RewardADProxy.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/ui/AlertBox.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"
#include "tests/support/AdsScene.h"

namespace {

using Behaviour = engine::SimulatedAdvertisingSdk::Behaviour;

class RewardVideoTest : public AdsScene {
protected:
    // Start-up's Init with the SDK behaving as given from its first load on.
    void Start(Behaviour behaviour = Behaviour::Fill) {
        // This must come before InitManager, whose frame starts the first load; set later, that
        // load would begin under the earlier behaviour.
        sdk->SetBehaviour(behaviour);
        manager = InitManager();
    }
    // Asks for a video whose reward and failure actions count their runs.
    void Request(const std::string& name = "RedoCharge", bool withFailure = false) {
        // The failure lambda is wrapped in Action because a bare lambda and nullptr have no common
        // type for the conditional. Without a failure action the manager receives an empty one.
        manager->PlayAD([this] { ++rewards; }, name,
                        withFailure ? ADManager::Action([this] { ++failures; }) : nullptr);
    }
    // Null means that no dialog came within 2 s; callers assert on it before clicking.
    Confirm* WaitForRetryDialog() {
        if (!RunUntil([] { return !Dialogs<Confirm>().empty(); }, 2.0f)) return nullptr;
        return Dialogs<Confirm>().front();
    }
    bool Loaded() const { return manager->proxy()->isADLoaded(); }
    // This is also true when nothing has been requested, so a test must first open the mask with a
    // request or see the video showing.
    bool VideoDone() const { return !sdk->isVideoShowing() && !MaskOpen(); }

    ADManager* manager = nullptr;
    int rewards = 0;
    int failures = 0;
};

TEST_F(RewardVideoTest, AReadyVideoPaysOnceAfterItIsWatchedThenTheNextOneLoads) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    ASSERT_EQ(Loads(), 1);
    const engine::AdSlot slot = sdk->loads()[0];
    EXPECT_EQ(slot.codeId, RewardADProxy::AD_UNIT_ID);
    EXPECT_TRUE(slot.supportDeepLink);
    EXPECT_EQ(slot.imageAcceptedWidth, 750);
    EXPECT_EQ(slot.imageAcceptedHeight, 1334);
    EXPECT_EQ(slot.rewardName, "RewardAD");
    EXPECT_EQ(slot.rewardAmount, 1);
    EXPECT_EQ(slot.userId, engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(slot.mediaExtra, "media_extra");
    EXPECT_EQ(slot.orientation, engine::AdSlot::Orientation::Vertical);

    Request("GameHint");
    EXPECT_TRUE(MaskOpen());
    EXPECT_EQ(manager->ADReason(), "GameHint");
    engine->RunFrames(2);
    EXPECT_TRUE(sdk->isVideoShowing());
    EXPECT_EQ(rewards, 0);  // nothing is paid before the video has been watched

    // The video reports its completion before the verified reward: the first closes the
    // request, the second pays.
    ASSERT_TRUE(RunUntil([&] { return VideoDone(); }));
    // The mask closes on completion while the reward follows separately, so a couple of frames are
    // allowed for it to arrive.
    engine->RunFrames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(manager->ADReason().empty());
    EXPECT_EQ(log.Count("Video completed - Offer a reward to the player"), 1);
    EXPECT_TRUE(Dialogs<Confirm>().empty());
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(sdk->liveAdverts(), 0);  // the watched video was disposed of; the next is loading
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoTest, ANewRequestReplacesTheOpenOneAndSharesItsMask) {
    Start();
    int replaced = 0;
    manager->PlayAD([&] { ++replaced; }, "ResetCharge");
    Request("RedoCharge");
    // Two requests are open to the player as one: a second loading id would leave the mask up
    // after the single video ended.
    EXPECT_EQ(CommonUI::loadingIds().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return sdk->isVideoShowing(); }));
    EXPECT_EQ(Loads(), 1);  // both waited for the load started at the proxy's first frame
    ASSERT_TRUE(RunUntil([&] { return VideoDone(); }));
    engine->RunFrame();
    // The video serves the newer request alone; the first one's action is dropped, not queued.
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoTest, AVideoWithoutAVerifiedRewardPaysNothingLeavesNoDialogAndEndsTheRequest) {
    Start();
    for (Behaviour behaviour : {Behaviour::NotVerified, Behaviour::ClosedEarly}) {
        SCOPED_TRACE(int(behaviour));
        // Only failures starts afresh for each behaviour; rewards is left to run on and must stay
        // 0 through both.
        failures = 0;
        // The video in hand was requested under the earlier setting; the new behaviour decides how
        // its playback ends.
        sdk->SetBehaviour(behaviour);
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
        const int loads = Loads();
        Request("LevelUnlock", true);
        ASSERT_TRUE(RunUntil([&] { return sdk->isVideoShowing(); }));
        ASSERT_TRUE(RunUntil([&] { return VideoDone(); }));
        RunSeconds(1.0f);
        EXPECT_EQ(rewards, 0);
        // As if the player had turned the offer down: a caller that left its screen goes back.
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(manager->ADReason().empty());
        EXPECT_TRUE(Dialogs<Confirm>().empty());
        EXPECT_EQ(Loads(), loads + 1);
    }
    EXPECT_EQ(log.Count("Video completed - skip gain no reward"), 3);  // complete + unverified, close
}

TEST_F(RewardVideoTest, MusicIsPausedOnlyWhileTheVideoPlays) {
    // AdsScene has no audio system of its own, so it is added here before any music is asked for.
    engine->AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
    Start();
    BgmManager* bgm = BgmManager::Instance();
    bgm->Play(SfxUtils::GetBgmPath("Level1"));
    ASSERT_TRUE(RunUntil([&] { return bgm->curSource() && bgm->curSource()->isPlaying() && Loaded(); }));
    const float volume = bgm->curSource()->volume();
    // With a volume of 0 the checks for silence and for the restored volume would both pass
    // without proving anything.
    ASSERT_GT(volume, 0.0f);
    Request();
    ASSERT_TRUE(RunUntil([&] { return sdk->isVideoShowing(); }));
    engine->RunFrame();
    EXPECT_EQ(bgm->curSource()->volume(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return VideoDone(); }));
    EXPECT_EQ(bgm->curSource()->volume(), volume);
}

TEST_F(RewardVideoTest, ASilentSdkTimesTheRequestOutAndTheRetryLoadsAfresh) {
    Start(Behaviour::NoAnswer);
    Request();
    // The checks at 29 s and at 31 s enclose the time limit: the request is still waiting at the
    // first and has been given up by the second.
    RunSeconds(29.0f);
    EXPECT_TRUE(MaskOpen());
    EXPECT_TRUE(Dialogs<Confirm>().empty());
    RunSeconds(2.0f);
    EXPECT_FALSE(MaskOpen());
    Confirm* retry = WaitForRetryDialog();
    ASSERT_TRUE(retry);
    EXPECT_EQ(Content(retry), "是否要重试播放广告?");
    EXPECT_EQ(retry->textConfirm->text, "重试");
    EXPECT_EQ(retry->textCancel->text, "取消");
    EXPECT_TRUE(log.Contains("Play failed : Load AD time out"));

    // The unanswered load is given up: the retry asks for a new one and is not left waiting.
    sdk->SetBehaviour(Behaviour::Fill);
    retry->onClickConfirm();
    EXPECT_TRUE(MaskOpen());
    // No frame has run since the click, so the second load is started by the retry itself, not by
    // a later check.
    EXPECT_EQ(Loads(), 2);
    // The reward and the end of the video are awaited separately, since the reward may come before
    // or after the mask closes.
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }));
    EXPECT_TRUE(RunUntil([&] { return VideoDone(); }));
}

TEST_F(RewardVideoTest, AFailedLoadWithNoRequestIsRetriedFortySecondsLaterWithoutADialog) {
    Start(Behaviour::LoadError);
    RunSeconds(1.0f);  // the first load has failed
    EXPECT_EQ(Loads(), 1);
    // About 40 s have now passed since Init, but the load failed a little after that, so its 40 s
    // wait is not quite over. The next 1.5 s take the clock past it.
    RunSeconds(39.0f);
    EXPECT_EQ(Loads(), 1);
    RunSeconds(1.5f);
    EXPECT_EQ(Loads(), 2);
    EXPECT_FALSE(MaskOpen());
    EXPECT_TRUE(Dialogs<Confirm>().empty());
    EXPECT_FALSE(log.Contains("Play failed"));
}

// Declining the retry runs the caller's failure action once, and only if it passed one.
TEST_F(RewardVideoTest, DecliningTheRetryAfterALoadErrorRunsTheFailureActionOnce) {
    for (bool withFailure : {true, false}) {
        SCOPED_TRACE(withFailure);
        failures = 0;
        Start(Behaviour::LoadError);
        RunSeconds(1.0f);
        Request("LevelUnlock", withFailure);
        Confirm* retry = WaitForRetryDialog();
        ASSERT_TRUE(retry);
        EXPECT_FALSE(MaskOpen());
        EXPECT_TRUE(
            log.Contains("Play failed : load AD failed : errorcode [20001]: no advert to fill the slot"));
        retry->onClickCancel();
        // The extra second gives a repeated failure action or a second dialog time to show up.
        RunSeconds(1.0f);
        EXPECT_EQ(failures, withFailure ? 1 : 0);
        EXPECT_EQ(rewards, 0);
        EXPECT_TRUE(manager->ADReason().empty());
        EXPECT_TRUE(Dialogs<Confirm>().empty());
    }
}

TEST_F(RewardVideoTest, AVideoFailingOnScreenOffersTheRetryWhichCanStillPay) {
    // Here the load succeeds and the error comes only when the video is played, unlike LoadError,
    // which never yields a video.
    Start(Behaviour::ShowError);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    Request("RedoCharge");
    Confirm* retry = WaitForRetryDialog();
    ASSERT_TRUE(retry);
    EXPECT_TRUE(log.Contains("Play failed : Play AD failed"));
    EXPECT_FALSE(MaskOpen());
    // The failed video is disposed of, so the retry cannot play it again and needs a fresh load.
    EXPECT_EQ(sdk->liveAdverts(), 0);
    // Changed before the click, so that the load and playback started by the retry succeed.
    sdk->SetBehaviour(Behaviour::Fill);
    retry->onClickConfirm();
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }));
    EXPECT_TRUE(RunUntil([&] { return VideoDone(); }));
}

TEST_F(RewardVideoTest, BeforeInitARequestOnlyAlerts) {
    // Instance alone is used, without Init, so the manager has no proxy running when the request
    // arrives.
    manager = ADManager::Instance();
    Request("GameHint", true);
    ASSERT_TRUE(RunUntil([] { return !Dialogs<AlertBox>().empty(); }, 2.0f));
    EXPECT_EQ(Content(Dialogs<AlertBox>().front()), "AD module no inited!");
    RunSeconds(5.0f);
    EXPECT_EQ(Loads(), 0);
    EXPECT_FALSE(MaskOpen());
    // The sum being 0 means that neither action ran: the refused request is not treated as a
    // declined one.
    EXPECT_EQ(rewards + failures, 0);
}

TEST_F(RewardVideoTest, AnswersForAReplacedAdUnitAreIgnored) {
    // Loads take 2 s, set before Start because its frame begins the first one. The old unit's
    // answer is due at about 2 s, the unit changes at about 1 s, the check comes at about 2.6 s
    // and the new unit's answer at about 3 s.
    sdk->loadSeconds = 2.0f;
    Start();
    RunSeconds(1.0f);
    manager->proxy()->SetAdUnit("900000099");
    // The change of unit asks for a load at once, without waiting for a frame or for the old load
    // to answer.
    ASSERT_EQ(Loads(), 2);
    EXPECT_EQ(sdk->loads()[1].codeId, "900000099");
    RunSeconds(1.5f);
    EXPECT_FALSE(Loaded());  // the old unit's video has arrived and was dropped
    // No live advert remains, so the late video was disposed of and not merely ignored.
    EXPECT_EQ(sdk->liveAdverts(), 0);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_EQ(sdk->liveAdverts(), 1);
    Request();
    EXPECT_TRUE(RunUntil([&] { return rewards == 1 && VideoDone(); }));
}

}  // namespace
