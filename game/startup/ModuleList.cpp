/*
 * Registers the game's modules with ModuleHost in one fixed sequence, called from GameInit::Start
 * after language and UI layers are set.
 */
#include "game/startup/ModuleList.h"

#include "game/framework/CommonEventList.h"
#include "game/framework/ModuleHost.h"
#include "game/level/GuideModule.h"
#include "game/level/HUDModule.h"
#include "game/level/LevelModule.h"
#include "game/pinboard/PinboardModule.h"
#include "game/save/PlayerModule.h"
#include "game/save/SaveModule.h"
#include "game/startup/SceneModule.h"
#include "game/startup/StartModule.h"

// Created on the first call and shared from then on.
ModuleList& ModuleList::instance() {
    static ModuleList list;
    return list;
}

void ModuleList::setup() {
    // Modules reach their first frame in this order, and handlers of the same event run in it.
    ModuleHost& host = ModuleHost::Instance();
    // A new module's place in this list decides when it sees an event relative to the others, so
    // it belongs after those whose work it builds on.
    host.AddModule<StartModule>();
    host.AddModule<SaveModule>();
    host.AddModule<PlayerModule>();
    host.AddModule<HUDModule>();
    host.AddModule<SceneModule>();
    host.AddModule<LevelModule>();
    host.AddModule<PinboardModule>();
    host.AddModule<GuideModule>();
    CommonEventList::Instance()->Init();
}
