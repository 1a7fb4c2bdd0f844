/*
 * Loads registered scenes on a headless engine and checks what outlives the switch, when a
 * requested load takes effect and how the two clocks behave. A scene is registered as a path with
 * a function that fills it. The asynchronous load is requested from a component's Update and
 * applied in the following frame, so the test looks at the operation after each frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    // Counts across all instances and is never reset by itself, so a test zeroes it just before
    // the part it measures.
    static inline int destroyedTotal = 0;
    void OnDestroy() override { ++destroyedTotal; }
};

// Requests a load from inside a frame, as game code does.
class Loader : public Component {
public:
    std::function<void()> load;
    void Update() override {
        // Empties the member before calling, so the request is made in one frame only.
        if (load) std::exchange(load, nullptr)();
    }
};

}  // namespace

TEST(SceneTest, SingleLoadKeepsSurvivorsDestroysTheRestAndRestartsTheSceneClock) {
    HeadlessEngine engine;
    SceneManager::RegisterScene("Scene/First",
                                [](Scene&) { GameObject::Create("firstOnly")->AddComponent<Marker>(); });
    SceneManager::RegisterScene("Scene/Second", [](Scene&) { GameObject::Create("secondOnly"); });
    SceneManager::LoadScene("Scene/First");
    GameObject* survivor = GameObject::Create("survivor");
    survivor->AddComponent<Marker>();
    DontDestroyOnLoad(survivor);
    // Found without running a frame: LoadScene, unlike the asynchronous variant, has filled the
    // scene by the time it returns.
    Ref<GameObject> firstOnly(GameObject::Find("firstOnly"));
    ASSERT_TRUE(firstOnly);
    engine.RunFrames(30);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.5f, 1e-4f);

    Marker::destroyedTotal = 0;
    std::shared_ptr<AsyncOperation> op;
    bool completedCalled = false;
    survivor->AddComponent<Loader>()->load = [&] {
        op = SceneManager::LoadSceneAsync("Scene/Second");
        // Can be set after the request, since the load does not apply before the next frame.
        op->completed = [&] { completedCalled = true; };
    };
    engine.RunFrame();  // the load is requested in this frame's Update
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone) << "a frame passes before the load applies";
    EXPECT_TRUE(firstOnly);
    engine.RunFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completedCalled);
    EXPECT_FALSE(firstOnly);
    // Only the marker of the first scene's object was destroyed; the survivor's marker accounts
    // for the missing second one.
    EXPECT_EQ(Marker::destroyedTotal, 1);
    EXPECT_EQ(GameObject::Find("survivor"), survivor);
    EXPECT_NE(GameObject::Find("secondOnly"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene()->path(), "Scene/Second");
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 0.0f);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), survivor->GetComponent<Marker>());
    engine.RunFrame();
    EXPECT_NEAR(Time::timeSinceLevelLoad, 1.0f / 60.0f, 1e-5f);
    // The overall clock is not restarted: 33 frames of 1/60 s make 0.55 s.
    EXPECT_GT(Time::time, 0.5f);
}

TEST(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    HeadlessEngine engine;
    GameObject* keep = GameObject::Create("keep");
    LogCapture log;
    // An operation is returned for an unknown path too, but it stays unfinished.
    auto op = SceneManager::LoadSceneAsync("Scene/Nowhere");
    engine.RunFrames(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(log.Count("Scene/Nowhere"), 1);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}
