/*
 * Scales a sprite's height from the screen's ratio, measuring the sprite's own ratio and scale
 * once, on the first Apply with a sprite and a screen height. Later calls start from those stored
 * values, so repeated scaling does not build up.
 */
#include "game/ui/SpriteHorizonScaler.h"

#include "engine/core/Screen.h"

// OnEnable runs as the component is added, before a template has set rink; Start catches up.
void SpriteHorizonScaler::Start() {
    Apply();
}

void SpriteHorizonScaler::OnEnable() {
    Apply();
}

void SpriteHorizonScaler::Update() {
    if (needUpdate) Apply();
}

void SpriteHorizonScaler::Apply() {
    engine::SpriteRenderer* sprite = rink.get();
    if (!sprite || engine::Screen::height() <= 0) return;
    if (!isInited) {
        isInited = true;
        engine::Vec3 size = sprite->bounds().size;
        _originRatio = size.y != 0.0f ? size.x / size.y : 0.0f;
        _originScale = sprite->transform()->localScale;
    }
    if (_originRatio == 0.0f) return;
    float screen = float(engine::Screen::width()) / float(engine::Screen::height());
    // A sprite of ratio 2 with y scale 1 on a 1600 by 400 screen (ratio 4) gets 4 * 1 / 2 = 2.
    sprite->transform()->localScale = {_originScale.x, screen * _originScale.y / _originRatio,
                                       _originScale.z};
}
