/*
 * Runs the world's part of a frame: clear to the background, let each active renderer append its
 * triangles, sort them by layer and rasterise the list. BuildWorld holds the part that makes no
 * SDL calls, so the list can be filled without a device. Creating the system registers the image
 * and material loaders and reads the SVG palette. A flag shared across the file lets other code
 * skip one frame's world.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgPalette.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::string AsText(const Resources::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Lives outside the class instance because HideWorldThisFrame is static; Render takes it and sets
// it back.
bool worldHidden = false;

std::shared_ptr<Asset> LoadImage(const std::string& file, const Resources::Bytes& bytes) {
    auto texture = Texture::FromBytes(AsText(bytes), file);
    // A null result tells the caller that the image could not be made into a texture.
    return texture ? Sprite::FromTexture(texture) : nullptr;
}

}  // namespace

RenderSystem::RenderSystem() {
    worldHidden = false;  // a notice no render system took, from an engine before this one
    RegisterLoaders();
    if (auto palette = Resources::Load<TextAsset>(PALETTE_PATH)) SvgPalette::LoadJson(palette->text());
}

void RenderSystem::RegisterLoaders() {
    Resources::RegisterLoader(".svg", LoadImage);
    Resources::RegisterLoader(".png", LoadImage);
    Resources::RegisterLoader(".mat.json", [](const std::string& file, const Resources::Bytes& bytes) {
        return std::static_pointer_cast<Asset>(Material::FromJson(AsText(bytes), file));
    });
}

void RenderSystem::BuildWorld(DrawList& drawList, int width, int height) {
    // Reset comes before the camera test, so without a camera the list is left empty and does not
    // show the last frame again.
    drawList.Reset(width, height);
    Camera* camera = Camera::main();
    if (!camera) return;
    RenderContext context;
    context.drawList = &drawList;
    context.worldToScreen = camera->worldToScreenMatrix();
    const Transform::StillPass still;  // drawing moves nothing
    for (Renderer* r : Renderer::enabledRenderers())
        if (r->isActiveAndEnabled()) r->Draw(context);
    drawList.SortByLayer();
}

void RenderSystem::Render(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    Camera* camera = Camera::main();
    // Without a camera the screen is still cleared, to this fixed colour.
    Color bg = camera ? camera->backgroundColor : Color(0.953f, 0.925f, 0.867f, 1.0f);
    SDL_SetRenderDrawColor(renderer, Uint8(std::lround(bg.r * 255)), Uint8(std::lround(bg.g * 255)),
                           Uint8(std::lround(bg.b * 255)), 255);
    SDL_RenderClear(renderer);
    // Reads and clears the flag in one step, so one notice hides one frame. It comes after the
    // clear, which a hidden world still gets.
    if (std::exchange(worldHidden, false)) return;
    BuildWorld(_drawList, width, height);
    _drawList.Rasterise(renderer);
}

void RenderSystem::HideWorldThisFrame() {
    worldHidden = true;
}

void RenderSystem::Shutdown() {
    Texture::ReleaseAllDeviceTextures();
}

}  // namespace engine
