/*
 * Works out the camera's half height from the sprite's bounds and the screen's shape, once at
 * Start and again each frame while needUpdate is set.
 */
#include "game/ui/AspectRatioFix.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

float AspectRatioFix::OrthographicSize(float spriteWidth, float spriteHeight, int screenWidth,
                                       int screenHeight) {
    float r = float(screenWidth) / float(screenHeight);
    float s = spriteWidth / spriteHeight;
    float half = spriteHeight * 0.5f;
    // A 10 by 5 sprite on a square screen has r = 1 and s = 2, so 2 / 1 * 2.5 gives 5: a view 10
    // wide.
    return r >= s ? half : s / r * half;
}

void AspectRatioFix::Start() {
    Fit();
}

void AspectRatioFix::Update() {
    if (needUpdate) Fit();
}

void AspectRatioFix::Fit() {
    engine::SpriteRenderer* sprite = rink.get();
    engine::Camera* camera = engine::Camera::main();
    if (!sprite || !camera || engine::Screen::height() <= 0) return;
    engine::Vec3 size = sprite->bounds().size;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    camera->orthographicSize =
        OrthographicSize(size.x, size.y, engine::Screen::width(), engine::Screen::height());
}
