/*
 * Runs a puzzle from request to clear screen by turning module events into calls on the scene's
 * PinboardSingleGame. Entering the scene hooks the controller's callbacks; a start request loads
 * the level file, and its arrival fills two boards, the played one and the target. currentCfg
 * names the sub-level asked for, while _pinboardCfg holds its data only as long as the boards are
 * built, which is why undo, reset and hint test it first. A solve records progress and opens a
 * clear screen, whose action disposes the game, as leaving does.
 */
#include "game/pinboard/PinboardProcessor.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Analytics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/ADManager.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/BoardCelebration.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardReplay.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerUtils.h"
#include "game/ui/AnimeOncePlayer.h"
#include "game/ui/CommonUI.h"
#include "game/ui/EffectColor.h"

using PinboardGame::Mode::ModePinboardGameControl;
using PinboardGame::Mode::ModePinboardGameHint;

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

// The flush event goes before the save event, an order the other flush and save pairs in this
// class keep.
void DispatchFlushAndSave() {
    CommonEventList* events = CommonEventList::Instance();
    Dispatch(events->flushEvt);
    Dispatch(events->saveEvt);
}

void DispatchButtonEnable(bool enable) {
    auto evt = std::make_shared<MEvent_HUDSetButtonEnable>();
    evt->enable = enable;
    Dispatch(evt);
}

std::string Localised(std::string_view text) {
    return LocalizationConfig::Instance().GetStringWithSelf(std::string(text));
}

// The timer keeps only the pointer, so the sound name must outlive the delay; string literals do.
void PlaySoundLater(float delayMs, const char* sound) {
    TimeCounter::Create(
        delayMs, true, [sound] { SfxUtils::Play(sound, true); }, sound)
        ->Start();
}

}  // namespace

std::string PinboardProcessor::GetResPath(const std::string& name) {
    std::string path(PINBOARD_PATH);
    // Swaps the three characters {0} for the name: a pattern a/{0} with name b gives a/b.
    // PINBOARD_PATH must contain the marker, because replace throws when find reports no match.
    return path.replace(path.find("{0}"), 3, name);
}

// Undo and reset each take two events. PinboardCancelOneStep and PinboardAgain only check that a
// move exists and send sendRedoEvt or sendResetEvt; the board changes when PlayerCostRedo or
// PlayerCostReset arrives.
std::vector<Processor::Handler> PinboardProcessor::handlers() {
    return {On<MEvent_StartEnterGameScene>([this] { HandleEnterGameScene(); }),
            On<MEvent_PinboardSingleGameStart>(
                [this](const MEvent_PinboardSingleGameStart& e) { HandlePlaySingleGame(e.subConfig); }),
            On<MEvent_PinboardAgain>([this] { HandleClear(); }),
            On<MEvent_PinboardExit>([this] { HandleExit(); }),
            On<MEvent_PinboardHint>([this] { HandleHintStep(); }),
            On<MEvent_PinboardCancelOneStep>([this] { HandleCancelOneStep(); }),
            On<MEvent_PlayerCostRedo>([this] { HandlePlayerCostRedo(); }),
            On<MEvent_PlayerCostReset>([this] { HandleCostReset(); })};
}

// ---- Entering the scene and starting a sub-level ----

void PinboardProcessor::HandleEnterGameScene() {
    engine::GameObject* core = engine::GameObject::Find(CORE_GAME_NAME);
    if (PinboardSingleGame* game = core ? core->GetComponent<PinboardSingleGame>() : nullptr) {
        singleGame = game;
        // Each callback tests this reference when it fires, so a controller that outlives the
        // processor calls nothing.
        engine::Ref<PinboardProcessor> self(this);
        game->OnMatchGame = [self] {
            if (self) self->OnMatchGame();
        };
        game->OnRopeSpring = [self](Vector2Int port1, Vector2Int port2, bool isRedo) {
            if (self) self->PlayRopeSpring(port1, port2, isRedo);
        };
        game->OnRopeSetPin = [self](const RopeChangeRecord& record) {
            if (self) self->PlayRopeSetPin(record);
        };
        game->OnBreakHint = [self] {
            if (self) self->OnBreakHint();
        };
        game->OnDragRope = [self](Vector2Int port1, Vector2Int port2) {
            if (self) self->PlayDragRope(port1, port2);
        };
    }
    // Set on each entry, even when no game object was found.
    ADNoPlayTimeSec = TimeUtil::shareRealTimeSincePlay;
}

