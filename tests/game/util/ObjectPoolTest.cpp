/*
 * Checks how ObjectPool stores game objects and components under string keys, hands them back and
 * destroys the surplus. Each test pushes objects through the shared instance and looks at their
 * parent, position and lifetime. Destruction is checked after a frame has run, through references
 * that turn false once the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/util/IRecycle.h"
#include "game/util/ObjectPool.h"

namespace {

using TolkLib::ObjectPool;

// Counts the pool's notices, so that a missing or doubled call shows.
struct Joint : engine::Component, TolkLib::IRecycle {
    int recycled = 0, reused = 0;
    void OnRecycle() override { ++recycled; }
    void OnReUse() override { ++reused; }
};

class Pool : public ::testing::Test {
protected:
    // The position is not zero, so the pool's reset to the origin can be seen.
    engine::GameObject* Make(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->localPosition = {5.0f, 6.0f, 0.0f};
        return go;
    }
    // Declared before _pool because members are initialised in order: the engine has to exist when
    // Instance() is called.
    engine::HeadlessEngine _engine;
    ObjectPool* _pool = ObjectPool::Instance();
};

TEST_F(Pool, GivesObjectsBackOldestFirstHiddenUnderThePool) {
    std::vector<engine::GameObject*> pushed;
    for (int i = 0; i < 3; ++i) {
        pushed.push_back(Make("o" + std::to_string(i)));
        _pool->Push("SPRINT_POOL", pushed.back());
    }
    EXPECT_EQ(pushed[0]->transform()->parent(), _pool->transform());
    EXPECT_EQ(pushed[0]->transform()->localPosition, (engine::Vec3{}));
    EXPECT_FALSE(pushed[0]->activeInHierarchy());

    engine::GameObject* kept = Make("kept");
    // With true as the third argument the object is not moved under the pool, so its parent stays
    // null.
    _pool->Push("other", kept, true);
    EXPECT_EQ(kept->transform()->parent(), nullptr);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(_pool->Get("SPRINT_POOL"), pushed[i]);
    EXPECT_EQ(_pool->Get("SPRINT_POOL"), nullptr);
    EXPECT_EQ(_pool->Get("unknown"), nullptr);
    EXPECT_EQ(_pool->Get<engine::GameObject>("other"), kept);
}

TEST_F(Pool, TheLimitIsExceededByOneThenObjectsAreDestroyed) {
    std::vector<engine::Ref<engine::GameObject>> pushed;
    for (int i = 0; i < 152; ++i) {
        engine::GameObject* go = Make("o");
        pushed.emplace_back(go);
        _pool->Push("k", go);
    }
    // The push that finds 150 objects is still accepted and makes 151; the next one, index 151, is
    // destroyed instead of stored.
    EXPECT_EQ(_pool->Count("k"), 151);
    EXPECT_TRUE(_pool->HasLimit("k"));
    _engine.RunFrame();
    EXPECT_FALSE(pushed[151]);
    EXPECT_TRUE(pushed[150]);

    // A lower limit destroys the oldest.
    _pool->SetLimit("k", 2);
    _engine.RunFrame();
    // SetLimit trims to exactly 2, leaving the newest, 149 and 150.
    EXPECT_EQ(_pool->Count("k"), 2);
    EXPECT_FALSE(pushed[148]);
    EXPECT_EQ(_pool->Get("k"), pushed[149].get());

    _pool->Clear("k");
    _engine.RunFrame();
    EXPECT_FALSE(pushed[150]);
    EXPECT_EQ(_pool->Count("k"), 0);
    // Clear empties the key but keeps its limit.
    EXPECT_TRUE(_pool->HasLimit("k"));
    EXPECT_FALSE(_pool->HasLimit("never"));
}

TEST_F(Pool, RecyclableComponentsAreToldAndNothingIsNotPooled) {
    Joint* joint = Make("joint")->AddComponent<Joint>();
    _pool->Push("joints", joint);
    EXPECT_EQ(joint->recycled, 1);
    EXPECT_EQ(joint->gameObject()->transform()->parent(), _pool->transform());
    EXPECT_EQ(_pool->Get<Joint>("joints"), joint);
    EXPECT_EQ(joint->reused, 1);

    engine::LogCapture log;
    _pool->Push("joints", nullptr);
    _pool->Push("", Make("x"));
    // A null object and an empty key are both refused with the same message.
    EXPECT_EQ(log.Count("Don't try to push a null to pool!"), 2);
    EXPECT_EQ(_pool->Count("joints"), 0);

    // Something destroyed while pooled is not handed out.
    engine::GameObject* gone = Make("gone");
    _pool->Push("joints", gone);
    engine::Destroy(gone);
    _engine.RunFrame();
    EXPECT_EQ(_pool->Get("joints"), nullptr);
}

}  // namespace
