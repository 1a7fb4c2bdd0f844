#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The start page ("StartMenu"): the title over a pinned board, and a hint to tap. The whole
// page is the click area of its UIStartPage.
class StartPageTemplate {
public:
    static constexpr std::string_view PATH = "UI/start/StartMenu";

    static void Register();
    static engine::GameObject* Build(engine::GameObject* parent);
};
