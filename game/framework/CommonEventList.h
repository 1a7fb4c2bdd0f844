#pragma once

#include <memory>
#include <string_view>

#include "game/framework/ModuleEvents.h"
#include "game/framework/MonoSingleton.h"

// The field-less events dispatched most often, created once and dispatched
// again and again as the same instances.
class CommonEventList : public MonoSingleton<CommonEventList> {
public:
    static constexpr std::string_view CLASS_NAME = "CommonEventList";

    // Called once by start-up, right after the modules are added.
    void Init();

    std::shared_ptr<MEvent_GameSaveFlush> flushEvt;
    std::shared_ptr<MEvent_GameSave> saveEvt;
    std::shared_ptr<MEvent_PlayerSendCostRedo> sendRedoEvt;
    std::shared_ptr<MEvent_PlayerSendCostReset> sendResetEvt;
    std::shared_ptr<MEvent_PlayerCostRedo> redoEvt;
    std::shared_ptr<MEvent_PlayerCostReset> resetEvt;
    std::shared_ptr<MEvent_PlayerPointChange> pointEvt;
};
