/*
 * Follows the offer made when a refill is needed, from the confirmation dialog to its result.
 * Offer opens the dialog and counts refills through the reward action; confirming leads to a video
 * that pays, cancelling leaves no request behind.
 */
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "game/ads/ADManager.h"
#include "game/save/PlayerUtils.h"
#include "game/ui/ADConfirm.h"
#include "tests/support/AdsScene.h"

namespace {

class RefillOfferTest : public AdsScene {
protected:
    // Returns null when no dialog appears within 2 s, so callers assert on it before use.
    ADConfirm* Offer() {
        PlayerUtils::OfferRefillAdvert(PlayerUtils::REDO_EMPTY_TEXT, PlayerUtils::REDO_PLACEMENT,
                                       [this] { ++refills; });
        if (!RunUntil([] { return !Dialogs<ADConfirm>().empty(); }, 2.0f)) return nullptr;
        return Dialogs<ADConfirm>().front();
    }

    ADManager* manager = InitManager();
    int refills = 0;
};

TEST_F(RefillOfferTest, TheAdvertConfirmationLeadsToAVideoWhoseRewardRefills) {
    ADConfirm* offer = Offer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(Content(offer), PlayerUtils::REDO_EMPTY_TEXT);
    offer->onClickConfirm();
    EXPECT_EQ(manager->ADReason(), "RedoCharge");
    EXPECT_TRUE(MaskOpen());
    ASSERT_TRUE(RunUntil([&] { return refills == 1 && !MaskOpen(); }));
    // One more second of frames would expose a reward paid twice.
    RunSeconds(1.0f);
    EXPECT_EQ(refills, 1);
}

TEST_F(RefillOfferTest, DecliningTheOfferAsksForNoVideo) {
    ADConfirm* offer = Offer();
    ASSERT_TRUE(offer);
    offer->onClickCancel();
    RunSeconds(5.0f);
    EXPECT_FALSE(sdk->isVideoShowing());
    EXPECT_TRUE(manager->ADReason().empty());
    EXPECT_EQ(refills, 0);
}

}  // namespace
