/*
 * Shows and hides banner and feed adverts through the manager and checks what reaches the
 * simulated SDK: the slots asked for, the adverts on screen and the moment loading stops. The
 * manager is already initialised when a test body starts. A test states a wish to show or hide,
 * lets a few seconds of frames pass, and compares the load count with what is shown. Waiting on
 * after a hide matters, because an unwanted reload would only appear later.
 */
#include <functional>
#include <string>

#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "game/ads/ADManager.h"
#include "game/ads/BannerADProxy.h"
#include "game/ads/FeedADProxy.h"
#include "game/ads/RewardADProxy.h"
#include "tests/support/AdsScene.h"

namespace {

using Behaviour = engine::SimulatedAdvertisingSdk::Behaviour;

class ExpressAdvertTest : public AdsScene {
protected:
    // Runs after the AdsScene constructor, so the engine and SDK exist. It also runs a frame, so a
    // behaviour set in a test body applies only after the manager's first frame.
    ADManager* manager = InitManager();
    // The reward proxy preloads a video too; only express loads are counted here.
    int ExpressLoads() const {
        int n = 0;
        // The comparison adds 1 for a slot of another unit and 0 for the reward unit: loads of
        // reward, banner and feed give 2.
        for (const engine::AdSlot& slot : sdk->loads()) n += slot.codeId != RewardADProxy::AD_UNIT_ID;
        return n;
    }
};

TEST_F(ExpressAdvertTest, AWantedAdvertIsLoadedShownAndClosedAgainOnRequest) {
    struct Case {
        const char* name;
        std::function<void(ADManager*)> show, hide;
        std::string unitId;
        float viewWidth, viewHeight;
        int imageWidth, imageHeight;
    };
    const Case cases[] = {
        {"banner", [](ADManager* m) { m->ShowBanner(2); }, [](ADManager* m) { m->HideBanner(); },
         std::string(BannerADProxy::AD_UNIT_ID), 640, 100, 1920, 1080},
        {"feed", [](ADManager* m) { m->GetInterstitialProxy()->SetPlayDirty(); },
         [](ADManager* m) { m->HideInterstitial(); }, std::string(FeedADProxy::AD_UNIT_ID), 350, 0, 1080,
         1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene, so the count is checked as a difference: the banner starts
        // from 0 and the feed from the banner's 1.
        const int before = ExpressLoads();
        c.show(manager);
        RunSeconds(2.5f);
        ASSERT_EQ(ExpressLoads(), before + 1);
        const engine::AdSlot& slot = sdk->loads().back();
        EXPECT_EQ(slot.codeId, c.unitId);
        EXPECT_EQ(slot.expressViewWidth, c.viewWidth);
        EXPECT_EQ(slot.expressViewHeight, c.viewHeight);
        EXPECT_EQ(slot.imageAcceptedWidth, c.imageWidth);
        EXPECT_EQ(slot.imageAcceptedHeight, c.imageHeight);
        EXPECT_TRUE(slot.supportDeepLink);
        EXPECT_EQ(slot.adCount, 1);
        EXPECT_EQ(slot.orientation, engine::AdSlot::Orientation::Horizontal);
        EXPECT_EQ(sdk->expressAdvertsShown(), 1);

        c.hide(manager);
        // No frame runs between the hide and this check, so the advert has to close within the
        // call itself.
        EXPECT_EQ(sdk->expressAdvertsShown(), 0);
        RunSeconds(3.0f);
        EXPECT_EQ(ExpressLoads(), before + 1);
        EXPECT_EQ(sdk->liveAdverts(), 1);  // only the reward proxy's preloaded video
    }
    // Hiding clears the advert but leaves the position given to ShowBanner(2). The log count below
    // is one close for each of the two cases.
    EXPECT_EQ(manager->GetBannerProxy()->curPos(), 2);
    EXPECT_EQ(log.Count("Close AD"), 2);
}

TEST_F(ExpressAdvertTest, ABannerHiddenBeforeTheFirstCheckIsNeverLoaded) {
    manager->ShowBanner(0);
    // No frame runs between show and hide, so the wish is gone before the proxy can act on it.
    manager->HideBanner();
    RunSeconds(3.0f);
    EXPECT_EQ(ExpressLoads(), 0);
}

TEST_F(ExpressAdvertTest, FailingLoadsAreRetriedOncePerSecondWhileTheBannerIsWanted) {
    sdk->SetBehaviour(Behaviour::LoadError);
    manager->ShowBanner(0);
    RunSeconds(10.0f);
    // One attempt a second gives about ten in 10 s; the lower bound leaves room for the delay
    // before the first check and for frame rounding.
    EXPECT_GE(ExpressLoads(), 8);
    EXPECT_LE(ExpressLoads(), 10);
    EXPECT_TRUE(log.Contains("errorcode [20001]: no advert to fill the slot"));
    manager->HideBanner();
    const int loads = ExpressLoads();
    RunSeconds(3.0f);
    EXPECT_EQ(ExpressLoads(), loads);
}

TEST_F(ExpressAdvertTest, TheDislikeChoiceClosesTheBannerForGood) {
    manager->ShowBanner(0);
    RunSeconds(2.5f);
    ASSERT_EQ(sdk->expressAdvertsShown(), 1);
    sdk->SelectDislike(1, "seen too often");
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("express dislike OnSelected:seen too often"));
    EXPECT_EQ(sdk->expressAdvertsShown(), 0);
    // The wish to show must be withdrawn as well as the advert closed, or the next check would
    // load another; the quiet 3 s below confirm it.
    EXPECT_FALSE(manager->GetBannerProxy()->needShow());
    RunSeconds(3.0f);
    EXPECT_EQ(ExpressLoads(), 1);
    EXPECT_EQ(sdk->expressAdvertsShown(), 0);
}

TEST_F(ExpressAdvertTest, ABannerLoadedButNotYetShownIsKeptForTheNextShow) {
    manager->ShowBanner(0);
    RunSeconds(0.8f);  // loaded, not shown yet
    manager->HideBanner();
    // Hiding withdraws the wish but leaves the loaded advert with the proxy. The load count still
    // being 1 at the end shows that the second show used it.
    EXPECT_TRUE(manager->GetBannerProxy()->hasAdvert());
    manager->ShowBanner(0);
    RunSeconds(1.5f);
    EXPECT_EQ(sdk->expressAdvertsShown(), 1);
    EXPECT_EQ(ExpressLoads(), 1);
}

}  // namespace
