/*
 * Checks that a sprite drawn again after a change gives the same quad as a new renderer with the
 * same settings. One renderer under a parent object goes through a series of changes to its
 * transform, the camera, its look, its sprite and the screen height. After each, its triangles are
 * compared with a temporary twin's, with those of the step before, and with an earlier list that
 * must have stayed as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/DrawnTriangles.h"

using namespace engine;

namespace {

const char* WIDE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60">
<rect width="120" height="60" fill="#ffffff"/></svg>)";
// The proportions differ from the wide art, so swapping the sprites has to change the quad.
const char* TALL_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="90">
<rect width="40" height="90" fill="#ffffff"/></svg>)";

DrawnTriangles DrawSprites(int height = 960) {
    DrawList list;
    RenderSystem::BuildWorld(list, 540, height);
    return TrianglesOf(list);
}

}  // namespace

// A sprite that has not changed is drawn from its last quad; whatever moves, tints, flips or
// swaps it must give exactly the quad a freshly made renderer gets, and a list built before
// the change keeps what it had.
TEST(SpriteRendererTest, RedrawingMatchesAFreshRendererAfterEveryChange) {
    HeadlessEngine engine;
    Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
    const auto wide = Sprite::FromTexture(Texture::FromSvg(WIDE_SVG, "wide"));
    const auto tall = Sprite::FromTexture(Texture::FromSvg(TALL_SVG, "tall"));
    GameObject* holder = GameObject::Create("holder");
    auto* shown = GameObject::Create("shown", holder)->AddComponent<SpriteRenderer>();
    shown->sprite = wide;

    struct Change {
        const char* name;
        std::function<void()> apply;
        int height = 960;
    };
    // Changes add up and their order matters: the pivot is moved on tall, which is on show only
    // after "other sprite". That step and the parent and camera ones leave the renderer's own
    // fields alone, so the change has to be noticed elsewhere.
    const Change changes[] = {
        {"parent moved", [&] { holder->transform()->localPosition = {1.0f, -0.5f, 0.0f}; }},
        {"parent turned", [&] { holder->transform()->localEulerAngles.z = 20.0f; }},
        {"camera moved", [&] { camera->transform()->localPosition = {0.5f, 0.5f, -10.0f}; }},
        {"camera zoomed", [&] { camera->orthographicSize = 3.0f; }},
        {"new colour", [&] { shown->color = Color(1.0f, 0.5f, 0.25f, 0.75f); }},
        {"material tint", [&] { shown->sharedMaterial = Material::Create(Color(0.5f, 1.0f, 1.0f, 1.0f)); }},
        {"flipped", [&] { shown->flipX = true; }},
        {"other sprite", [&] { shown->sprite = tall; }},
        {"sprite's pivot moved", [&] { tall->pivot = {0.0f, 0.0f}; }},
        {"other screen height", [] {}, 800},
    };
    DrawList before;
    RenderSystem::BuildWorld(before, 540, 960);
    DrawnTriangles last = TrianglesOf(before);
    // Six indices are two triangles, so exactly one quad is drawn and the comparisons are not
    // between empty lists.
    ASSERT_EQ(last.indices.size(), 6u);
    EXPECT_EQ(DrawSprites(), last) << "unchanged";
    for (const Change& change : changes) {
        change.apply();
        const DrawnTriangles drawn = DrawSprites(change.height);
        EXPECT_EQ(TrianglesOf(before), last) << change.name << ": an earlier list changed";

        shown->gameObject()->SetActive(false);
        // The twin hangs under the same holder, so the parent's move and turn reach it as well.
        auto* fresh = GameObject::Create("fresh", holder)->AddComponent<SpriteRenderer>();
        // The fields the steps set on the renderer. The pivot needs no copy, because both
        // renderers point to the same sprite.
        fresh->sprite = shown->sprite;
        fresh->color = shown->color;
        fresh->sharedMaterial = shown->sharedMaterial;
        fresh->flipX = shown->flipX;
        const DrawnTriangles want = DrawSprites(change.height);
        // Removed before shown returns, so the next list holds one quad again.
        DestroyImmediate(fresh->gameObject());
        shown->gameObject()->SetActive(true);

        EXPECT_EQ(drawn, want) << change.name;
        // Compared with the step before, not the first frame: each change has to be visible by
        // itself.
        EXPECT_NE(drawn, last) << change.name;
        last = drawn;
        // Has to come after shown is active again. The list then holds the same triangles as last,
        // which is what the next step expects to find untouched.
        RenderSystem::BuildWorld(before, 540, change.height);
    }
}
