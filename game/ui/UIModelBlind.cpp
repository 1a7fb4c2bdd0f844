/*
 * Projects the model's world position to screen pixels each frame, turns it into an offset from
 * the screen centre and writes that to the element in canvas units. A missing reference or main
 * camera parks the element instead.
 */
#include "game/ui/UIModelBlind.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

void UIModelBlind::Start() {
    Park();
}

void UIModelBlind::Update() {
    engine::Transform* model = modelTransform.get();
    engine::RectTransform* element = screenUITransform.get();
    engine::Canvas* ui = canvas.get();
    engine::Camera* camera = engine::Camera::main();
    if (!model || !element || !ui || !camera) {
        Park();
        return;
    }
    float sf = ui->scaleFactor();
    engine::Vec3 p = camera->WorldToScreenPoint(model->position());
    // Whole pixels: with width 1080, p.x 700.6, sf 2 and offsetX 10 this is 20 + floor(160.6) =
    // 180, written below as 90 canvas units.
    float x = sf * offsetX + std::floor(p.x - float(engine::Screen::width()) * 0.5f);
    float y = sf * offsetY + std::floor(p.y - float(engine::Screen::height()) * 0.5f);
    // Parking moves the element without touching _lastX and _lastY, so even an unchanged result
    // must be written once afterwards.
    if (firstCalc || _isReset) {
        firstCalc = false;
        _isReset = false;
    } else if (x == _lastX && y == _lastY) {
        return;
    }
    element->SetAnchoredPosition({x / sf, y / sf});
    _lastX = x;
    _lastY = y;
}

void UIModelBlind::Park() {
    if (engine::RectTransform* element = screenUITransform.get()) element->localPosition = vecMax;
    _isReset = true;
}
