#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Brings every element's localPosition up to date with its anchors, parents first, so code that
// reads the field sees the laid-out value.
void SyncTree(Transform* t) {
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->anchoredPosition();
    for (int i = 0; i < t->childCount(); ++i) SyncTree(t->GetChild(i));
}

}  // namespace

void UISystem::Layout(int width, int height) {
    for (Canvas* c : Canvas::rootCanvases()) {
        c->UpdateLayout(width, height);
        SyncTree(c->transform());
    }
}

void UISystem::BeforeUpdate() {
    Layout(Screen::width(), Screen::height());
    EventSystem::current()->Process();
}

void UISystem::LateFrame() {
    Layout(Screen::width(), Screen::height());
}

void UISystem::DrawObject(GameObject* go, DrawList& dl) {
    if (!go->activeSelf()) return;
    bool clipped = false;
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
            dl.PushClip(rt->worldRect());
            clipped = true;
        }
    }
    for (int i = 0; i < go->componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(go->GetComponentAt(i));
        if (g && g->enabled() && !g->isDestroyPending()) g->Draw(dl);
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) DrawObject(t->GetChild(i)->gameObject(), dl);
    if (clipped) dl.PopClip();
}

void UISystem::BuildUI(DrawList& dl, int width, int height) {
    dl.Reset(width, height);
    for (Canvas* c : Canvas::rootCanvases()) DrawObject(c->gameObject(), dl);
}

void UISystem::Render(SDL_Renderer* renderer, int width, int height) {
    Layout(width, height);
    BuildUI(_drawList, width, height);
    _drawList.Rasterise(renderer);
}

void UISystem::Shutdown() {
    EventSystem::current()->Reset();
}

}  // namespace engine
