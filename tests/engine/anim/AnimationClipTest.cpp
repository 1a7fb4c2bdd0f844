/*
 * Drives JSON clips through the two players, Animation and Animator, and through the asset store.
 * The fixture parses two clips and builds a panel with a child named glow; running headless frames
 * then poses the panel's scale and the child's alpha and active flag, and hands events to a
 * receiver on the panel. The tests read the results back from those places. The load tests do
 * without the fixture: one feeds broken texts to the parser, the other reads a clip from a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/IColorTarget.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TempAssets.h"

using namespace engine;

namespace {

// The events stand out of time order, yet the tests expect Begin, Mid, End, so firing has to
// follow the times. The path "glow" must match the name of the child made in SetUp.
const char* POP_IN = R"({
  "length": 0.5,
  "curves": [
    { "property": "localScale.x", "keys": [[0, 0, "OutBack"], [0.5, 1]] },
    { "path": "glow", "property": "alpha", "keys": [[0, 0], [0.4, 1]] },
    { "path": "glow", "property": "active", "keys": [[0, 0], [0.2, 1]] }
  ],
  "events": [ { "time": 0.5, "function": "End" }, { "time": 0, "function": "Begin" },
              { "time": 0.25, "function": "Mid" } ]
})";

// No length is given: the clip runs to its last key and event at 0.3 s, which the file test below
// checks.
const char* CLOSE = R"({
  "curves": [ { "property": "localScale.x", "keys": [[0, 1], [0.3, 0]] } ],
  "events": [ { "time": 0.3, "function": "Closed" }, { "time": 0.1, "function": "Stray" } ]
})";

class Tint : public Component, public IColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    // Red, green and blue are nonzero and alpha starts at 0, so a test can see that an alpha curve
    // leaves the other channels alone.
    Color color{0.2f, 0.4f, 0.6f, 0.0f};
};

class Receiver : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // False means the event was not taken, which the animator test expects to find in the log.
        if (e.functionName == "Stray") return false;
        calls.push_back(e.functionName);
        return true;
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<AnimationSystem>(), EngineSystem::ORDER_ANIMATION);
        root = GameObject::Create("panel");
        glow = GameObject::Create("glow", root)->AddComponent<Tint>();
        receiver = root->AddComponent<Receiver>();
        popIn = AnimationClip::FromJson(POP_IN, "pop_in");
        close = AnimationClip::FromJson(CLOSE, "close");
        ASSERT_TRUE(popIn && close);
    }

    HeadlessEngine engine;
    GameObject* root = nullptr;
    Tint* glow = nullptr;
    Receiver* receiver = nullptr;
    std::shared_ptr<AnimationClip> popIn, close;
};

TEST_F(AnimationClipTest, AnimationPlaysANamedClipSettingCurvesAndFiringEventsOnce) {
    auto* anim = root->AddComponent<Animation>();
    // Switched off before the first frame, so that the explicit Play is what starts the clip.
    anim->playAutomatically = false;
    anim->AddClip(popIn, "pop_in");
    EXPECT_FALSE(anim->Play("missing"));
    ASSERT_TRUE(anim->Play("pop_in"));
    EXPECT_EQ(root->transform()->localScale.x, 0.0f);  // posed at once
    EXPECT_FALSE(glow->gameObject()->activeSelf());

    // 15 frames are 0.25 s, half the clip: Mid is just due, and glow is past its active key at 0.2
    // s.
    engine.RunFrames(15);
    EXPECT_TRUE(anim->IsPlaying("pop_in"));
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_GT(root->transform()->localScale.x, 1.0f);  // the back ease overshoots
    EXPECT_EQ(receiver->calls, (Calls{"Begin", "Mid"}));

    // 45 frames in all make 0.75 s, past the 0.5 s end, so the last keys must hold exactly and End
    // must have fired once.
    engine.RunFrames(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(root->transform()->localScale.x, 1.0f);
    EXPECT_EQ(glow->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(receiver->calls, (Calls{"Begin", "Mid", "End"}));
}

TEST_F(AnimationClipTest, ALoopingClipFiresItsEventsEveryCycle) {
    auto looping = std::make_shared<AnimationClip>(*popIn);
    looping->loop = true;
    auto* anim = root->AddComponent<Animation>();
    anim->clip = looping;
    // Two cycles take 1.0 s; the remaining 0.2 s reach Begin of the third cycle but not its Mid at
    // 0.25 s.
    engine.RunFrames(73);  // started in the first frame, then 1.2 s
    EXPECT_EQ(receiver->calls, (Calls{"Begin", "Mid", "End", "Begin", "Mid", "End", "Begin"}));
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationClipTest, AnimatorEntersItsDefaultStateAndHoldsTheLastPoseOfAState) {
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("open", popIn);
    animator->AddState("LoadingClose", close);
    // There is no Play call here: the state added first is the default one. 40 frames outlast its
    // 0.5 s.
    engine.RunFrames(40);
    EXPECT_EQ(animator->currentState(), "open");
    EXPECT_EQ(receiver->calls, (Calls{"Begin", "Mid", "End"}));

    LogCapture log;
    EXPECT_FALSE(animator->Play("nope"));
    EXPECT_EQ(log.Count("no state nope"), 1);
    receiver->calls.clear();
    ASSERT_TRUE(animator->Play("LoadingClose"));
    // 0.5 s for a 0.3 s clip: the pose stays on the last key and normalizedTime stops at 1 instead
    // of counting on.
    engine.RunFrames(30);
    EXPECT_EQ(receiver->calls, Calls{"Closed"});
    EXPECT_EQ(log.Count("AnimationEvent Stray on panel has no receiver"), 1);
    EXPECT_EQ(root->transform()->localScale.x, 0.0f);
    EXPECT_EQ(animator->normalizedTime(), 1.0f);

    root->SetActive(false);
    root->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(animator->currentState(), "open");
}

TEST(AnimationClipLoadTest, BadClipTextsGiveNoClipAndOneLogLine) {
    // The second text is valid JSON but not an object; the later ones are objects with one wrong
    // part each, such as a key without a value, an unknown ease, a numeric path or an event
    // without a function.
    const char* texts[] = {
        "not json",
        "[1, 2]",
        R"({"curves": {}})",
        R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
        R"({"curves": [{"property": "alpha", "keys": [[0]]}]})",
        R"({"curves": [{"property": "alpha", "keys": [[0, 1, "Sideways"]]}]})",
        R"({"curves": [{"property": "alpha", "path": 3, "keys": [[0, 1]]}]})",
        R"({"events": [{"time": 1}]})",
        R"({"loop": "yes"})",
    };
    for (const char* text : texts) {
        LogCapture log;
        EXPECT_EQ(AnimationClip::FromJson(text, "bad.anim.json"), nullptr) << text;
        EXPECT_EQ(log.Count("AnimationClip : cannot read bad.anim.json"), 1) << text;
    }
}

TEST(AnimationClipLoadTest, ClipFilesLoadByPathOnceTheSystemExists) {
    HeadlessEngine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>(), EngineSystem::ORDER_ANIMATION);
    TempAssets assets;
    assets.Write("UI/anim/cell_anim_unlock.anim.json", CLOSE);
    // The path leaves out .anim.json, and the clip's name is the last path part without folder or
    // extension.
    auto clip = Resources::Load<AnimationClip>("UI/anim/cell_anim_unlock");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "cell_anim_unlock");
    EXPECT_FLOAT_EQ(clip->length, 0.3f);
}

}  // namespace
