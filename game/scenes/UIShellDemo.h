#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UITabLoad.h"

// Drives the UI shell scene: keeps the shared clock (the start-up's job in the game), wires the
// tab contents' buttons to the shell's dialogs as they load, and clicks through them on a script.
class UIShellDemo : public engine::Component {
public:
    engine::Ref<UITabLoad> tabs;
    engine::Ref<engine::Text> status;

    void Awake() override;
    void Update() override;

private:
    struct Step {
        float time;
        std::function<void()> action;
    };
    // Wires the buttons of a tab content that has just loaded.
    void WireTab(engine::GameObject* content);
    void Click(const std::string& path) const;
    void SetStatus(const std::string& text) const;
    std::vector<Step> Script();

    std::vector<engine::Ref<engine::GameObject>> _wired;
    std::vector<Step> _script;
    size_t _next = 0;
};
