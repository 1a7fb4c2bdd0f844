#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The level editor's file panel: a card over a dimmed board with the size and spacing of the
// next board, the file name, and the save, copy, read and close buttons.
class MobileEditorFilePanelTemplate {
public:
    static constexpr std::string_view PATH = "UI/editor/MobileEditorFilePanel";
    // Longest file name the field takes, in characters.
    static constexpr int FILE_NAME_LIMIT = 40;

    static void Register();
    static engine::GameObject* Build(engine::GameObject* parent);
};
