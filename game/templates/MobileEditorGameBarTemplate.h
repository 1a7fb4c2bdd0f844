#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The level editor's frame: a header card with the stage guide and the status line, and the
// tool bar at the bottom. Only the two cards take touches; the board between them stays free.
class MobileEditorGameBarTemplate {
public:
    static constexpr std::string_view PATH = "UI/editor/MobileEditorGameBar";

    static void Register();
    static engine::GameObject* Build(engine::GameObject* parent);
};
