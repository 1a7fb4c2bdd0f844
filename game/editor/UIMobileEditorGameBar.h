#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The editor's tool bar: reset, undo, go to dragging, the file panel and back to the editor,
// a status line and a line that says what the current stage expects. The buttons shown share
// the bar's width evenly.
class UIMobileEditorGameBar : public engine::Component {
public:
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Button> btnRedo;
    engine::Ref<engine::Button> btnGoSetRope;
    engine::Ref<engine::Button> btnGoToSave;
    engine::Ref<engine::Button> btnEditor;
    engine::Ref<engine::Text> textContent;
    engine::Ref<engine::Text> textGuide;  // optional
    // The row the buttons are laid out in; optional.
    engine::Ref<engine::RectTransform> buttonRow;
    float buttonSpacing = 12.0f;
    // The status is shown at its full size, or as much smaller (down to the least) as it takes
    // for a long one (a long file name and the rules' verdict on it) to fit its line whole.
    int statusFontSize = 22;
    int statusLeastFontSize = 14;

    void SetStatus(const std::string& text);
    void SetGuide(const std::string& text);

    void LateUpdate() override;
};
