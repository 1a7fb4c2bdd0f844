/*
 * Checks the small UI effect components one at a time on objects built by hand: open and close
 * animations, a delayed close button, scale and slide entrances, tabs with lazily loaded content,
 * a play-once animation and recolouring. Most tests start an effect, run a number of frames that
 * stops just short of or safely past its duration at 1/60 s a frame, and compare the state on
 * either side. Callbacks are counted or listed, because being called twice is as wrong as not
 * being called.
 */
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "game/ui/AnimeOncePlayer.h"
#include "game/ui/EffectColor.h"
#include "game/ui/UIAnimationEffect.h"
#include "game/ui/UICloseButtonDelay.h"
#include "game/ui/UIScaleShow.h"
#include "game/ui/UISliderShow.h"
#include "game/ui/UITabLoad.h"
#include "tests/game/ui/UIShellFixture.h"

using engine::GameObject;

namespace {

using Effects = UIShellTest;

// Only the length matters to these tests, so the clip has no curves and moves nothing.
std::shared_ptr<engine::AnimationClip> Clip(float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = length;
    return clip;
}

// An animated panel with a 0.5 s opening and a 0.3 s closing.
UIAnimationEffect* AnimatedPanel() {
    GameObject* go = GameObject::Create("panel");
    auto* anim = go->AddComponent<engine::Animation>();
    // Nothing may play before CallOpen or CallClose asks for it, or the frame counts in the tests
    // would be off.
    anim->playAutomatically = false;
    anim->AddClip(Clip(0.5f), "open");
    anim->AddClip(Clip(0.3f), "close");
    auto* effect = go->AddComponent<UIAnimationEffect>();
    effect->animObj = anim;
    effect->animOpenName = "open";
    effect->animCloseName = "close";
    return effect;
}

TEST_F(Effects, OpenAndCloseCallBackOnceTheirClipsHavePlayed) {
    UIAnimationEffect* effect = AnimatedPanel();
    std::vector<std::string> calls;
    effect->CallOpen([&] { calls.push_back("open"); });
    // A second open during the first is ignored and its callback dropped: only "open" is ever
    // recorded.
    effect->CallOpen([&] { calls.push_back("second open"); });
    // The opening lasts 0.5 s, or 30 frames: after 27 it must still be running, and after 27 + 5 =
    // 32 it must be over.
    engine.RunFrames(27);
    EXPECT_TRUE(calls.empty());
    engine.RunFrames(5);
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    EXPECT_FALSE(effect->isOpening());

    // A close during the opening completes the opening first.
    effect->CallOpen([&] { calls.push_back("reopen"); });
    engine.RunFrame();
    // The pending open callback fires inside this call, before any further frame, so each open is
    // answered before its close.
    effect->CallClose([&] { calls.push_back("close"); });
    EXPECT_EQ(calls.back(), "reopen");
    // The closing needs 0.3 s, or 18 frames, so 25 are enough.
    engine.RunFrames(25);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "reopen", "close"}));
}

