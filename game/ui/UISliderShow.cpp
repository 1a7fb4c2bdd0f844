/*
 * Puts slideRoot at a start position derived from the canvas's pixel size, then tweens it back to
 * the position it had. Enables before Start are ignored through _isStart, and without a root or a
 * canvas nothing moves.
 */
#include "game/ui/UISliderShow.h"

#include "engine/ui/Canvas.h"
#include "game/ui/LayerManager.h"

void UISliderShow::Start() {
    _isStart = true;
    Begin();
}

void UISliderShow::OnEnable() {
    if (_isStart) Begin();
}

void UISliderShow::Begin() {
    engine::Transform* root = slideRoot.get();
    if (!root) return;
    UIContainer* container = LayerManager::instance().uiContainer();
    engine::Canvas* canvas = container ? container->canvas.get() : nullptr;
    if (!canvas) canvas = root->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    _tween.Kill();
    engine::Vec3 position = root->position();
    _recordX = position.x;
    _recordY = position.y;
    engine::Rect pixels = canvas->pixelRect();
    // An axis that is switched off starts where it stands. On a canvas 1000 pixels wide the start
    // x is -500, or 1000 with reverseX.
    float startX = !isSliderX ? position.x : reverseX ? pixels.width : -0.5f * pixels.width;
    float startY = !isSliderY ? position.y : reverseY ? pixels.height : -0.5f * pixels.height;
    root->SetPosition({startX, startY, position.z});
    _tween = engine::Tween::Move(root, {_recordX, _recordY, position.z}, sliderTime).SetEase(moveType);
}
