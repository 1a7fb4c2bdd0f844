/*
 * Checks two kinds of lazily created single instances, one living as a component on a GameObject
 * and one as a plain object, both recorded by a shared manager. The first request finds an
 * existing component or creates one under the manager's object; later requests return the same
 * pointer until the instance is destroyed. The manager is itself a component that can be replaced,
 * and its entries must then carry over.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/framework/MonoSingleton.h"
#include "game/framework/Singleton.h"
#include "game/framework/SingletonManager.h"

namespace {

class TestService : public MonoSingleton<TestService> {
public:
    static constexpr std::string_view CLASS_NAME = "Test.TestService";
    int value = 0;
};

class TestPlain : public Singleton<TestPlain> {
public:
    static constexpr std::string_view CLASS_NAME = "Test.TestPlain";
    int value = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    engine::HeadlessEngine engine;
};

TEST_F(SingletonTest, FirstUseCreatesTheServiceUnderTheManagerAndBothSurviveSceneChanges) {
    TestService* service = TestService::Instance();
    ASSERT_NE(service, nullptr);
    // The path is the manager's object followed by the service's CLASS_NAME, so changing either
    // string breaks this lookup.
    EXPECT_EQ(engine::GameObject::Find("SingleManager(auto create)/Test.TestService"), service->gameObject());
    EXPECT_EQ(TestService::Instance(), service);

    engine::SceneManager::RegisterScene("Scene/Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Scene/Other");
    engine.RunFrame();
    EXPECT_EQ(TestService::Instance(), service);
    EXPECT_EQ(SingletonManager::Instance()->gameObject()->name, "SingleManager(auto create)");
}

TEST_F(SingletonTest, TheFirstOfTwoSceneObjectsIsTheInstanceAndTheOtherIsIgnored) {
    auto* first = engine::GameObject::Create("first")->AddComponent<TestService>();
    auto* second = engine::GameObject::Create("second")->AddComponent<TestService>();
    // Components already in the scene are used before anything is created. The first one added
    // wins, the second is left alone, and no object appears under the manager.
    EXPECT_EQ(TestService::Instance(), first);
    EXPECT_FALSE(second->isDestroyPending());
    EXPECT_EQ(engine::GameObject::Find("SingleManager(auto create)/Test.TestService"), nullptr);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedOnTheNextRequest) {
    TestService* service = TestService::Instance();
    service->value = 7;
    engine::Destroy(service->gameObject());
    // Destruction is deferred, so the old object still exists here, but a request must already
    // pass over it.
    EXPECT_NE(TestService::Instance(), service);  // asked again in the same frame
    engine.RunFrame();
    TestService* again = TestService::Instance();
    ASSERT_NE(again, nullptr);
    // The old pointer can't be used after the frame, so the value tells the two apart: 7 was set
    // on the old instance and a new one starts at 0.
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(TestService::Instance(), again);
}

TEST_F(SingletonTest, ANewManagerTakesOverAndKeepsTheOtherOnesEntries) {
    TestService* service = TestService::Instance();
    SingletonManager* old = SingletonManager::Instance();
    auto* fresh = engine::GameObject::Create("fresh")->AddComponent<SingletonManager>();
    EXPECT_EQ(SingletonManager::Instance(), fresh);
    EXPECT_NE(fresh, old);
    // The new manager took the entry over and hands out the existing service; creating a second
    // one would have given another pointer.
    EXPECT_EQ(fresh->GetMonInstance<TestService>(), service);
    EXPECT_EQ(fresh->monoSingletons().size(), old->monoSingletons().size());
}

TEST_F(SingletonTest, PlainSingletonIsSharedUntilDestoryed) {
    TestPlain::Instance()->value = 3;
    EXPECT_EQ(TestPlain::Instance()->value, 3);
    EXPECT_TRUE(SingletonManager::Instance()->singletons().contains("Test.TestPlain"));
    // Removes the manager's entry, so the next request builds a new object with value 0 instead of
    // 3.
    TestPlain::Destory();
    EXPECT_FALSE(SingletonManager::Instance()->singletons().contains("Test.TestPlain"));
    EXPECT_EQ(TestPlain::Instance()->value, 0);
    // The request just above created an instance again, so it is removed once more at the end.
    TestPlain::Destory();
}

}  // namespace
