#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The world matrix worked out from scratch, as the chain's product of local matrices.
Matrix3x3 Uncached(const Transform* t) {
    Matrix3x3 local = Matrix3x3::TRS(t->localPosition.xy(), t->localEulerAngles.z, t->localScale.xy());
    return t->parent() ? Uncached(t->parent()) * local : local;
}

}  // namespace

// Each change anywhere above a transform whose world matrix was already asked for must reach it;
// between changes the kept matrix must equal a fresh one.
TEST(TransformWorldCacheTest, FollowsEveryChangeAboveAfterBeingAsked) {
    HeadlessEngine engine;
    Transform* root = GameObject::Create("root")->transform();
    Transform* middle = GameObject::Create("middle", root->gameObject())->transform();
    Transform* leaf = GameObject::Create("leaf", middle->gameObject())->transform();
    Transform* sibling = GameObject::Create("sibling", middle->gameObject())->transform();
    Transform* other = GameObject::Create("other")->transform();
    root->localPosition = {3.0f, -2.0f, 0.0f};
    middle->localEulerAngles = {0.0f, 0.0f, 30.0f};
    leaf->localPosition = {1.0f, 0.5f, 0.0f};
    sibling->localPosition = {-1.0f, 2.0f, 0.0f};
    other->localPosition = {-4.0f, 1.0f, 0.0f};
    other->localScale = {2.0f, 0.5f, 1.0f};

    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"nothing", [] {}},
        {"the root moved", [&] { root->localPosition.x += 5.0f; }},
        {"the middle turned", [&] { middle->localEulerAngles.z = -75.0f; }},
        {"the root scaled on one axis", [&] { root->localScale.y = 3.0f; }},
        {"the leaf itself moved", [&] { leaf->localPosition = {-2.0f, 4.0f, 0.0f}; }},
        {"the leaf moved under another root", [&] { leaf->SetParent(other, false); }},
        {"the leaf's new parent moved", [&] { other->localPosition.y = 9.0f; }},
        {"the middle, with the sibling, moved under the leaf", [&] { middle->SetParent(leaf, false); }},
        {"the leaf became a root", [&] { leaf->SetParent(nullptr, false); }},
        {"the old root moved, which now holds nothing above the leaf", [&] { root->localPosition.x = 0.0f; }},
    };
    for (const auto& c : cases) {
        c.apply();
        for (const Transform* t : {leaf, sibling, middle}) {
            EXPECT_EQ(t->localToWorldMatrix(), Uncached(t)) << c.change << ": " << t->gameObject()->name;
            EXPECT_EQ(t->localToWorldMatrix(), Uncached(t)) << c.change << ", asked again";
        }
    }
}

// A still pass (drawing, hit tests) checks each chain once and trusts it until the pass ends.
TEST(TransformWorldCacheTest, AStillPassTrustsWhatItCheckedUntilItEnds) {
    HeadlessEngine engine;
    Transform* root = GameObject::Create("root")->transform();
    Transform* leaf = GameObject::Create("leaf", root->gameObject())->transform();
    leaf->localPosition = {1.0f, 0.0f, 0.0f};
    {
        const Transform::StillPass still;
        EXPECT_FLOAT_EQ(leaf->position().x, 1.0f);
        root->localPosition.x = 10.0f;  // breaks the pass's promise: not seen inside it
        EXPECT_FLOAT_EQ(leaf->position().x, 1.0f);
        {
            const Transform::StillPass nested;  // part of the same pass
            EXPECT_FLOAT_EQ(leaf->position().x, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(leaf->position().x, 11.0f);
    const Transform::StillPass next;
    EXPECT_FLOAT_EQ(leaf->position().x, 11.0f) << "a new pass checks again";
}
