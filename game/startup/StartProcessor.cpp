/*
 * Answers MEvent_StartInitConfig by queueing the Init calls of the configuration tables on a new
 * FrameExecuteBehaviour. Its completion callback then asks for the save and seeds the random
 * numbers.
 */
#include "game/startup/StartProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/GlobalConfig.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/FrameExecuteBehaviour.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/util/RandomConst.h"
#include "game/util/RandomUtils.h"

std::vector<const ModuleEventType*> StartProcessor::listenModuleEvents() {
    return Events<MEvent_StartInitConfig>();
}

void StartProcessor::receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    // The event is matched by its name as text, so renaming the event type means changing this
    // string too.
    if (evt->ToString() == "MEvent_StartInitConfig") HandleInitConfig();
}

void StartProcessor::HandleInitConfig() {
    engine::Log::Write("Handle Start Init Config");
    auto* execute =
        engine::GameObject::Create("FrameExecuteBehaviour")->AddComponent<FrameExecuteBehaviour>();
    // The callback and the callers are all in place before StartDo, so the run starts with its
    // full list and its completion is heard.
    execute->onCompleted.push_back(&StartProcessor::OnAllConfigLoaded);
    execute->AddCaller([] { LocalizationConfig::Instance().Init(); });
    execute->AddCaller([] { GlobalConfig::Instance().Init(); });
    execute->AddCaller([] { LevelConfig::Instance().Init(); });
    execute->AddCaller([] { LevelSubConfig::Instance().Init(); });
    execute->AddCaller([] { GuideConfig::Instance().Init(); });
    execute->StartDo();
}

void StartProcessor::OnAllConfigLoaded() {
    ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_SaveInit>());
    RandomUtils::SetSeed(RandomConst::GetTimeSeed(), RandomConst::CREATE_ROLE);
}
