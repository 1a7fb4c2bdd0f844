/*
 * Checks that a line drawn again after a change gives the same triangles as a new line with the
 * same settings. One line lives through the whole test while its points, width, colour and the
 * screen height change in turn. After each change its triangles are compared with those of a
 * temporary copy, and with a list filled earlier that must not have moved.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/engine/DrawnTriangles.h"

using namespace engine;

namespace {

DrawnTriangles Build(int height = 960) {
    // A new list for each call, so triangles can be carried over only by something outside the
    // list.
    DrawList list;
    RenderSystem::BuildWorld(list, 540, height);
    return TrianglesOf(list);
}

LineRenderer* AddRope(const char* name) {
    auto* line = GameObject::Create(name)->AddComponent<LineRenderer>();
    line->sharedMaterial = Material::Create(Color::FromHex("#C0603A"), Material::Shading::Rope);
    line->positions = {{-1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f}, {1.5f, -0.5f, 0.0f}};
    line->SetWidth(0.2f);
    return line;
}

}  // namespace

// A line that has not changed is replayed from its last triangles; any change to what it
// looks like must give exactly the triangles a freshly built line gets, and a list built
// before the change keeps what it had.
TEST(LineRendererTest, RedrawingMatchesAFreshBuildAfterEveryChange) {
    HeadlessEngine engine;
    GameObject::Create("camera")->AddComponent<Camera>();
    LineRenderer* line = AddRope("line");
    const DrawnTriangles first = Build();
    ASSERT_FALSE(first.indices.empty());
    EXPECT_EQ(Build(), first);

    DrawList held;
    RenderSystem::BuildWorld(held, 540, 960);
    DrawnTriangles heldDrawn = TrianglesOf(held);
    auto expectFresh = [&](const char* change, int height = 960) {
        DrawnTriangles drawn = Build(height);
        EXPECT_EQ(TrianglesOf(held), heldDrawn) << change << ": an earlier list changed";
        // Hidden while the copy is drawn, so the triangles in want come from the copy alone.
        line->gameObject()->SetActive(false);
        LineRenderer* fresh = AddRope("fresh");
        // These are the properties the steps below change; a step that changes another one needs
        // it copied here too. The rest is equal because AddRope made both lines.
        fresh->positions = line->positions;
        fresh->startWidth = line->startWidth;
        fresh->endWidth = line->endWidth;
        fresh->startColor = line->startColor;
        DrawnTriangles want = Build(height);
        // Destroyed at once, or the copy would show up in the next build.
        DestroyImmediate(fresh->gameObject());
        line->gameObject()->SetActive(true);
        EXPECT_EQ(drawn, want) << change;
        // Guards against a change that has no effect, which would pass the comparison above
        // without testing anything.
        EXPECT_NE(drawn, first) << change;
        // Refilled with the line visible again, so the next step starts from a list that holds the
        // current look.
        RenderSystem::BuildWorld(held, 540, height);
        heldDrawn = TrianglesOf(held);
    };
    line->SetPosition(1, {0.5f, 0.6f, 0.0f});
    expectFresh("moved point");
    line->endWidth = 0.3f;
    expectFresh("new width");
    line->startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    expectFresh("new colour");
    // Nothing on the line changes here, so its own properties alone cannot tell that the old
    // triangles no longer fit.
    expectFresh("other screen height", 800);
}
