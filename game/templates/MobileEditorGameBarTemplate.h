#pragma once

#include <string_view>

#include "game/editor/MobileEditorLayout.h"
#include "game/util/CameraFit.h"

namespace engine {
class GameObject;
}

// The level editor's frame: a header card with the stage guide and the status line, and the
// tool bar at the bottom. Only the two cards take touches; the board between them stays free.
class MobileEditorGameBarTemplate {
public:
    static constexpr std::string_view PATH = "UI/editor/MobileEditorGameBar";
    // On a wide window both cards are no wider than a square board between them, centred.
    static constexpr float COLUMN_WIDTH =
        CameraFit::CANVAS_HEIGHT - MobileEditorLayout::TOP_BAND_UI - MobileEditorLayout::BOTTOM_BAND_UI;

    static void Register();
    static engine::GameObject* Build(engine::GameObject* parent);
};
