// Frame costs of rendering and UI, headless: the gallery's draw lists (layout, world and UI
// triangles, no rasterising), a whole gallery frame with and without SDL's software rasteriser,
// a stress frame of 1000 sprites, 200 ropes and 100 texts, and the UI layout plus hit test of
// 300 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/GalleryScene.h"

using namespace engine;

namespace {

// Used for the backend as well as for layout and draw lists, so all of them work at the same
// screen size.
constexpr int W = 540, H = 960;

// The gallery with every system the game runs; `render` adds the rasterising systems.
struct Gallery {
    explicit Gallery(bool render) : backend(W, H), engine(backend) {
        backend.SetDrawEveryFrame(render);
        engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
        engine.AddSystem(std::make_unique<AnimationSystem>(), EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<TweenSystem>(), EngineSystem::ORDER_ANIMATION);
        if (render) {
            engine.AddSystem(std::make_unique<RenderSystem>(), EngineSystem::ORDER_RENDER);
            engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
        } else {
            // No RenderSystem is added on this branch, so the loaders are registered directly,
            // ahead of the scene load that follows.
            RenderSystem::RegisterLoaders();
        }
        GalleryScene::Register();
        SceneManager::LoadScene(GalleryScene::SCENE_PATH);
        engine.RunFrames(60);  // past the pop-in, rasters and glyphs cached
    }
    // Must stay above engine: members are constructed in this order and destroyed in reverse, so
    // the backend exists for the engine's whole life.
    HeadlessBackend backend;
    Engine engine;
};

void BM_GalleryDrawLists(benchmark::State& state) {
    // The rasterising systems are included for the warm-up frames, which fill the caches. The loop
    // then leaves the engine alone and calls the builders on a scene that no longer advances.
    Gallery g(true);
    DrawList world, ui;
    for (auto _ : state) {
        // Layout comes before BuildUI, which draws the elements where layout has placed them.
        UISystem::Layout(W, H);
        RenderSystem::BuildWorld(world, W, H);
        UISystem::BuildUI(ui, W, H);
        benchmark::DoNotOptimize(ui.triangleCount());
    }
    state.counters["triangles"] = double(world.triangleCount() + ui.triangleCount());
}
BENCHMARK(BM_GalleryDrawLists)->Unit(benchmark::kMicrosecond);

// One whole frame (input, physics, tweens, updates) plus the draw lists, without rasterising.
void BM_GalleryFrameWithoutRaster(benchmark::State& state) {
    Gallery g(false);
    DrawList world, ui;
    for (auto _ : state) {
        g.engine.RunFrame();
        // Gallery(false) adds no UISystem, so layout and event processing are called by hand.
        // Layout goes first so that hit tests use this frame's rectangles.
        UISystem::Layout(W, H);
        EventSystem::current()->Process();
        RenderSystem::BuildWorld(world, W, H);
        UISystem::BuildUI(ui, W, H);
        benchmark::DoNotOptimize(ui.triangleCount());
    }
}
BENCHMARK(BM_GalleryFrameWithoutRaster)->Unit(benchmark::kMicrosecond);

// Layout and drawing happen inside RunFrame here, through the two systems Gallery(true) adds. Set
// against the benchmark above, it shows roughly what rasterising costs.
void BM_GalleryFrameRasterised(benchmark::State& state) {
    Gallery g(true);
    for (auto _ : state) g.engine.RunFrame();
}
BENCHMARK(BM_GalleryFrameRasterised)->Unit(benchmark::kMillisecond);

// Argument 0 times only the building of the draw lists for a scene that stands still; argument 1
// times whole frames with rasterising. The scene and its systems are the same for both.
void BM_StressFrame(benchmark::State& state) {
    HeadlessBackend backend(W, H);
    backend.SetDrawEveryFrame(state.range(0) != 0);
    Engine engine(backend);
    engine.AddSystem(std::make_unique<RenderSystem>(), EngineSystem::ORDER_RENDER);
    engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
    GameObject::Create("camera")->AddComponent<Camera>();
    const char* svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
        <circle cx="16" cy="16" r="14" fill="#C9CED3"/></svg>)svg";
    // One texture and one sprite serve all 1000 renderers.
    auto sprite = Sprite::FromTexture(Texture::FromSvg(svg, "dot"));
    for (int i = 0; i < 1000; ++i) {
        auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        // The order cycles through 0 to 6, so sprites are not created in drawing order and there
        // is real sorting to do.
        r->sortingOrder = i % 7;
        // A grid of 40 columns and 25 rows: sprite 0 sits at (-2.6, -4.8) and sprite 999, in
        // column 39 and row 24, at (2.47, 4.8).
        r->transform()->localPosition = {float(i % 40) * 0.13f - 2.6f, float(i / 40) * 0.4f - 4.8f, 0};
    }
    auto rope = Material::Create(Color::FromHex("#ADC998"), Material::Shading::Rope);
    for (int i = 0; i < 200; ++i) {
        auto* l = GameObject::Create("r")->AddComponent<LineRenderer>();
        l->sharedMaterial = rope;
        l->SetWidth(0.12f);
        // Ropes start 0.048 apart, less than their width of 0.12, so neighbours overlap. The last
        // one starts at y 4.752.
        float y = float(i) * 0.048f - 4.8f;
        l->positions = {Vec3(-2.5f, y), Vec3(2.5f, y + 0.3f)};
    }
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        RectTransform* rt = RectTransform::Create("t", canvas->transform());
        rt->sizeDelta = {300, 40};
        // Two columns at x -150 and 150, with 50 rows 24 apart from y -600 to 576.
        rt->SetAnchoredPosition({float(i % 2) * 300 - 150, float(i / 2) * 24 - 600});
        auto* t = rt->gameObject()->AddComponent<Text>();
        // The number makes every string different, so no two texts can share one result, and each
        // mixes Latin with Chinese glyphs.
        t->text = "Level " + std::to_string(i) + " 第" + std::to_string(i) + "关";
        t->fontSize = 20;
    }
    // Takes first-use work out of the timing. With argument 0 the loop never calls Layout, so the
    // UI list also depends on these frames having laid out the canvas.
    engine.RunFrames(2);
    DrawList world, ui;
    for (auto _ : state) {
        if (state.range(0)) {
            engine.RunFrame();
        } else {
            RenderSystem::BuildWorld(world, W, H);
            UISystem::BuildUI(ui, W, H);
            benchmark::DoNotOptimize(ui.triangleCount());
        }
    }
}
BENCHMARK(BM_StressFrame)->Arg(0)->Arg(1)->ArgName("rasterise")->Unit(benchmark::kMillisecond);