void PinboardProcessor::HandlePlaySingleGame(const LevelSubConfigData* subConfig) {
    // Stored before the null check, so a null request clears the current sub-level and a file
    // still in flight then ends in HandleExit.
    currentCfg = subConfig;
    if (!singleGame || !subConfig) return;
    // Releasing also drops _pinboardCfg, so undo, reset and hint do nothing until the new file has
    // arrived.
    ReleasePinboard();
    const int maskId = CommonUI::ShowUIMask(Localised(LOADING_TEXT));
    // Has to come before the boards are built, since Pinboard::InitMap hands the board's current
    // pin sprite to each pin it creates.
    RefreshCustomLevelDisplay();
    engine::Ref<PinboardProcessor> self(this);
    GameLoader::Instance()->LoadObject(
        GetResPath(subConfig->path),
        [self, subConfig, maskId](std::shared_ptr<engine::Asset> asset, const std::string& path) {
            if (self) self->OnLevelFileLoaded(subConfig, maskId, asset, path);
        });
}

void PinboardProcessor::OnLevelFileLoaded(const LevelSubConfigData* requestCfg, int maskId,
                                          const std::shared_ptr<engine::Asset>& asset,
                                          const std::string& path) {
    // Each request owns its mask, so it is closed on every path, including for a file that is then
    // dropped.
    CommonUI::CloseUIMask(maskId);
    // A file that arrives after another sub-level was asked for is dropped; exiting here would
    // tear down the newer puzzle and open the lists over it.
    if (currentCfg && currentCfg->index != requestCfg->index) return;
    // Two requests for the same sub-level both pass the index test, so the second arrival must
    // clear the boards the first one filled.
    ReleasePinboard();
    if (!currentCfg) {
        HandleExit();
        return;
    }
    engine::Log::Write("Start init pinboard data : " + std::to_string(currentCfg->index));
    const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
    // This text is logged when the asset is absent or is not text, because Decode then never runs.
    RuleText error{"missing", {}};
    std::optional<PinboardConfigData> data =
        text ? PinboardConfigData::Decode(text->text(), &error) : std::nullopt;
    Pinboard* game = singleGame ? singleGame->pinboardGame.get() : nullptr;
    Pinboard* load = singleGame ? singleGame->pinboardLoad.get() : nullptr;
    if (!data || !game || !load) {
        // If the data did decode, the failure can only be a board that was not found, hence the
        // two messages.
        engine::Log::Write("Level file " + path + " cannot be played : " + (data ? "no boards" : error.English()));
        HandleExit();
        return;
    }
    const CustomVector2Int size = data->pinboardData.size;
    // Both boards get the same size and start ropes, in the order size, positions, ropes. Only the
    // target then receives changeRopes, which turns it into the picture the player has to match.
    for (Pinboard* board : {game, load}) {
        board->SetSize(size.x, size.y);
        board->InitMap();
        board->SetStartRopes(data->ropes);
    }
    load->SetRopeChange(data->changeRopes);
    // Moved last, since the boards are filled from data above; from here on the undo, reset and
    // hint handlers accept requests.
    _pinboardCfg = std::move(data);
    singleGame->SetModeStart();
    singleGame->SetEnabled(true);
    isPlaying = true;
    // The events go out once boards, mode and isPlaying are set, so a listener that reacts at once
    // finds a game ready to play.
    Dispatch(std::make_shared<MEvent_HUDShow>());
    Dispatch(std::make_shared<MEvent_PinboardSingleGameReady>());
    DispatchButtonEnable(true);
}

// Each look is replaced only when the lookup finds one, so a sub-level without its own art keeps
// what the board or background already had. The HUD event is sent even when there is no game
// object.
void PinboardProcessor::RefreshCustomLevelDisplay() {
    auto refresh = std::make_shared<MEvent_HUDRefreshByLevel>();
    refresh->cfg = currentCfg;
    Dispatch(refresh);
    PinboardSingleGame* game = singleGame.get();
    if (!game) return;
    if (Pinboard* board = game->pinboardGame.get()) {
        if (auto sprite = PinboardResUtils::GetPinShow(currentCfg)) board->spPin = sprite;
        if (auto material = PinboardResUtils::GetRopeMaterial(currentCfg)) board->matRope = material;
        // Read after matRope may have changed, so the effect takes the colour of the new rope
        // material.
        if (EffectColor* effect = game->effectColor.get()) effect->ReadColor(board->matRope);
    }
    if (Pinboard* target = game->pinboardLoad.get()) {
        // The target is drawn in the level's rope colour, so it reads as the board to be made;
        // the stage's target material stands in for a level without one.
        auto material = PinboardResUtils::GetRopeMaterial(currentCfg);
        if (!material) material = PinboardResUtils::GetPinLoadMaterial(currentCfg);
        if (material) {
            target->matPin = material;
            target->matRope = material;
        }
        if (auto none = PinboardResUtils::GetPinNoneLoadMaterial(currentCfg)) target->matPinNone = none;
    }
    if (engine::SpriteRenderer* background = game->srBackground.get()) {
        if (auto sprite = PinboardResUtils::GetSceneBg(currentCfg)) background->sprite = sprite;
    }
    if (engine::SpriteRenderer* top = game->srBackgroundTop.get()) {
        if (auto material = PinboardResUtils::GetSceneBgMaterial(currentCfg)) top->sharedMaterial = material;
    }
    PlayBgm();
}

