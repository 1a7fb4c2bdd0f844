/*
 * Checks the in-level HUD in two ways: the charge text is formatted directly, without a HUD, and
 * the whole HUD is driven by dispatched events on the headless engine. Create() asks for the HUD
 * by event and hands back the widget the tests read, and since it starts hidden, the tests send
 * the show event before they rely on frames or taps. Two clocks matter: the fixture's UTC clock
 * decides how much time a countdown has left, while the shared play clock decides when its text is
 * rewritten. Button tests compare the names the base fixture records for dispatched events.
 */
#include <algorithm>
#include <chrono>

#include "game/framework/CommonEventList.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/framework/TimeUtil.h"
#include "game/level/HUDModule.h"
#include "game/level/HUDProcessor.h"
#include "game/level/UIChargeShow.h"
#include "game/level/UIHUD.h"
#include "game/save/PlayerData.h"
#include "game/templates/UIKit.h"
#include "game/ui/LayerManager.h"
#include "tests/support/ScreensFixture.h"

namespace {

// The time shown is the period start plus 300 minus now, never below zero, and it is left out when
// the points are at their maximum. So t + 258 leaves 42 s (0:42), t + 1000 is held at 0:00, and t
// - 100 leaves 400 s (6:40). Minutes don't roll over into hours: 3900 s reads 65:00.
TEST(ChargeText, CountsAndTheTimeToTheNextCharge) {
    const std::int64_t t = 500000;
    struct Case {
        const char* what;
        int point, maxPoint;
        std::int64_t now;
        const char* text;
    } cases[] = {
        {"42 s to the next", 3, 5, t + 258, "<color=#815d42>(3/5)</color> 0:42"},
        {"full: no countdown", 5, 5, t + 9999, "<color=#815d42>(5/5)</color>"},
        {"period ended while closed, not yet refilled", 2, 5, t + 1000, "<color=#815d42>(2/5)</color> 0:00"},
        {"clock set back before the period start", 4, 5, t - 100, "<color=#815d42>(4/5)</color> 6:40"},
        {"none left", 0, 3, t + 1, "<color=#815d42>(0/3)</color> 4:59"},
        {"a whole number of minutes", 2, 3, t, "<color=#815d42>(2/3)</color> 5:00"},
        {"an hour and more stays in minutes", 1, 3, t - 3600, "<color=#815d42>(1/3)</color> 65:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIChargeShow::Describe(c.point, c.maxPoint, t, 300, c.now), c.text) << c.what;
}

class HUD : public ScreensFixture {
protected:
    static constexpr std::int64_t NOW = 800000;

    HUD() {
        SetNow(NOW);
        // NOW counts seconds from the start of 2019 in UTC. The lambda reads _now at each call, so
        // a later SetNow moves the game's time without installing the clock again.
        TimeUtil::SetUtcClock([this] {
            return std::chrono::sys_days{std::chrono::year{2019} / 1 / 1} + std::chrono::seconds(_now);
        });
        // This value is static, so the time an earlier test left in it would otherwise carry over
        // into the once-a-second text update.
        TimeUtil::shareRealTimeSincePlay = 0.0f;
        PlayerData& p = player();
        p.redoPoint = 3;
        // 258 s into a 300 s period leaves 42 s for the undo charge. The reset charge stands at
        // its maximum of 3, so it has no countdown.
        p.lastRedoTime = NOW - 258;
        p.resetPoint = 3;
        p.lastResetTime = NOW;
        processor = ModuleHost::Instance().AddModule<HUDModule>();
        engine.RunFrames(2);
    }
    // The clock captures this fixture, so it has to be removed before the fixture is gone.
    ~HUD() override { TimeUtil::SetUtcClock(nullptr); }

    void SetNow(std::int64_t sec2019) { _now = sec2019; }
    static void Send(const std::shared_ptr<ModuleEvent>& evt) {
        ModuleEventManager::instance().dispatchEvent(evt);
    }
    // Later calls return the same HUD, because a repeated create event adds no second one.
    UIHUD* Create() {
        Send(std::make_shared<MEvent_HUDCreate>());
        engine.RunFrames(3);
        return processor->GetProcessor<HUDProcessor>()->hud();
    }
    // The clock is set before the frame runs, so that the updates in this frame already see the
    // new time.
    void FrameAt(float clock) {
        TimeUtil::shareRealTimeSincePlay = clock;
        engine.RunFrame();
    }
    const std::string& Undo(UIHUD* hud) const { return hud->componentRedo->textDesc->text; }

    HUDModule* processor = nullptr;

private:
    std::int64_t _now = 0;
};

TEST_F(HUD, IsCreatedHiddenOnceThenShownHiddenAndFilledByEvents) {
    auto tips = std::make_shared<MEvent_HUDSetTips>();
    tips->content = "lost";
    Send(tips);  // before the HUD exists
    UIHUD* hud = Create();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    const auto& menu = LayerManager::instance().uiContainer()->menuList();
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].get(), hud->gameObject());
    // The tip sent before creation was not kept: the new HUD shows its default text, not "lost".
    EXPECT_EQ(hud->textTips->text, "把棋盘摆成上方目标的样子就能过关");
    EXPECT_EQ(Create(), hud);
    EXPECT_EQ(menu.size(), 1u);

    Send(std::make_shared<MEvent_HUDShow>());
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    auto level = std::make_shared<MEvent_HUDRefreshByLevel>();
    level->cfg = Sub(2002);
    Send(level);
    // The first line is the sub-level's name and the second its level's name, from the fixture's
    // configs for 2002 and level 2.
    EXPECT_EQ(hud->textLevel->text, "2-2\nL2");
    tips->content = "按住一根绳子";
    Send(tips);
    EXPECT_EQ(hud->textTips->text, "按住一根绳子");
    Send(std::make_shared<MEvent_HUDHide>());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

TEST_F(HUD, CountdownFollowsTheRefillClock) {
    UIHUD* hud = Create();
    Send(std::make_shared<MEvent_HUDShow>());
    FrameAt(10.0f);
    EXPECT_EQ(Undo(hud), "<color=#815d42>(3/5)</color> 0:42");
    EXPECT_EQ(hud->componentReset->textDesc->text, "<color=#815d42>(3/3)</color>");
    // Rewritten only once a full second of the shared clock has passed.
    SetNow(NOW + 1);
    // Exactly one second after the rewrite at 10.0 is not enough, so the old text stays although
    // the UTC clock has moved on.
    FrameAt(11.0f);
    EXPECT_EQ(Undo(hud), "<color=#815d42>(3/5)</color> 0:42");
    // 1.02 s have passed, so the text is rewritten: 259 s into the period leaves 41 s.
    FrameAt(11.02f);
    EXPECT_EQ(Undo(hud), "<color=#815d42>(3/5)</color> 0:41");
    // A spent charge shows at once.
    player().redoPoint = 2;
    // The point event skips the wait for the next second; the shared clock still stands at 11.02.
    Send(CommonEventList::Instance()->pointEvt);
    EXPECT_EQ(Undo(hud), "<color=#815d42>(2/5)</color> 0:41");
}

TEST_F(HUD, ButtonsSendThePlayersRequestsWhileEnabled) {
    UIHUD* hud = Create();
    Send(std::make_shared<MEvent_HUDShow>());
    engine.RunFrame();
    struct Case {
        engine::Button* button;
        const char* event;
    } cases[] = {
        {hud->btnExit.get(), "MEvent_PinboardExit"},
        {hud->btnCancelOneStep.get(), "MEvent_PinboardCancelOneStep"},
        {hud->btnAgain.get(), "MEvent_PinboardAgain"},
        {hud->btnHint.get(), "MEvent_PinboardHint"},
    };
    for (const Case& c : cases) {
        events.clear();
        Tap(c.button);
        // Comparing the whole list also proves that the tap sent nothing besides the expected
        // event.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
    auto enable = std::make_shared<MEvent_HUDSetButtonEnable>();
    // Sent with the flag as constructed, which disables the buttons; the same object is sent again
    // below with the flag set.
    Send(enable);
    // Cleared after the send, because the recorder also notes the enable event itself.
    events.clear();
    for (const Case& c : cases) Tap(c.button);
    EXPECT_TRUE(events.empty());
    enable->enable = true;
    Send(enable);
    events.clear();
    Tap(hud->btnHint.get());
    EXPECT_EQ(events, std::vector<std::string>{"MEvent_PinboardHint"});
}

// How coloured a colour is: 0 for a grey.
float Saturation(engine::Color c) {
    // For the colour used below, 0.5 - 0.26 gives 0.24, well above the 0.06 allowed for a greyed
    // look.
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST_F(HUD, AnEmptyChargeLooksGreyedAndStillOffersTheRefill) {
    UIHUD* hud = Create();
    Send(std::make_shared<MEvent_HUDShow>());
    FrameAt(10.0f);
    // The look in the game's palette (this fixture has none).
    const engine::Color full{0.5f, 0.36f, 0.26f, 1.0f};
    // Coloured while both charges still have points, so this is the look a refilled charge has to
    // return to.
    for (UIChargeShow* show : {static_cast<UIChargeShow*>(hud->componentRedo.get()),
                               static_cast<UIChargeShow*>(hud->componentReset.get())})
        for (const auto& g : show->emptyLook) g->color = full;
    auto label = [](engine::Button* b) { return UIKit::LabelOf(b)->color; };
    EXPECT_FALSE(hud->componentRedo->isEmpty());

    player().redoPoint = 0;
    Send(CommonEventList::Instance()->pointEvt);
    EXPECT_TRUE(hud->componentRedo->isEmpty());
    EXPECT_FALSE(hud->componentReset->isEmpty());
    for (const auto& g : hud->componentRedo->emptyLook) {
        EXPECT_LT(Saturation(g->color), 0.06f) << g->gameObject()->name;
        EXPECT_LT(g->color.a, 0.8f) << g->gameObject()->name;
    }
    EXPECT_EQ(label(hud->btnAgain.get()), full) << "the other charge keeps its colours";
    // Being empty changes just the look. The button stays usable, so that a tap can still lead to
    // the refill offer.
    EXPECT_TRUE(hud->btnCancelOneStep->interactable());
    events.clear();
    Tap(hud->btnCancelOneStep.get());
    EXPECT_EQ(events, std::vector<std::string>{"MEvent_PinboardCancelOneStep"}) << "the tap still asks";

    // A refilled charge brings the colours back.
    player().redoPoint = 5;
    Send(CommonEventList::Instance()->pointEvt);
    EXPECT_FALSE(hud->componentRedo->isEmpty());
    EXPECT_EQ(label(hud->btnCancelOneStep.get()), full);
}

}  // namespace
