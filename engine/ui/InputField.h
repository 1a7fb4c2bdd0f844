#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An editable line of text. A tap focuses it (and starts the platform's text input); typed text
// is appended, Backspace removes the last character, Return or a tap elsewhere ends the edit.
// IntegerNumber accepts digits and a leading minus only.
class InputField : public Component, public PointerEventHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the field is empty and not being edited
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0 = none

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Sets the text as far as the content type and limit allow (no onValueChanged).
    void SetText(const std::string& text);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Appends typed text as the content type allows; true when anything was accepted.
    bool Append(const std::string& typed);

    unsigned handledEvents() const override { return Click | Select | Deselect | UpdateSelected; }
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;
    void OnUpdateSelected(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t cp, size_t position) const;

    std::string _text;
    bool _focused = false;
    float _focusTime = 0.0f;
};

}  // namespace engine