void PinboardProcessor::PlayBgm() {
    // The music belongs to the level, so it is looked up through the sub-level's level; when none
    // is found, the current music is left alone.
    const LevelConfigData* level = currentCfg ? LevelConfig::Instance().GetCfg(currentCfg->level) : nullptr;
    if (level) BgmManager::Instance()->Play(SfxUtils::GetBgmPath(level->bgm));
}

// ---- Boards ----

bool PinboardProcessor::HasUserRecord() const {
    const PinboardSingleGame* game = singleGame.get();
    if (!game || !_pinboardCfg) return false;
    // Play mode and hint mode each keep their own changeRecords, so the active mode decides which
    // list is asked. With no mode, or any other one, there is nothing to undo.
    const auto* mode = game->modeControl.get();
    if (const auto* play = dynamic_cast<const ModePinboardGameControl*>(mode))
        return !play->changeRecords.empty();
    if (const auto* hint = dynamic_cast<const ModePinboardGameHint*>(mode))
        return !hint->changeRecords.empty();
    return false;
}

void PinboardProcessor::ReleasePinboard() {
    PinboardSingleGame* game = singleGame.get();
    if (!game) return;
    if (Pinboard* board = game->pinboardGame.get()) board->Release();
    if (Pinboard* board = game->pinboardLoad.get()) board->Release();
    // A ring still open on a pin of the old board (play ended while a rope was held) goes too.
    for (const auto& effect : {game->pin1Anim, game->pin2Anim, game->pinSetAnim})
        if (AnimeOncePlayer* player = effect.get()) player->Hide();
    // Nothing is left to undo, reset or hint on released boards.
    _pinboardCfg.reset();
}

// Anything that depends on the player's moves must be read before this call, because releasing the
// boards drops _pinboardCfg and HasUserRecord then returns false. The end and hide events are sent
// even without a game object.
void PinboardProcessor::DisposeThisGame() {
    isPlaying = false;
    if (PinboardSingleGame* game = singleGame.get()) {
        game->SetEnabled(false);
        ReleasePinboard();
        game->SetModeDisable();
    }
    Dispatch(std::make_shared<MEvent_PinboardSingleGameEnd>());
    Dispatch(std::make_shared<MEvent_HUDHide>());
}

bool PinboardProcessor::IsPassed(const LevelSubConfigData* cfg) {
    const PlayerData* player = PlayerData::Instance();
    // subLevel is the next one to play, so the comparison is strict: with the player at level 2
    // and subLevel 6, index 5 of level 2 is passed and index 6 is not.
    return player->level >= cfg->level && player->subLevel > cfg->index;
}

void PinboardProcessor::ClearInStepNow() {
    PlayerData* player = PlayerData::Instance();
    // Saves only when the flag really changes, so repeated calls cost nothing.
    if (!player->isInStep) return;
    player->isInStep = false;
    Dispatch(std::make_shared<MEvent_GameSaveFlushImmediately>());
    Dispatch(std::make_shared<MEvent_GameSaveImmediately>());
}

// ---- Undo, reset, hint, exit ----

void PinboardProcessor::HandleCancelOneStep() {
    if (!singleGame || !_pinboardCfg) return;
    // The redo event goes out only when there is a move to take back; otherwise the player just
    // sees the alert.
    if (!HasUserRecord()) {
        CommonUI::ShowAlert("", Localised(NEED_MOVE_TEXT), nullptr);
        return;
    }
    Dispatch(CommonEventList::Instance()->sendRedoEvt);
}

void PinboardProcessor::HandlePlayerCostRedo() {
    PinboardSingleGame* game = singleGame.get();
    if (!game || !_pinboardCfg) return;
    PinboardReplay::UndoLastMove(*game, _pinboardCfg->ropes);
    // Asked after the undo: once the last move is gone, the sub-level no longer counts as begun.
    if (!HasUserRecord()) ClearInStepNow();
}

