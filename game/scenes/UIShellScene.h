#pragma once

namespace engine {
class Scene;
}

// The UI shell on one screen (`pinboard --scene ui`): tabs of buttons that open every common
// dialog, the toast, the loading indicator and the transition mask. It also plays them by itself,
// one after another, so a headless run can take screenshots of each.
class UIShellScene {
public:
    static constexpr const char* SCENE_PATH = "ui";

    static void Register();
    static void Build(engine::Scene& scene);
};
