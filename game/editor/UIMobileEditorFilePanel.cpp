/*
 * Reads the panel's input fields as text and turns them into checked values for the next board.
 * Size and spacing both go through WholeNumber, and one bad field rejects the pair, so a caller
 * gets two valid numbers or none. Showing and closing only switch the panel's object on and off.
 */
#include "game/editor/UIMobileEditorFilePanel.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/pinboard/Pinboard.h"

namespace {

// A whole number from min to max, the field's text and nothing else.
std::optional<int> WholeNumber(const engine::Ref<engine::InputField>& field, int min, int max) {
    const engine::InputField* input = field.get();
    if (input == nullptr) return std::nullopt;
    const std::string& text = input->text();
    int value = 0;
    // Parsing stops at the first character that is no digit, so "12a" leaves end before the text's
    // end and is refused. Empty text, a leading space or plus sign, and a number too large for int
    // give an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// A missing field reads as empty text, so the log messages can quote it without a check.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.get();
    return input != nullptr ? input->text() : std::string();
}

}  // namespace

void UIMobileEditorFilePanel::Start() {
    if (engine::Button* close = btnClose.get()) close->onClick.AddListener([this] { OnClickClose(); });
}

std::optional<Vector2Int> UIMobileEditorFilePanel::GetSizeCount() const {
    const std::optional<int> width = WholeNumber(inputWidthCount, 1, Pinboard::MAX_SIDE);
    const std::optional<int> height = WholeNumber(inputHeightCount, 1, Pinboard::MAX_SIDE);
    // Both fields are read before the test, so the message shows both texts even if only one is
    // wrong.
    if (!width || !height) {
        engine::Log::Write("Editor board size must be whole numbers from 1 to " +
                           std::to_string(Pinboard::MAX_SIDE) + " : \"" + TextOf(inputWidthCount) +
                           "\" x \"" + TextOf(inputHeightCount) + "\"");
        return std::nullopt;
    }
    return Vector2Int{*width, *height};
}

std::optional<engine::Vec2> UIMobileEditorFilePanel::GetInterval() const {
    // The camera fits the board to the screen at any spacing; the limit keeps the largest board
    // inside its touch catcher.
    constexpr int LARGEST = 4;
    const std::optional<int> x = WholeNumber(inputWidthInterval, 1, LARGEST);
    const std::optional<int> y = WholeNumber(inputHeightInterval, 1, LARGEST);
    if (!x || !y) {
        engine::Log::Write("Editor pin spacing must be whole numbers from 1 to " + std::to_string(LARGEST) +
                           " : \"" + TextOf(inputWidthInterval) + "\" x \"" + TextOf(inputHeightInterval) +
                           "\"");
        return std::nullopt;
    }
    // Spacing is typed as whole numbers but handed on as floats.
    return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::string UIMobileEditorFilePanel::GetFileName() const {
    return TextOf(inputFileName);
}

void UIMobileEditorFilePanel::Show() {
    gameObject()->SetActive(true);
}

void UIMobileEditorFilePanel::OnClickClose() {
    gameObject()->SetActive(false);
}
