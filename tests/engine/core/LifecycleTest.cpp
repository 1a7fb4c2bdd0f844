#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every callback as "<name>.<callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { g_calls.push_back(_tag + "." + what); }
    std::string _tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFramesChildrenDestroyedFirst) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    g_calls.clear();
    engine.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate",
                                                 "c.LateUpdate"}));

    g_calls.clear();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Destroy(parent);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Pause(true)", "c.Pause(true)", "p.Pause(false)",
                                                 "c.Pause(false)"}));
    g_calls.clear();
    Ref<GameObject> ref(parent);
    engine.RunFrame();  // marked: no more Update, freed at the end of the frame
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
}
