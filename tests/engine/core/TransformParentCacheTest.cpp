#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

// A shared parent matrix must give exactly what each transform works out alone, for siblings,
// for objects under other parents and for roots met in between.
TEST(TransformParentCacheTest, MatchesTheUncachedMatrixAcrossParentsAndRoots) {
    HeadlessEngine engine;
    GameObject* board = GameObject::Create("board");
    board->transform()->localPosition = {3.0f, -2.0f, 0.0f};
    board->transform()->localEulerAngles = {0.0f, 0.0f, 30.0f};
    board->transform()->localScale = {1.5f, 0.5f, 1.0f};
    GameObject* pins = GameObject::Create("pins", board);
    pins->transform()->localEulerAngles = {0.0f, 0.0f, 17.0f};
    GameObject* root = GameObject::Create("root");
    root->transform()->localPosition = {-4.0f, 1.0f, 0.0f};
    std::vector<Transform*> order;
    for (int i = 0; i < 3; ++i) {
        GameObject* pin = GameObject::Create("pin", pins);
        pin->transform()->localPosition = {float(i), 0.25f * float(i), 0.0f};
        order.push_back(pin->transform());
    }
    order.push_back(root->transform());
    order.push_back(GameObject::Create("rope", board)->transform());
    order.push_back(order[0]);

    Transform::ParentCache cache;
    for (Transform* t : order)
        EXPECT_EQ(t->localToWorldMatrix(cache), t->localToWorldMatrix()) << t->gameObject()->name;
}
