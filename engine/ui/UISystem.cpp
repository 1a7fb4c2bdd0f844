/*
 * Drives canvases through a frame: layout, pointer events, a second layout, then drawing. Stamps
 * of frame number and size let PrepareDraw and Render skip work already done for the same frame
 * and size. Render works alone too, doing whatever step the stamps show as not done.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UISystem::Layout(int width, int height) {
    for (Canvas* c : Canvas::rootCanvases()) {
        c->UpdateLayout(width, height);
        // Code that reads localPosition sees the laid-out value.
        RectTransform::SyncSubtree(c->transform());
    }
}

void UISystem::BeforeUpdate() {
    // Layout comes first so that events are processed against up-to-date rectangles.
    Layout(Screen::width(), Screen::height());
    EventSystem::current()->Process();
}

void UISystem::LateFrame() {
    Layout(Screen::width(), Screen::height());
    _laidOut = {Time::frameCount, Screen::width(), Screen::height()};
}

void UISystem::DrawObject(GameObject* go, DrawList& dl) {
    // Skips the whole subtree, whereas a disabled graphic leaves its children drawn.
    if (!go->activeSelf()) return;
    bool clipped = false;
    if (auto* mask = RectMask2D::Of(*go); mask && mask->enabled()) {
        if (auto* rt = RectTransform::Cast(go->transform())) {
            dl.PushClip(rt->worldRect());
            clipped = true;
        }
    }
    for (int i = 0; i < go->componentCount(); ++i) {
        auto* g = Graphic::Cast(go->GetComponentAt(i));
        if (g && g->enabled() && !g->isDestroyPending()) g->Draw(dl);
    }
    Transform* t = go->transform();
    // Children follow their parent's graphics, so they appear on top, and stay inside its clip
    // until the pop below.
    for (int i = 0; i < t->childCount(); ++i) DrawObject(t->GetChild(i)->gameObject(), dl);
    if (clipped) dl.PopClip();
}

void UISystem::BuildUI(DrawList& dl, int width, int height) {
    dl.Reset(width, height);
    const Transform::StillPass still;  // drawing moves nothing
    for (Canvas* c : Canvas::rootCanvases()) DrawObject(c->gameObject(), dl);
}

void UISystem::PrepareDraw(SDL_Renderer* renderer, int width, int height) {
    const Stamp now{Time::frameCount, width, height};
    if (!(_laidOut == now)) Layout(width, height);
    BuildUI(_drawList, width, height);
    _built = now;
    if (_drawList.FindCover(renderer) >= 0) RenderSystem::HideWorldThisFrame();
}

void UISystem::Render(SDL_Renderer* renderer, int width, int height) {
    const Stamp now{Time::frameCount, width, height};
    if (!(_built == now)) {
        if (!(_laidOut == now)) Layout(width, height);
        BuildUI(_drawList, width, height);
    }
    // A built list serves one Render; calling it again in the same frame builds anew.
    _built = {};
    _drawList.Rasterise(renderer);
}

void UISystem::Shutdown() {
    EventSystem::current()->Reset();
}

}  // namespace engine
