/*
 * Runs the process-wide setup and guards the save when the game is left. Start sets the shared
 * state (clock, language, seed, layers) before it adds the modules that may use it, and Update
 * keeps the clock current. Quit and pause both end in SaveImmediately, which reaches the save
 * through module events, but do so only once SaveProcessor reports that it is initialised.
 */
#include "game/startup/GameInit.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/ads/ADManager.h"
#include "game/audio/SfxUtils.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveProcessor.h"
#include "game/startup/GameQuit.h"
#include "game/startup/ModuleList.h"
#include "game/ui/LayerManager.h"
#include "game/util/RandomConst.h"
#include "game/util/RandomUtils.h"

std::string GameInit::ChooseLanguage() {
    const std::string key(GlobalData::PLAYERPREFS_LANGUAGE);
    // A stored choice wins over the device language and is returned without a check against
    // LanguageEnum.
    if (engine::PlayerPrefs::HasKey(key)) return engine::PlayerPrefs::GetString(key);
    switch (engine::SystemInfo::systemLanguage()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
            return std::string(LanguageEnum::Chinese);
        default:
            return std::string(LanguageEnum::English);
    }
}

void GameInit::SaveImmediately() {
    auto& manager = ModuleEventManager::instance();
    // The flush goes out before the save, so that the player's latest state is part of what gets
    // written.
    manager.dispatchEvent(std::make_shared<MEvent_GameSaveFlushImmediately>());
    manager.dispatchEvent(std::make_shared<MEvent_GameSaveImmediately>());
}

void GameInit::Start() {
    gameObject()->AddComponent<GameQuit>();
    SfxUtils::FollowPlayerVolume();
    engine::Application::targetFrameRate = TARGET_FRAME_RATE;
    engine::Screen::SetNeverSleep(true);
    // Set here as well as in Update, so the setup below already reads a current clock.
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
    GlobalData* global = GlobalData::Instance();
    global->Language = ChooseLanguage();
    engine::Log::Write("Language : " + global->Language);
    RandomUtils::SetSeed(RandomConst::GetTimeSeed(), 0);
    // Needs the UI roots, which the scene's Build has created by the time Start runs.
    LayerManager::instance().Init();
    ModuleList::instance().setup();
    ADManager::Instance()->Init();
    engine::Log::Write("current identifier : " + engine::Application::identifier);
}

void GameInit::Update() {
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
}

void GameInit::OnApplicationQuit() {
    // Before the save is initialised there is no loaded player to store, so nothing is cleared or
    // written.
    if (!SaveProcessor::IsInited) return;
    // Comes before the save, so the given-up challenge is what reaches the disk.
    ClearProgressOfUnfinishedPuzzle();
    SaveImmediately();
}

void GameInit::OnApplicationPause(bool pause) {
    // Acts on going into pause, not on coming back. Unlike quitting, it leaves an unfinished
    // puzzle's progress as it is.
    if (pause && SaveProcessor::IsInited) SaveImmediately();
}

void GameInit::ClearProgressOfUnfinishedPuzzle() {
    const LevelSubConfigData* cfg = PinboardProcessor::currentCfg;
    if (!PinboardProcessor::isPlaying || !cfg) return;
    PlayerData* player = PlayerData::Instance();
    // One of the two comparisons is enough; the function gives up here only when both the level
    // and the sub-level of the player compare as greater than the puzzle's.
    const bool atOrBeyondProgress =
        !LevelConfig::Instance().IsGreatThanLevel(player->level, cfg->level) ||
        !LevelSubConfig::Instance().IsGreatThanLevel(player->subLevel, cfg->index);
    if (!atOrBeyondProgress || LevelSubConfig::Instance().forceGuideSet().contains(player->subLevel)) return;
    // Changes only the player record in memory; the caller has to save it.
    player->isInStep = false;
    player->currentChallenge = -1;
}
