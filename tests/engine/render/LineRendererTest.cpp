#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

struct Mesh {
    std::vector<float> numbers;  // x, y, r, g, b, a, u, v of each vertex
    std::vector<int> indices;
    bool operator==(const Mesh&) const = default;
};

Mesh Triangles(const DrawList& list) {
    Mesh mesh;
    for (const DrawList::Command& c : list.commands()) {
        for (const SDL_Vertex& v : list.VerticesOf(c))
            mesh.numbers.insert(mesh.numbers.end(),
                                {v.position.x, v.position.y, float(v.color.r), float(v.color.g), float(v.color.b),
                                 float(v.color.a), v.tex_coord.x, v.tex_coord.y});
        const auto indices = list.IndicesOf(c);
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
    }
    return mesh;
}

Mesh Build(int height = 960) {
    DrawList list;
    RenderSystem::BuildWorld(list, 540, height);
    return Triangles(list);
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
    const Mesh first = Build();
    ASSERT_FALSE(first.indices.empty());
    EXPECT_EQ(Build(), first);

    DrawList held;
    RenderSystem::BuildWorld(held, 540, 960);
    Mesh heldMesh = Triangles(held);
    auto expectFresh = [&](const char* change, int height = 960) {
        Mesh drawn = Build(height);
        EXPECT_EQ(Triangles(held), heldMesh) << change << ": an earlier list changed";
        line->gameObject()->SetActive(false);
        LineRenderer* fresh = AddRope("fresh");
        fresh->positions = line->positions;
        fresh->startWidth = line->startWidth;
        fresh->endWidth = line->endWidth;
        fresh->startColor = line->startColor;
        Mesh want = Build(height);
        DestroyImmediate(fresh->gameObject());
        line->gameObject()->SetActive(true);
        EXPECT_EQ(drawn, want) << change;
        EXPECT_NE(drawn, first) << change;
        RenderSystem::BuildWorld(held, 540, height);
        heldMesh = Triangles(held);
    };
    line->SetPosition(1, {0.5f, 0.6f, 0.0f});
    expectFresh("moved point");
    line->endWidth = 0.3f;
    expectFresh("new width");
    line->startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    expectFresh("new colour");
    expectFresh("other screen height", 800);
}
