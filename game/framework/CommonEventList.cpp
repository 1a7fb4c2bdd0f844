/*
 * Creates the shared event instances. The pointers are null until Init runs, and another call
 * would replace them with new instances.
 */
#include "game/framework/CommonEventList.h"

void CommonEventList::Init() {
    flushEvt = std::make_shared<MEvent_GameSaveFlush>();
    saveEvt = std::make_shared<MEvent_GameSave>();
    sendRedoEvt = std::make_shared<MEvent_PlayerSendCostRedo>();
    sendResetEvt = std::make_shared<MEvent_PlayerSendCostReset>();
    redoEvt = std::make_shared<MEvent_PlayerCostRedo>();
    resetEvt = std::make_shared<MEvent_PlayerCostReset>();
    pointEvt = std::make_shared<MEvent_PlayerPointChange>();
}