TEST_F(Effects, APanelDestroyedMidAnimationStillCallsBack) {
    UIAnimationEffect* effect = AnimatedPanel();
    std::vector<std::string> calls;
    effect->CallClose([&] { calls.push_back("close"); });
    engine.RunFrame();
    // Destroying the panel ends the animation early, and the callback must still come so that a
    // caller waiting for the close is not left hanging.
    engine::Destroy(effect->gameObject());
    engine.RunFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    // Runs past the 18th frame, where the clip would have ended, to show that the callback does
    // not come a second time.
    engine.RunFrames(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Effects, WithoutAnAnimationOrClipNameNothingIsEverCalled) {
    auto* bare = GameObject::Create("bare")->AddComponent<UIAnimationEffect>();
    UIAnimationEffect* unnamed = AnimatedPanel();
    // The animation and its clips are there, but an empty name selects none, so this close is as
    // silent as the calls on the bare component.
    unnamed->animCloseName = "";
    bool called = false;
    bare->CallOpen([&] { called = true; });
    bare->CallClose([&] { called = true; });
    unnamed->CallClose([&] { called = true; });
    engine.RunFrames(40);
    engine::Destroy(bare->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(called);
}

TEST_F(Effects, ADelayedCloseButtonArmsAndPopsInAfterItsDelay) {
    engine::RectTransform* panel = UIShellTest::AddLayer("panel", canvas->transform())->gameObject()
                                       ->GetComponent<engine::RectTransform>();
    auto* button = engine::RectTransform::Create("close", panel)->gameObject()->AddComponent<engine::Button>();
    engine::Transform* tip = engine::RectTransform::Create("tip", panel);
    auto* delay = panel->gameObject()->AddComponent<UICloseButtonDelay>();
    delay->transFadeList.emplace_back(tip);
    int clicks = 0;
    // With a delay of 1 s, the button and the listed tip are scaled to zero at once, within this
    // call.
    delay->SetButtonCall(button, [&] { ++clicks; }, 1.0f, true);
    EXPECT_EQ(button->transform()->localScale.x, 0.0f);
    EXPECT_EQ(tip->localScale.y, 0.0f);
    // 55 frames are about 0.92 s, so a click is still ignored; ten more make about 1.08 s and end
    // the wait. The last 20 give the pop-in time to reach full scale.
    engine.RunFrames(55);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(delay->isWaiting());
    engine.RunFrames(10);
    EXPECT_FALSE(delay->isWaiting());
    engine.RunFrames(20);
    EXPECT_EQ(button->transform()->localScale.x, 1.0f);
    EXPECT_EQ(tip->localScale.y, 1.0f);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Effects, ScaleShowGrowsToTheScaleItFindsEachTimeItIsEnabled) {
    GameObject* go = GameObject::Create("show");
    // Set before the component's first frame, since the scale found when it is enabled becomes the
    // target.
    go->transform()->localScale = {2, 2, 1};
    auto* show = go->AddComponent<UIScaleShow>();
    show->slideRoot = go->transform();
    show->sliderTime = 0.5f;
    engine.RunFrame();
    EXPECT_LT(go->transform()->localScale.x, 0.1f);
    // Thirteen frames into a 30-frame tween, the scale lies somewhere between its start and 2.
    engine.RunFrames(12);
    float midway = go->transform()->localScale.x;
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 2.0f);
    // Re-enabled mid-tween: the scale reached so far is the new target.
    go->SetActive(false);
    // Enabling reads the target afresh, so an interrupted tween ends at the midway value and does
    // not return to 2.
    go->SetActive(true);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(go->transform()->localScale.x, midway);
}

TEST_F(Effects, SliderShowComesInFromHalfAScreenToTheLeft) {
    engine.RunFrame();  // the canvas has its pixel rectangle
    engine::Transform* root = UIShellTest::AddLayer("slide", canvas->transform());
    // This is the resting place: the slide starts to the left of it and must end at exactly x =
    // 200, with y left alone.
    root->SetPosition({200, 300, 0});
    auto* show = root->gameObject()->AddComponent<UISliderShow>();
    show->slideRoot = root;
    show->isSliderY = false;
    show->sliderTime = 0.5f;
    engine.RunFrame();
    EXPECT_LT(root->position().x, -0.5f * canvas->pixelRect().width + 1.0f);
    EXPECT_EQ(root->position().y, 300);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(root->position().x, 200);
}

// Three tabs; the first and the third load a template (counted), the second has none.
class Tabs : public UIShellTest {
protected:
    Tabs() {
        // The factory stands in for a real template and counts its calls, so built tells how often
        // content was really created.
        engine::Resources::RegisterPrefab("UI/test/Tab", [this](GameObject* parent) {
            ++built;
            return GameObject::Create("content", parent);
        });
        GameObject* go = GameObject::Create("tabs");
        tabs = go->AddComponent<UITabLoad>();
        for (int i = 0; i < 3; ++i) {
            // Buttons, images and load paths are matched by index, so entry i of each list belongs
            // to the same tab.
            tabs->buttons.emplace_back(GameObject::Create("button", go)->AddComponent<engine::Button>());
            tabs->imageObjs.emplace_back(GameObject::Create("image", go));
        }
        tabs->loadPaths = {"UI/test/Tab", "", "UI/test/Tab"};
        tabs->anchor = GameObject::Create("anchor", go)->transform();
        tabs->OnTabChanged = [this](UITabLoad* t) { changes.push_back(t->CurrentIndex()); };
    }
    // A selected tab hides its button and shows its image; the other tabs do the opposite.
    bool ButtonShown(int i) const { return tabs->buttons[size_t(i)]->gameObject()->activeSelf(); }
    bool ImageShown(int i) const { return tabs->imageObjs[size_t(i)]->activeSelf(); }

    UITabLoad* tabs = nullptr;
    int built = 0;
    std::vector<int> changes;
};

TEST_F(Tabs, TheFirstTabIsSelectedAtTheFirstFrameAndEachContentLoadsOnceOnFirstSelection) {
    engine.RunFrame();
    EXPECT_EQ(tabs->CurrentIndex(), 0);
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_TRUE(ImageShown(0));
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_FALSE(ImageShown(1));
    // Content arrives at least one frame after the selection, and until then GetCurrentObject is
    // null.
    ASSERT_GE(RunUntil([&] { return tabs->GetCurrentObject() != nullptr; }), 1);
    GameObject* first = tabs->GetCurrentObject();
    EXPECT_EQ(first->transform()->parent(), tabs->anchor.get());

    tabs->buttons[1]->onClick.Invoke();
    EXPECT_EQ(tabs->CurrentIndex(), 1);
    EXPECT_FALSE(first->activeSelf());
    // The second tab has an empty path, so it is current without having an object.
    EXPECT_EQ(tabs->GetCurrentObject(), nullptr);
    tabs->buttons[0]->onClick.Invoke();
    engine.RunFrames(5);
    EXPECT_TRUE(first->activeSelf());
    // Coming back to the first tab shows the object kept from before and does not load again.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 0}));

    // A refused click changes nothing.
    tabs->OnValidHandle = [](int index) { return index != 2; };
    tabs->buttons[2]->onClick.Invoke();
    EXPECT_EQ(tabs->CurrentIndex(), 0);
}

TEST_F(Tabs, ALoadingTabIsNotAskedForAgainAndArrivesHiddenWhenAnotherIsCurrent) {
    // Called before any frame has run. The third tab is left and chosen again while its load is
    // pending, and the second tab is current when the content arrives.
    tabs->SetCurrentIndex(2);
    tabs->SetCurrentIndex(1);
    tabs->SetCurrentIndex(2);
    tabs->SetCurrentIndex(1);
    ASSERT_GE(RunUntil([&] { return built > 0; }), 1);
    engine.RunFrames(5);
    // One build means the repeated selection shared the pending load. It also means the first
    // frame kept the tab chosen here, since falling back to the first tab would have built its
    // content too.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(tabs->GetCurrentObject(), nullptr);
    tabs->SetCurrentIndex(2);
    // The content was kept while hidden, so selecting its tab gives it at once, without another
    // wait.
    ASSERT_NE(tabs->GetCurrentObject(), nullptr);
    EXPECT_TRUE(tabs->GetCurrentObject()->activeSelf());
    EXPECT_EQ(built, 1);
}

TEST_F(Tabs, MoreButtonsThanImagesLeaveTheGroupInert) {
    // Three buttons with two images: no tab is selected at the first frame, clicks do nothing, and
    // the index stays at -1.
    tabs->imageObjs.pop_back();
    engine.RunFrame();
    EXPECT_EQ(tabs->CurrentIndex(), -1);
    tabs->buttons[1]->onClick.Invoke();
    EXPECT_EQ(tabs->CurrentIndex(), -1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Effects, OncePlayerShowsItsObjectForTheClipThenHidesItAndCallsBackOnce) {
    GameObject* go = GameObject::Create("ring");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Clip(0.25f), "vfx_pin_ring_close_anim");
    auto* player = go->AddComponent<AnimeOncePlayer>();
    player->anim = anim;
    // Hidden beforehand, to show that Play itself activates the object.
    go->SetActive(false);
    int completed = 0;
    player->onPlayCompleted = [&] { ++completed; };
    player->Play("vfx_pin_ring_close_anim", false);
    EXPECT_TRUE(go->activeSelf());
    // The clip lasts 0.25 s, or 15 frames, so 20 are enough for it to end.
    engine.RunFrames(20);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(completed, 1);

    player->onPlayCompleted = [&] { ++completed; };
    // With true as the second argument the object stays visible after the clip; the callback comes
    // either way.
    player->Play("vfx_pin_ring_close_anim", true);
    engine.RunFrames(20);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(completed, 2);
    // A clip the animation does not have completes nothing, so the count stays at 2.
    player->Play("no such clip", false);
    engine.RunFrames(20);
    EXPECT_EQ(completed, 2);
}

TEST_F(Effects, EffectColourRecoloursItsRenderersWithoutTouchingASharedMaterial) {
    auto rope = engine::Material::Create(engine::Color::FromHex("#ADC998"));
    auto* effectLine = GameObject::Create("ring")->AddComponent<engine::LineRenderer>();
    auto* ropeLine = GameObject::Create("rope")->AddComponent<engine::LineRenderer>();
    effectLine->sharedMaterial = rope;
    ropeLine->sharedMaterial = rope;
    auto* sprite = GameObject::Create("spark")->AddComponent<engine::SpriteRenderer>();
    auto* effect = GameObject::Create("effect")->AddComponent<EffectColor>();
    // A null entry in the list must be skipped, not dereferenced.
    effect->rendererList = {effectLine, nullptr};
    effect->spriteList = {sprite};
    auto red = engine::Material::Create(engine::Color::FromHex("#D9544D"));
    // Both lines share one material, so writing the colour into it would recolour the rope as
    // well. The effect's line must get a material of its own.
    effect->ReadColor(red);
    EXPECT_EQ(effectLine->sharedMaterial->color, red->color);
    EXPECT_EQ(sprite->color, red->color);
    EXPECT_EQ(rope->color, engine::Color::FromHex("#ADC998"));
    std::shared_ptr<engine::Material> own = effectLine->sharedMaterial;
    effect->SetColor(engine::Color::white());
    // The second change reuses that own material, so repeated recolouring does not create a new
    // one each time.
    EXPECT_EQ(effectLine->sharedMaterial, own);
}

}  // namespace
