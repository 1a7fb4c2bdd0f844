#pragma once

namespace engine {
class GameObject;
}

// The templates of the UI shell, registered under their asset paths: the confirm, advert-confirm
// and alert dialogs, the toast, the scene-transition mask and the loading indicator.
class UIShellTemplates {
public:
    static void Register();

    static engine::GameObject* BuildConfirm(engine::GameObject* parent);
    static engine::GameObject* BuildADConfirm(engine::GameObject* parent);
    static engine::GameObject* BuildAlert(engine::GameObject* parent);
    static engine::GameObject* BuildToast(engine::GameObject* parent);
    static engine::GameObject* BuildLoadingMask(engine::GameObject* parent);
    static engine::GameObject* BuildLoadingUI(engine::GameObject* parent);
};
