#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/Processor.h"
#include "game/startup/UIStartPage.h"

// The start page and the loading screen that covers the rest of start-up: a tap on the page
// (ignored for its first second) brings up the loading screen, which closes once the save is
// ready, the main scene has loaded and the level list is shown.
class StartMenuProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "StartMenuProcessor";
    static constexpr std::string_view START_MENU_NAME = "StartMenu";
    static constexpr std::string_view MENU_BGM = "bgm/MainMenu";
    // Taps on the page are ignored for this long after it is shown.
    static constexpr float START_PAGE_DELAY_MS = 1000.0f;
    // Told once the loading screen has closed when the player's progress could not be kept.
    static constexpr std::string_view SAVE_LOST_TIP = "存档已损坏，无法恢复，游戏将重新开始。损坏的存档已另行保留。";
    static constexpr std::string_view SAVE_BLOCKED_TIP = "存档无法写入，本次游戏的进度将无法保存。";
    static constexpr float SAVE_TIP_TIME = 5.0f;

protected:
    std::vector<const ModuleEventType*> listenModuleEvents() override;
    void receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;

private:
    void HandleEnterMenu();
    void OnStartPageClick(engine::GameObject* clicked);
    void OnEnterLoading();
    static void HandleLoadingUIClose();
    static void ShowSaveNotice();

    engine::Ref<UIStartPage> _startPage;
    int _clickListener = 0;
};