void BM_UILayoutAndHitTest300(benchmark::State& state) {
    HeadlessBackend backend(W, H);
    Engine engine(backend);
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    // 30 panels of 9 buttons each (300 elements), nested two deep.
    for (int p = 0; p < 30; ++p) {
        RectTransform* panel = RectTransform::Create("panel", canvas->transform());
        // The anchors cut the canvas into 30 bands: panel 0 covers the first thirtieth of the
        // height and panel 29 the last. The zero sizeDelta makes each panel fill its band exactly.
        panel->anchorMin = {0, float(p) / 30.0f};
        panel->anchorMax = {1, float(p + 1) / 30.0f};
        panel->sizeDelta = {};
        panel->gameObject()->AddComponent<Image>();
        for (int b = 0; b < 9; ++b) {
            RectTransform* rt = RectTransform::Create("button", panel);
            rt->anchorMin = {float(b) / 9.0f, 0};
            rt->anchorMax = {float(b + 1) / 9.0f, 1};
            // A negative sizeDelta makes the button 4 smaller than its anchored cell both ways,
            // leaving gaps between neighbours.
            rt->sizeDelta = {-4, -4};
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>();
        }
    }
    // One untimed frame lets the new components start before layout is measured.
    engine.RunFrame();
    float x = 0;
    for (auto _ : state) {
        UISystem::Layout(W, H);
        // Moves the test point 37 to the right each time, so successive queries land on different
        // elements. After 518 the next step would be 555, past 540, so it wraps to 3. As x never
        // exceeds 540, y stays at or below 918, inside the height of 960.
        x = x + 37.0f > W ? 3.0f : x + 37.0f;
        benchmark::DoNotOptimize(EventSystem::RaycastAll({x, x * 1.7f}));
    }
}
BENCHMARK(BM_UILayoutAndHitTest300)->Unit(benchmark::kMicrosecond);

}  // namespace
