/*
 * Steps a headless engine frame by frame and compares the exact sequence of component callbacks
 * with the expected one. The recording components append to one shared list, and taking the list
 * also empties it, so a check sees just the calls made since the previous take. Some tests take
 * and ignore the result to discard setup calls before the frame they care about. Others attach an
 * action to a component's Update, to create, destroy or throw in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Shared by the components of a test and global, so it outlives each test; the fixture clears it
// before the next one.
std::vector<std::string> g_calls;

// Records every callback as "<tag>.<callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : tag(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of noted, so the exact call lists need not allow for fixed steps, whose
    // number varies from frame to frame.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        Note("Update");
        // Runs after the note, so callbacks caused by the action are listed behind this
        // component's own Update.
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::string tag;
    std::function<void(Recorder*)> onUpdate;
    int fixedUpdates = 0;

private:
    void Note(const char* what) { g_calls.push_back(tag + "." + what); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Swapping with an empty list hands out the calls and resets the record in one step. A
    // forgotten Take leaves old calls in front of the next expected list.
    Calls Take() {
        Calls out;
        out.swap(g_calls);
        return out;
    }
    HeadlessEngine engine;
};

}  // namespace

TEST_F(LifecycleTest, CallbackOrderTable) {
    // Filled in by the steps as they run; the lambdas capture these variables by reference, so
    // later steps see the objects made by earlier ones.
    GameObject *parent = nullptr, *child = nullptr, *late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expected;
    };
    // The steps build on each other: each starts from the state the previous one left, so moving
    // or removing a row changes what the rows after it must expect.
    std::vector<Step> steps = {
        {"create parent and child",
         [&] {
             parent = GameObject::Create("parent");
             // On an active object Awake and OnEnable run inside AddComponent, which is why they
             // show up before a frame has run. Start waits for the next frame.
             parent->AddComponent<Recorder>("p");
             child = GameObject::Create("child", parent);
             child->AddComponent<Recorder>("c");
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        {"first frame",
         [&] { engine.RunFrame(); },
         {"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
        {"second frame",
         [&] { engine.RunFrame(); },
         {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
        {"deactivate parent", [&] { parent->SetActive(false); }, {"p.OnDisable", "c.OnDisable"}},
        {"frame while inactive", [&] { engine.RunFrame(); }, {}},
        {"reactivate parent", [&] { parent->SetActive(true); }, {"p.OnEnable", "c.OnEnable"}},
        {"add to an inactive object",
         [&] {
             late = GameObject::Create("late");
             // Deactivated before the component is added, so even Awake is held back until the
             // object is first activated.
             late->SetActive(false);
             late->AddComponent<Recorder>("l");
         },
         {}},
        {"activate it", [&] { late->SetActive(true); }, {"l.Awake", "l.OnEnable"}},
        {"frame",
         [&] { engine.RunFrame(); },
         {"l.Start", "p.Update", "c.Update", "l.Update", "p.LateUpdate", "c.LateUpdate", "l.LateUpdate"}},
        {"pause and resume",
         [&] {
             engine.NotifyPause(true);
             engine.NotifyPause(true);  // repeated notices are not delivered twice
             engine.NotifyPause(false);
         },
         {"p.Pause(true)", "c.Pause(true)", "l.Pause(true)", "p.Pause(false)", "c.Pause(false)",
          "l.Pause(false)"}},
        {"destroy parent", [&] { Destroy(parent); }, {}},
        {"frame: no more updates for it, children destroyed first",
         [&] { engine.RunFrame(); },
         {"l.Update", "l.LateUpdate", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
        {"quit", [&] { engine.Shutdown(); }, {"l.Quit", "l.OnDisable", "l.OnDestroy"}},
    };
    for (auto& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
}

// The new component gets Awake and OnEnable in the middle of the spawner's Update, but neither
// Update nor LateUpdate in that frame. Its Start then opens the next frame, ahead of the older
// component's Update.
TEST_F(LifecycleTest, ComponentMadeDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>("s");
    spawner->onUpdate = [](Recorder* self) {
        self->onUpdate = nullptr;
        GameObject::Create("spawned")->AddComponent<Recorder>("n");
    };
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable",
                             "s.LateUpdate"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

// A component that waited frames without being startable starts in the frame after whatever
// made it startable, however that came about.
TEST_F(LifecycleTest, AComponentWaitingToStartStartsOnceItCan) {
    GameObject* hiddenParent = GameObject::Create("hiddenParent");
    hiddenParent->SetActive(false);
    GameObject* shown = GameObject::Create("shown");
    // hold makes a component that has not started yet unable to start; release undoes that in the
    // way the case is named after.
    struct Case {
        const char* way;
        std::function<void(Recorder*)> hold, release;
    };
    const Case cases[] = {
        {"enabled", [](Recorder* r) { r->SetEnabled(false); }, [](Recorder* r) { r->SetEnabled(true); }},
        {"activated", [](Recorder* r) { r->gameObject()->SetActive(false); },
         [](Recorder* r) { r->gameObject()->SetActive(true); }},
        {"its parent activated", [&](Recorder* r) { r->transform()->SetParent(hiddenParent->transform()); },
         [&](Recorder*) { hiddenParent->SetActive(true); }},
        {"moved under an active parent", [&](Recorder* r) { r->transform()->SetParent(hiddenParent->transform()); },
         [&](Recorder* r) { r->transform()->SetParent(shown->transform()); }},
    };
    for (const Case& c : cases) {
        // The case that activates this parent leaves it active, so it is hidden again before each
        // case.
        hiddenParent->SetActive(false);
        auto* waiting = GameObject::Create(c.way)->AddComponent<Recorder>(c.way);
        // Held after Awake and OnEnable but before the first frame, so Start is still outstanding.
        c.hold(waiting);
        // Several frames go by first, so the component is no longer a newly added one when it is
        // released.
        engine.RunFrames(3);
        Take();
        engine.RunFrame();
        // No other recorder is alive at this point, so the frame must yield no calls at all.
        EXPECT_EQ(Take(), Calls{}) << c.way << ": while held";
        c.release(waiting);
        // Drops what the release itself caused, such as OnEnable, so that Start has to come from
        // the frame that follows.
        Take();
        engine.RunFrame();
        const Calls calls = Take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(c.way) + ".Start"), calls.end()) << c.way;
        // The frame after Destroy really removes the object; otherwise its calls would break the
        // empty-frame check of the next case.
        Destroy(waiting->gameObject());
        engine.RunFrame();
        Take();
    }
}

// Has LateUpdate only: the Update pass drops it after its first frame, the LateUpdate pass keeps it.
class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};

// Checks that leaving and rejoining the passes does not disturb the calling order, which follows
// creation and not the time of enabling. The component with LateUpdate alone sits between the two
// recorders, so a misplaced entry shows in the LateUpdate half.
TEST_F(LifecycleTest, PassListsFollowEnableDestroyAndAddInCreationOrder) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("late")->AddComponent<LateOnly>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    // The first frame contains the Start calls; after two frames the lists have settled.
    engine.RunFrames(2);
    Take();
    const Calls steady{"a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"};
    engine.RunFrame();
    EXPECT_EQ(Take(), steady);

    a->SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "b.Update", "late.LateUpdate", "b.LateUpdate"}));
    a->SetEnabled(true);
    // If re-enabled components were simply appended, the order a, late, b would turn into late, a,
    // b after these toggles. The frame below must still give a, late, b.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    Take();
    engine.RunFrame();
    EXPECT_EQ(Take(), steady);

    // Destroyed before the frame begins, so b gets no Update or LateUpdate in it; its OnDisable
    // and OnDestroy come at the end of that frame, after d has started and updated.
    Destroy(b->gameObject());
    GameObject::Create("d")->AddComponent<Recorder>("d");
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"d.Awake", "d.OnEnable", "d.Start", "a.Update", "d.Update", "a.LateUpdate",
                             "late.LateUpdate", "d.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"a.Update", "d.Update", "a.LateUpdate", "late.LateUpdate", "d.LateUpdate"}));
}

// Destruction takes effect for the passes at once but for the objects only at the end of the
// frame. So a misses its LateUpdate, c misses both Update and LateUpdate, and their OnDisable and
// OnDestroy follow b's LateUpdate. Destroying a twice still yields one pair of callbacks.
TEST_F(LifecycleTest, DestroyInsideUpdateOfSelfAndOfAnother) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    auto* c = GameObject::Create("c")->AddComponent<Recorder>("c");
    engine.RunFrame();
    Take();
    // Refs, unlike the raw pointers, can be asked after the frame whether their objects are gone.
    Ref<GameObject> refA(a->gameObject()), refC(c->gameObject());
    // a destroys itself twice (idempotent) and c, which comes later in the same frame.
    a->onUpdate = [&](Recorder* self) {
        Destroy(self->gameObject());
        Destroy(self->gameObject());
        Destroy(c->gameObject());
    };
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy",
                             "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refC);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate"}));
    (void)b;
}

// An exception ends only the Update call that threw it: b still updates, and a still gets its
// LateUpdate and is updated again in the next frame.
TEST_F(LifecycleTest, ThrowingUpdateIsLoggedOnceAndOthersStillUpdate) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    a->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    LogCapture log;
    engine.RunFrame();
    engine.RunFrame();
    // Two frames with one throw each give two entries; a repeated message is not swallowed before
    // it reaches the capture.
    EXPECT_EQ(log.Count("Exception in "), 2);
    EXPECT_TRUE(log.Contains("Recorder.Update: boom"));
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                             "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update",
                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsComeFromAnAccumulatorAndAreCappedPerFrame) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>("r");
    // A fixed step is 0.02 s, so 1 s holds 50 of them. The first frame adds only about 0.0167 s,
    // and the step comes once the second brings the sum to 0.033 s.
    engine.RunFrames(60);  // 1 s of 1/60 s frames; the first frame (1/60 s) is too short for a step
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_FLOAT_EQ(Time::time, 1.0f);

    // The frame length can be set on the headless backend only, hence the cast from the engine's
    // general backend type.
    auto& headless = static_cast<HeadlessBackend&>(engine.backend());
    headless.SetFrameDelta(0.25);  // a slow frame: 12.5 steps due, at most 5 run, the backlog is dropped
    r->fixedUpdates = 0;
    engine.RunFrame();
    EXPECT_EQ(r->fixedUpdates, Time::MAX_FIXED_STEPS_PER_FRAME);
    r->fixedUpdates = 0;
    headless.SetFrameDelta(1.0 / 60.0);
    engine.RunFrame();
    // Keeping the 7.5 steps left over from the slow frame would make this one hit the cap again. A
    // frame of 1/60 s is worth about 0.83 of a step, so the single step also shows that a fraction
    // of a step was carried over.
    EXPECT_EQ(r->fixedUpdates, 1);
}
