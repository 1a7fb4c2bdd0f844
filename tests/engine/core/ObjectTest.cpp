/*
 * Checks the object model on a headless engine: handles to destroyed objects, component lookup,
 * reparenting and the active state inherited through the hierarchy. Destroy only marks an object,
 * and running a frame carries the destruction out, so the tests look at the state on both sides of
 * that frame. Several go on to reuse, move or toggle objects after asking about them, to catch
 * answers that were kept too long.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class Base : public Component {};
class Derived : public Base {};

class ObjectTest : public ::testing::Test {
protected:
    HeadlessEngine engine;
};

// Rotations go through floating-point sine and cosine, so results such as 0 or -1 may be off by a
// tiny amount.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(ObjectTest, RefGoesStaleAfterDestroyAndStaysStaleWhenTheSlotIsReused) {
    GameObject* go = GameObject::Create("first");
    auto* comp = go->AddComponent<Derived>();
    Ref<GameObject> goRef(go);
    Ref<Base> compRef(comp);  // a Ref of a base class resolves to the derived object
    EXPECT_EQ(compRef.get(), comp);

    Destroy(go);
    // A Ref resolves to an object that is merely marked for destruction; the pending flag is what
    // tells the two states apart.
    EXPECT_EQ(goRef.get(), go) << "still valid until the end of the frame";
    EXPECT_TRUE(go->isDestroyPending());
    engine.RunFrame();
    EXPECT_FALSE(goRef);
    EXPECT_EQ(compRef.get(), nullptr);

    // The freed slots are handed out again; the old handles must not see the new objects.
    std::vector<GameObject*> fresh;
    // Eight objects, so the test does not depend on the order in which free slots are handed out;
    // one match is enough.
    for (int i = 0; i < 8; ++i) fresh.push_back(GameObject::Create("next"));
    bool reused = false;
    // The stale Ref still holds its old id, so its slot number can be compared even though the
    // object is gone.
    for (GameObject* g : fresh) reused |= g->id().slot == goRef.id().slot;
    EXPECT_TRUE(reused);
    EXPECT_EQ(goRef.get(), nullptr);
    EXPECT_EQ(compRef.get(), nullptr);
}

TEST_F(ObjectTest, GetComponentFindsExactOrDerivedAndSkipsDestroyed) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* derived = child->AddComponent<Derived>();
    // GetComponent looks at the object itself and not at its children.
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), derived);
    // The search upwards begins at the object itself, so the child's own transform wins over the
    // root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
    child->SetActive(false);
    // The search through children skips inactive objects unless the argument asks for them.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), derived);
    Destroy(derived);
    // A component marked for destruction is hidden from lookup immediately, without a frame in
    // between, whereas a Ref would still resolve to it.
    EXPECT_EQ(child->GetComponent<Base>(), nullptr);
}

TEST_F(ObjectTest, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 20, 0};
    parent->transform()->localEulerAngles = {0, 0, 90};
    parent->transform()->localScale = {2, 2, 1};
    GameObject* item = GameObject::Create("item");
    item->transform()->localPosition = {12, 20, 0};

    // Keeps the world placement by default and works out new local values. The world offset from
    // the parent is (2, 0); turning it back by 90 degrees gives (0, -2), and dividing by the scale
    // of 2 gives (0, -1). The local scale becomes 1 / 2 = 0.5 in the same way.
    item->transform()->SetParent(parent->transform());
    ExpectNear(item->transform()->position(), {12, 20, 0});
    ExpectNear(item->transform()->localPosition, {0, -1, 0});  // 2 units right = 1 unit down in parent space
    ExpectNear(item->transform()->localScale, {0.5f, 0.5f, 1});
    ExpectNear(parent->transform()->InverseTransformPoint(item->transform()->position()),
               item->transform()->localPosition);

    // With false the local values stay and the world placement may jump: without a parent, local
    // (0, -1) is also the world position.
    item->transform()->SetParent(nullptr, false);
    ExpectNear(item->transform()->position(), {0, -1, 0});
}

TEST_F(ObjectTest, HierarchyFindSiblingOrderAndCycleRefusal) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* leaf = GameObject::Create("leaf", b);
    // Transform::Find takes a path relative to the transform, while GameObject::Find below names
    // the root object too.
    EXPECT_EQ(root->transform()->Find("b/leaf"), leaf->transform());
    EXPECT_EQ(root->transform()->Find("b/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/leaf"), leaf);

    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);

    LogCapture log;
    // leaf lies below root, so accepting it as root's parent would close a loop. The call leaves
    // the hierarchy as it was and logs the refusal.
    root->transform()->SetParent(leaf->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count("SetParent refused"), 1);

    // Moving under an inactive parent disables; destroying the parent frees the moved child too.
    root->SetActive(false);
    GameObject* loose = GameObject::Create("loose");
    Ref<GameObject> looseRef(loose);
    // a is active itself but hangs under the disabled root, so loose inherits the inactive state
    // from two levels up.
    loose->transform()->SetParent(a->transform());
    EXPECT_FALSE(loose->activeInHierarchy());
    Destroy(root);
    engine.RunFrame();
    EXPECT_FALSE(looseRef);
}

// The kept active-in-hierarchy flag follows every change above an object once it was asked.
TEST_F(ObjectTest, ActiveInHierarchyFollowsAncestorsAndReparentingAfterBeingAsked) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top);
    GameObject* leaf = GameObject::Create("leaf", middle);
    GameObject* other = GameObject::Create("other");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // Cumulative steps: each change acts on the hierarchy the previous row left, and leafActive is
    // the expected answer after it.
    const Step steps[] = {
        {"all active", [] {}, true},
        {"grandparent disabled", [&] { top->SetActive(false); }, false},
        {"moved under an active root", [&] { leaf->transform()->SetParent(other->transform()); }, true},
        {"new parent disabled", [&] { other->SetActive(false); }, false},
        {"moved back under the disabled chain", [&] { leaf->transform()->SetParent(middle->transform()); }, false},
        {"grandparent enabled again", [&] { top->SetActive(true); }, true},
        {"itself disabled", [&] { leaf->SetActive(false); }, false},
        {"itself enabled", [&] { leaf->SetActive(true); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        // Asking after every step matters, because it makes the object keep an answer that the
        // next change then has to invalidate.
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.what;
        // middle is never switched off itself and stays under top, so its state must equal top's
        // own flag, wherever leaf has been moved.
        EXPECT_EQ(middle->activeInHierarchy(), top->activeSelf()) << step.what;
    }
}
