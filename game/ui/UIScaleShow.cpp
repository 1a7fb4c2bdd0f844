#include "game/ui/UIScaleShow.h"

void UIScaleShow::Start() {
    _isStart = true;
    Begin();
}

void UIScaleShow::OnEnable() {
    if (_isStart) Begin();
}

void UIScaleShow::Begin() {
    engine::Transform* root = slideRoot.get();
    if (!root) return;
    // A re-enable mid-tween takes the scale reached so far as the new target.
    _tween.Kill();
    _recordScale = root->localScale;
    root->localScale = {0.0f, 0.0f, 0.0f};
    _tween = engine::Tween::Scale(root, _recordScale, sliderTime).SetEase(easeType);
}
