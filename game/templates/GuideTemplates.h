#pragma once

namespace engine {
class GameObject;
}

// The tutorial's templates, registered under their asset paths: the forced tips panel
// ("UI/guide/GuideForceTips") and the pointer with its highlight mask ("UI/guide/GuideUIMask");
// and the builder of the game scene's overlay "GameGuide".
class GuideTemplates {
public:
    static constexpr const char* OPEN_STATE = "DialogOpen";
    // Below the UI layers' canvas: the overlay sits over the board and under every panel.
    static constexpr int OVERLAY_SORTING_ORDER = -1;

    static void Register();

    static engine::GameObject* BuildForceTips(engine::GameObject* parent);
    static engine::GameObject* BuildGuideMask(engine::GameObject* parent);
    // The overlay on its own canvas, with the overlay hidden; the game scene builds it once.
    static engine::GameObject* BuildGameGuide(engine::GameObject* parent);
};