void PinboardProcessor::HandleClear() {
    if (!singleGame || !_pinboardCfg) return;
    if (!HasUserRecord()) {
        CommonUI::ShowAlert("", Localised(NEED_MOVE_TEXT), nullptr);
        return;
    }
    Dispatch(CommonEventList::Instance()->sendResetEvt);
}

void PinboardProcessor::HandleCostReset() {
    PinboardSingleGame* game = singleGame.get();
    if (!game || !_pinboardCfg) return;
    // An empty change list puts the board back to the start ropes. The mode is restarted
    // afterwards, so it begins on the rebuilt board.
    if (Pinboard* board = game->pinboardGame.get()) PinboardReplay::Rebuild(*board, _pinboardCfg->ropes, {});
    game->SetModeStart();
    // Set before ClearInStepNow, so any save that call triggers follows the new value.
    if (currentCfg) PlayerData::Instance()->currentChallenge = currentCfg->index;
    ClearInStepNow();
}

void PinboardProcessor::HandleHintStep() {
    if (!currentCfg || !isPlaying) return;
    PlayerData* player = PlayerData::Instance();
    // A hint needs an entry for this sub-level in hintMap. Without one the player is offered an
    // ad, and its callback adds the entry and calls this method again, which then goes on to the
    // hint step. Later presses skip the ad.
    if (!player->hintMap.contains(currentCfg->index)) {
        engine::Ref<PinboardProcessor> self(this);
        // Captured by value, so the entry goes to the sub-level the ad was shown for, even if
        // currentCfg changes in the meantime.
        const int index = currentCfg->index;
        CommonUI::ShowADConfirm(
            "", Localised(HINT_AD_TEXT), true,
            [self, index] {
                ADManager::Instance()->PlayAD(
                    [self, index] {
                        // Stored and saved before self is tested, so the player keeps the hint
                        // even if the processor is gone by then.
                        PlayerData::Instance()->hintMap[index] = 1;
                        DispatchFlushAndSave();
                        if (self) self->HandleHintStep();
                    },
                    std::string(HINT_PLACEMENT));
            },
            nullptr);
        return;
    }
    PinboardSingleGame* game = singleGame.get();
    if (!game || !_pinboardCfg) return;
    PinboardReplay::StepHint(*game, *_pinboardCfg);
}

void PinboardProcessor::HandleExit() {
    // Leaving a sub-level already passed does not touch currentChallenge, whatever moves were
    // made.
    if (currentCfg && IsPassed(currentCfg)) {
        DisposeThisGame();
        Dispatch(std::make_shared<MEvent_LevelUIResume>());
        return;
    }
    // Must be asked before DisposeThisGame, which drops the data HasUserRecord relies on.
    if (HasUserRecord()) {
        PlayerData::Instance()->currentChallenge = -1;
        Dispatch(CommonEventList::Instance()->flushEvt);
    }
    DisposeThisGame();
    Dispatch(std::make_shared<MEvent_LevelUIResume>());
}

// ---- Solved ----

