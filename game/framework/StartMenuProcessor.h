#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/Processor.h"
#include "game/framework/UIStartPage.h"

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

protected:
    std::vector<const ModuleEventType*> listenModuleEvents() override;
    void receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;

private:
    void HandleEnterMenu();
    void OnStartPageClick(engine::GameObject* clicked);
    void OnEnterLoading();
    static void HandleLoadingUIClose();

    engine::Ref<UIStartPage> _startPage;
    int _clickListener = 0;
};
