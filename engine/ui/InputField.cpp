/*
 * Edits a UTF-8 string while the field has focus and copies it to the text component in
 * LateUpdate. Typed input arrives in OnUpdateSelected, passes through Append's filter and is then
 * announced by onValueChanged. Focus goes along with the event system's selection: activating the
 * field selects its object, and OnDeselect ends the edit, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Seconds the caret stays visible, then hidden; a full cycle takes 1.06.
constexpr float CARET_BLINK = 0.53f;

}  // namespace

bool InputField::Accepts(char32_t cp, size_t position) const {
    // Control characters, line breaks and tabs included, are refused for every content type.
    if (cp < 0x20 || cp == 0x7F) return false;
    if (contentType == ContentType::IntegerNumber) {
        if (cp >= U'0' && cp <= U'9') return true;
        return cp == U'-' && position == 0;
    }
    return true;
}

void InputField::SetText(const std::string& text) {
    // Clearing first makes Append count the limit and the minus position from zero. For
    // IntegerNumber, "1-2a" ends up as "12".
    _text.clear();
    Append(text);
}

bool InputField::Append(const std::string& typed) {
    // Works on code points, so the limit and positions do not depend on how many bytes a character
    // takes.
    std::u32string current = Utf8::Decode(_text);
    bool accepted = false;
    for (char32_t cp : Utf8::Decode(typed)) {
        // A full field ends the loop, while a refused character is only skipped and later ones may
        // still get in.
        if (characterLimit > 0 && int(current.size()) >= characterLimit) break;
        if (!Accepts(cp, current.size())) continue;
        current.push_back(cp);
        accepted = true;
    }
    if (accepted) _text = Utf8::Encode(current);
    return accepted;
}

void InputField::ActivateInputField() {
    if (_focused) return;
    // Set before the selection changes, so a nested activation returns at the guard above.
    _focused = true;
    _focusTime = Time::unscaledTime;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    if (EventSystem::current()->currentSelectedGameObject() != gameObject())
        EventSystem::current()->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    _focused = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect(PointerEventData&) {}
void InputField::OnDeselect(PointerEventData&) {
    DeactivateInputField();
}

void InputField::OnUpdateSelected(PointerEventData&) {
    if (!_focused) return;
    bool changed = false;
    // Backspace applies before this frame's typed text, and both share a single onValueChanged.
    if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        _text.resize(Utf8::DropLast(_text));
        changed = true;
    }
    if (!Input::inputString().empty()) changed |= Append(Input::inputString());
    if (changed) onValueChanged.Invoke(_text);
    if (Input::GetKeyDown(KeyCode::Return)) EventSystem::current()->SetSelectedGameObject(nullptr);
}

void InputField::LateUpdate() {
    if (Text* t = textComponent.get()) {
        t->supportRichText = false;
        std::string shown = _text;
        // A blinking caret while editing.
        if (_focused && std::fmod(Time::unscaledTime - _focusTime, 2.0f * CARET_BLINK) < CARET_BLINK)
            shown += "|";
        // The text is assigned only when it differs, which while idle means just at caret blinks.
        if (t->text != shown) t->text = shown;
    }
    if (Graphic* p = placeholder.get()) {
        bool show = _text.empty() && !_focused;
        if (p->gameObject()->activeSelf() != show) p->gameObject()->SetActive(show);
    }
}

void InputField::OnDisable() {
    if (EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    // Ends the edit even if another object was selected; it does nothing when the deselection
    // above already ended it.
    DeactivateInputField();
}

}  // namespace engine
