/*
 * Sizes a rectangle from its original size, the ratio of the current screen to a reference
 * resolution, and the canvas scale factor. Start, OnEnable and, with needUpdate set, Update go
 * through Apply, which derives each result from the recorded original size, so repeated calls do
 * not compound.
 */
#include "game/ui/UIScreenScaler.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/LayerManager.h"

float UIScreenScaler::Factor(int screenWidth, int screenHeight, int standardWidth, int standardHeight,
                             bool scaleWidth, bool scaleHeight) {
    float a = float(screenWidth) / float(standardWidth);
    float b = float(screenHeight) / float(standardHeight);
    if (scaleWidth && !scaleHeight) return a;
    if (scaleHeight && !scaleWidth) return b;
    // The smaller ratio keeps the scaled reference area within the screen: 1080 x 1600 against 720
    // x 1280 gives min(1.5, 1.25) = 1.25.
    return std::min(a, b);
}

// OnEnable runs as the component is added, before a template has set rectTrans; Start catches up.
void UIScreenScaler::Start() {
    Apply();
}

void UIScreenScaler::OnEnable() {
    Apply();
}

void UIScreenScaler::Update() {
    if (needUpdate) Apply();
}

void UIScreenScaler::Apply() {
    engine::RectTransform* rect = rectTrans.get();
    if (!rect || standardWidth <= 0 || standardHeight <= 0) return;
    // Recorded once, before the first write to sizeDelta; a later reading would take an already
    // scaled size for the original.
    if (!_isInited) {
        _isInited = true;
        _originWidth = rect->sizeDelta.x;
        _originHeight = rect->sizeDelta.y;
    }
    UIContainer* container = LayerManager::instance().uiContainer();
    engine::Canvas* canvas = container ? container->canvas.get() : nullptr;
    if (!canvas) canvas = rect->GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    float factor = Factor(engine::Screen::width(), engine::Screen::height(), standardWidth, standardHeight,
                          scaleWidth, scaleHeight);
    rect->sizeDelta = {factor * _originWidth * scale, factor * _originHeight * scale};
}
