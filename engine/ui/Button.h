#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A clickable element: tints its target graphic while pressed (and when not interactable) and
// calls its click listeners when a press is released over it without having been dragged.
class Button : public Component, public PointerEventHandler {
public:
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.80f, 0.78f, 0.76f, 1.0f};
        Color disabledColor{0.80f, 0.80f, 0.80f, 0.5f};
        float fadeDuration = 0.08f;
    };

    UIEvent<> onClick;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool isPressed() const { return _pressed; }

    unsigned handledEvents() const override { return Down | Up | Click | Enter | Exit; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(bool instant);

    bool _interactable = true;
    bool _pressed = false;
    bool _inside = false;
};

}  // namespace engine
