/*
 * Keeps three flags, interactable, pressed and inside, from pointer and lifecycle callbacks, and
 * turns them into one tint. Each change to a flag ends in Refresh, which picks the colour and
 * hands the fade to the target graphic. The click is sent separately, from OnPointerClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnEnable() {
    Refresh(true);
}

void Button::OnDisable() {
    _pressed = false;
    _inside = false;
    Refresh(true);
}

void Button::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    if (!interactable) _pressed = false;
    Refresh(false);
}

void Button::Refresh(bool instant) {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color target = !_interactable ? colors.disabledColor
                                  : (_pressed && _inside ? colors.pressedColor : colors.normalColor);
    g->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    _inside = true;
    Refresh(false);
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    Refresh(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    _inside = true;
    Refresh(false);
}

void Button::OnPointerExit(PointerEventData&) {
    // _pressed stays set, so sliding back in brings the pressed tint back.
    _inside = false;
    Refresh(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (_interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
