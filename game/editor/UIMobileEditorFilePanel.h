#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/rules/Vector2Int.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

// The editor's file panel: board size and pin spacing for the next board, the file name, and
// the save, copy, read and close buttons.
class UIMobileEditorFilePanel : public engine::Component {
public:
    engine::Ref<engine::InputField> inputWidthCount;
    engine::Ref<engine::InputField> inputHeightCount;
    engine::Ref<engine::InputField> inputWidthInterval;
    engine::Ref<engine::InputField> inputHeightInterval;
    engine::Ref<engine::InputField> inputFileName;
    engine::Ref<engine::Button> btnSave;
    engine::Ref<engine::Button> btnCopy;
    engine::Ref<engine::Button> btnRead;
    engine::Ref<engine::Button> btnClose;

    void Start() override;

    // Width and height in pins; none (logged) unless both are whole numbers from 1 to the
    // largest board side.
    std::optional<Vector2Int> GetSizeCount() const;
    // Distance between pins; none (logged) unless both are whole numbers of at least 1.
    std::optional<engine::Vec2> GetInterval() const;
    // The name as typed.
    std::string GetFileName() const;

    void Show();
    void OnClickClose();
};
