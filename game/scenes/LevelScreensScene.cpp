/*
 * Builds four stand-alone scenes around the real level screens without the start-up or a save.
 * Register ties each path to Build, which first runs Prepare for the roots, tables, templates and
 * a made-up player, then opens one prefab through Open and fills it. Player state travels through
 * the shared PlayerData and LevelUnlock rather than arguments, so it has to be set before a
 * screen's InitData or refresh call.
 */
#include "game/scenes/LevelScreensScene.h"

#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/TimeUtil.h"
#include "game/level/HUDProcessor.h"
#include "game/level/UIHUD.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSubSelect.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/save/PlayerData.h"
#include "game/templates/HUDTemplates.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/ui/LayerManager.h"

using namespace engine;

namespace {

// Selects the branch Build takes; List and Unlock open the same prefab and differ only in the
// player state set beforehand.
enum class Screen { List, Sub, Hud, Unlock };

// The scene roots and UI layers the screens expect, the tables, and a player part-way in.
void Prepare() {
    GameObject::Create("EnterFrame")->AddComponent<EnterFrameBehaviour>();
    GameObject::Create("__Background");
    GameObject::Create("__Map");
    GameObject::Create("__Container")->AddComponent<SpriteRenderer>();
    auto* canvas = GameObject::Create("__UIContainer")->AddComponent<Canvas>();
    for (const char* name : {"World", "Menu", "PopUp", "Loading"})
        RectTransform::Create(name, canvas->transform())->Stretch();
    // Runs once the roots and the four layers above exist, since Open later asks it for the UI
    // container.
    LayerManager::instance().Init();
    LocalizationConfig::Instance().Init();
    GlobalConfig::Instance().Init();
    LevelConfig::Instance().Init();
    LevelSubConfig::Instance().Init();
    // Makes the prefab paths known to Resources; without this Open would get no prefab and return
    // null.
    LevelScreenTemplates::Register();
    HUDTemplates::Register();

    PlayerData* player = PlayerData::Instance();
    const LevelConfigData* first = LevelConfig::Instance().GetFirstConfig();
    const LevelSubConfig::Rows* subs =
        first ? LevelSubConfig::Instance().GetGroupCfgs(first->index) : nullptr;
    // Falls back to 0 when the level table is empty, so the scene still builds.
    player->level = first ? first->index : 0;
    // Takes the third row of the first level's group, which needs at least three rows: with 3 rows
    // it is (*subs)[2], with 2 or none the sub-level is 0.
    player->subLevel = subs && subs->size() > 2 ? (*subs)[2]->index : 0;
    // The same value GameInit writes when an unfinished puzzle is given up.
    player->currentChallenge = -1;
    // One undo spent a while ago, so the countdown shows.
    player->redoPoint = 4;
    // Counted back from the current second, so the stamp is 258 seconds (4 min 18 s) old on
    // whatever day the scene runs.
    player->lastRedoTime = TimeUtil::GetCurrentSec2019() - 258;
    player->resetPoint = 3;
}

// Returns null when the path has no prefab or it yields no object, so callers test the result
// before GetComponent. Texts are localized before the object joins the pop-up layer; without a UI
// container it is still returned, just not placed in a layer.
GameObject* Open(const std::string& path) {
    auto prefab = Resources::Load<Prefab>(path);
    GameObject* go = prefab ? prefab->Instantiate() : nullptr;
    if (!go) return nullptr;
    LocalizationConfig::Instance().ReplaceUIString(go);
    if (UIContainer* layers = LayerManager::instance().uiContainer()) layers->AddPopUp(go);
    return go;
}

void Build(Screen screen) {
    Prepare();
    const LevelConfig::Rows& levels = LevelConfig::Instance().levelCfgs();
    // With fewer than two levels this step is skipped and the unlock scene shows the plain list.
    if (screen == Screen::Unlock && levels.size() > 1) {
        // The second level has just been opened by clearing the first.
        PlayerData* player = PlayerData::Instance();
        const LevelSubConfig::Rows* subs = LevelSubConfig::Instance().GetGroupCfgs(levels[1]->index);
        // Overwrites the progress Prepare set, so it has to come after that call.
        player->level = levels[1]->index;
        player->subLevel = subs && !subs->empty() ? subs->front()->index : 0;
        // A static that outlives this function. It is set before InitData runs below, and is null
        // when the second level has no sub-levels.
        LevelUnlock::unlockCfg = subs && !subs->empty() ? subs->front() : nullptr;
    }
    if (screen == Screen::List || screen == Screen::Unlock) {
        if (GameObject* go = Open(LevelScreenTemplates::LEVEL_SELECT_PATH))
            go->GetComponent<UILevelSelect>()->InitData();
    } else if (screen == Screen::Sub) {
        GameObject* go = Open(LevelScreenTemplates::LEVEL_SUB_SELECT_PATH);
        // With an empty level table the screen opens but stays unfilled, as front() needs at least
        // one row.
        if (go && !levels.empty()) go->GetComponent<UILevelSubSelect>()->InitData(levels.front());
    } else {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        // The size is half the visible height: 4.8 gives 9.6 units, which is 960 pixels at 100
        // pixels per unit.
        camera->orthographicSize = 4.8f;  // the 540x960 background fills the screen
        camera->transform()->localPosition = {0, 0, -10};
        auto* bg = GameObject::Create("background")->AddComponent<SpriteRenderer>();
        bg->sprite = Resources::Load<Sprite>("display/board/background");
        GameObject* go = Open(std::string(HUDProcessor::UI_HUD_PATH));
        const LevelSubConfig::Rows* subs =
            levels.empty() ? nullptr : LevelSubConfig::Instance().GetGroupCfgs(levels.front()->index);
        // The HUD is filled only when the first level has a sub-level to show; otherwise it stays
        // as the template built it.
        if (go && subs && !subs->empty()) {
            UIHUD* hud = go->GetComponent<UIHUD>();
            hud->RefreshSubLevel(subs->front());
            hud->RefreshPoint();
        }
    }
}

}  // namespace

void LevelScreensScene::Register() {
    // Registering only stores the builders; tables and player are touched when a scene is opened.
    SceneManager::RegisterScene(LIST_PATH, [](Scene&) { Build(Screen::List); });
    SceneManager::RegisterScene(SUB_PATH, [](Scene&) { Build(Screen::Sub); });
    SceneManager::RegisterScene(HUD_PATH, [](Scene&) { Build(Screen::Hud); });
    SceneManager::RegisterScene(UNLOCK_PATH, [](Scene&) { Build(Screen::Unlock); });
}
