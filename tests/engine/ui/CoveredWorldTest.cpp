/*
 * Checks that a texture gets a device copy once its sprite can be seen, not while an opaque UI
 * picture hides it. The fixture builds an engine on a 90x160 headless backend, puts a world sprite
 * behind a stretched UI image and keeps pointers to both. The test changes the image between
 * frames and reads the device texture counts afterwards. A change has no effect on the counts
 * until a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// The rectangle fills the whole picture with a solid colour, so a sprite made from it hides what
// lies behind.
std::shared_ptr<Sprite> Art(const char* name) {
    return Sprite::FromTexture(Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160"><rect width="90" height="160" fill="#8a6"/></svg>)",
        name));
}

// A world sprite under a full-screen UI picture, every frame drawn.
class CoveredWorldTest : public ::testing::Test {
protected:
    CoveredWorldTest() : backend(90, 160), engine(backend) {
        backend.SetDrawEveryFrame(true);
        engine.AddSystem(std::make_unique<RenderSystem>(), EngineSystem::ORDER_RENDER);
        engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
        GameObject::Create("camera")->AddComponent<Camera>();
        world = GameObject::Create("board")->AddComponent<SpriteRenderer>();
        world->sprite = Art("board");
        auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
        RectTransform* rt = RectTransform::Create("screen", canvas->transform());
        rt->Stretch();
        cover = rt->gameObject()->AddComponent<Image>();
        cover->sprite = Art("screen");
    }
    // Shutdown runs in the destructor body, while the engine and the backend it was built on both
    // still exist.
    ~CoveredWorldTest() override { engine.Shutdown(); }

    size_t WorldRasters() const { return world->sprite->texture->deviceTextureCount(); }

    // Must stay declared above engine: members are built in this order and destroyed in reverse,
    // so the backend outlives the engine.
    HeadlessBackend backend;
    Engine engine;
    SpriteRenderer* world = nullptr;
    Image* cover = nullptr;
};

}  // namespace

TEST_F(CoveredWorldTest, TheWorldUnderAnOpaqueScreenIsNotRasterisedUntilItShows) {
    engine.RunFrames(2);
    EXPECT_EQ(cover->sprite->texture->deviceTextureCount(), 1u);
    EXPECT_EQ(WorldRasters(), 0u) << "hidden under the opaque picture";

    // Half alpha means the picture no longer hides the board, so the count goes from 0 to 1 within
    // one frame.
    cover->color = Color(1, 1, 1, 0.5f);
    engine.RunFrame();
    EXPECT_EQ(WorldRasters(), 1u) << "seen through the faded picture";

    // With the picture gone the board is drawn in full, yet the count stays at 1 because the
    // existing device texture serves again.
    cover->color = Color::white();
    cover->gameObject()->SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(WorldRasters(), 1u);
}