void PinboardProcessor::OnMatchGame() {
    if (PinboardSingleGame* game = singleGame.get()) {
        // Play stops here but the boards are not released; they stay visible until the clear
        // screen runs the action given below.
        game->SetEnabled(false);
        game->SetModeDisable();
        // The board shows it is right while the clear screen opens over it.
        if (Pinboard* board = game->pinboardGame.get())
            if (auto* celebration = board->GetComponent<BoardCelebration>()) celebration->Play();
    }
    isPlaying = false;
    DispatchButtonEnable(false);
    PlayerData* player = PlayerData::Instance();
    // A solve is written at once, so a program or tab closed on the clear screen keeps it.
    bool progressed = player->isInStep;
    // progressed took the old value, so a replay of a passed sub-level still saves the cleared
    // flag when moves had been made.
    player->isInStep = false;
    const LevelSubConfigData* cfg = currentCfg;
    const LevelSubConfigData* next = nullptr;
    const bool passAll = cfg && PlayerUtils::TryGetNextLevelSubConfig(cfg, next);
    // A passed sub-level is skipped, so replaying an early one cannot move the player's progress
    // back. The last condition also guarantees that next is set in the else branch below.
    if (cfg && !IsPassed(cfg) && (passAll || next)) {
        if (passAll) {
            player->isPass = true;
            player->level = cfg->level;
            player->subLevel = cfg->index;
        } else {
            player->level = next->level;
            player->subLevel = next->index;
            // Set only when the next sub-level belongs to another level; going from one to the
            // next within a level unlocks nothing.
            if (next->level != cfg->level) LevelUnlock::unlockCfg = next;
        }
        // Inside the progress branch, so replays of passed sub-levels are not logged.
        engine::Analytics::LogEvent(std::string(LEVEL_COMPLETE_EVENT),
                                    {{"level", cfg->index}, {"adTimes", player->adPlayTimes}});
        Dispatch(std::make_shared<MEvent_LevelDataChange>());
        progressed = true;
    }
    // One save covers both reasons, the cleared flag and the new progress.
    if (progressed) Dispatch(std::make_shared<MEvent_GameSaveNow>());
    if (!cfg) return;
    PlaySoundLater(SUCCESS_SOUND_DELAY_MS, "sfx_success");
    PlaySoundLater(FINISH_SOUND_DELAY_MS, "sfx_finish");

    engine::Ref<PinboardProcessor> self(this);
    auto action = [self] {
        if (self) self->DisposeThisGame();
    };
    // The stage screen opens when no sub-level is left, or when the next one is in another level
    // and this level closes its group. If next is in the same level, the ordinary clear screen
    // opens.
    const bool stageEnd =
        passAll || (next && next->level != cfg->level && LevelConfig::Instance().IsLastInGroup(cfg->level));
    if (stageEnd) {
        auto open = std::make_shared<MEvent_PinboardUIStageClearOpen>();
        open->cfg = cfg;
        open->action = action;
        Dispatch(open);
    } else {
        auto open = std::make_shared<MEvent_PinboardUIClearOpen>();
        open->cfg = cfg;
        open->action = action;
        Dispatch(open);
    }
}

// ---- Controller callbacks ----

void PinboardProcessor::PlayPinEffect(AnimeOncePlayer* player, Vector2Int port, std::string_view animName,
                                      bool alwaysShow) {
    Pinboard* board = singleGame ? singleGame->pinboardGame.get() : nullptr;
    PinObj* pin = board ? board->TryGetPin(port) : nullptr;
    // A missing effect player or a port without a pin skips the effect. The callers still have to
    // check singleGame themselves, because they read the player from it to make the call.
    if (!player || !pin) return;
    // Placed before playing, so the effect does not start where it was last used.
    player->transform()->SetPosition(pin->transform()->position());
    player->Play(std::string(animName), alwaysShow);
}

void PinboardProcessor::PlayDragRope(Vector2Int port1, Vector2Int port2) {
    SfxUtils::Play("sfx_line", false);
    if (!singleGame) return;
    // The rings are opened with alwaysShow and stay on the rope's two ends until HideDragEffect
    // plays the closing animation on the same two players.
    PlayPinEffect(singleGame->pin1Anim.get(), port1, PIN_RING_OPEN_ANIM, true);
    PlayPinEffect(singleGame->pin2Anim.get(), port2, PIN_RING_OPEN_ANIM, true);
}

void PinboardProcessor::PlayRopeSpring(Vector2Int port1, Vector2Int port2, bool isRedo) {
    SfxUtils::Play("sfx_springs", false);
    // A spring caused by an undo comes without a drag, so there are no rings to close.
    if (!isRedo) HideDragEffect(port1, port2);
}

void PinboardProcessor::HideDragEffect(Vector2Int port1, Vector2Int port2) {
    if (!singleGame) return;
    PlayPinEffect(singleGame->pin1Anim.get(), port1, PIN_RING_CLOSE_ANIM, false);
    PlayPinEffect(singleGame->pin2Anim.get(), port2, PIN_RING_CLOSE_ANIM, false);
}

void PinboardProcessor::PlayRopeSetPin(const RopeChangeRecord& record) {
    SfxUtils::Play("sfx_anchor", false);
    if (singleGame)
        PlayPinEffect(singleGame->pinSetAnim.get(), record.finalPort.ToVecInt(), PIN_BUTTON_ANIM,
                      false);
    HideDragEffect(record.port1.ToVecInt(), record.port2.ToVecInt());
    PlayerData* player = PlayerData::Instance();
    // Only the first move of an attempt marks and saves the game as begun; later moves return here
    // until an undo of the last move, a reset or a solve clears the flag.
    if (player->isInStep) return;
    player->isInStep = true;
    Dispatch(std::make_shared<MEvent_GameSaveFlushImmediately>());
    Dispatch(std::make_shared<MEvent_GameSaveImmediately>());
}

void PinboardProcessor::OnBreakHint() {
    Dispatch(std::make_shared<MEvent_PinboardBreakHint>());
}
