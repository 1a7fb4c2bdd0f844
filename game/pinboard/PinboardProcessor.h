#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "game/framework/Processor.h"
#include "game/rules/PinboardConfigData.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/Vector2Int.h"

struct LevelSubConfigData;
class AnimeOncePlayer;
class PinboardSingleGame;

// Plays one puzzle at a time on the game scene's controller: loads the chosen sub-level, builds
// the player's board and the target, serves the HUD's undo, reset, hint and exit, answers the
// controller with sounds and pin effects, keeps the progress when the puzzle is solved and opens
// the clear screens.
class PinboardProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "PinboardProcessor";
    static constexpr std::string_view PINBOARD_PATH = "level_byte/{0}";
    static constexpr std::string_view CORE_GAME_NAME = "CoreGame";
    static constexpr std::string_view LOADING_TEXT = "加载关卡中...";
    static constexpr std::string_view NEED_MOVE_TEXT = "请先进行移动";
    static constexpr std::string_view HINT_AD_TEXT = "开启本关卡提示需要观看广告";
    static constexpr std::string_view HINT_PLACEMENT = "GameHint";
    static constexpr std::string_view LEVEL_COMPLETE_EVENT = "level_complete";
    static constexpr float SUCCESS_SOUND_DELAY_MS = 800.0f;
    static constexpr float FINISH_SOUND_DELAY_MS = 1800.0f;
    // Clips of the pin effect players.
    static constexpr std::string_view PIN_RING_OPEN_ANIM = "vfx_pin_ring_open_anim";
    static constexpr std::string_view PIN_RING_CLOSE_ANIM = "vfx_pin_ring_close_anim";
    static constexpr std::string_view PIN_BUTTON_ANIM = "vfx_pin_button_anim";

    // The sub-level being played (or last asked for).
    static inline const LevelSubConfigData* currentCfg = nullptr;
    // A puzzle is loaded and playable.
    static inline bool isPlaying = false;
    // The shared real-time clock when the game scene was entered; spaces interstitial adverts.
    static inline float ADNoPlayTimeSec = 0.0f;

    engine::Ref<PinboardSingleGame> singleGame;

    // "level_byte/{0}" filled with the level file's name.
    static std::string GetResPath(const std::string& name);
    // A move has been made in the play or hint mode and not undone.
    bool HasUserRecord() const;
    void ReleasePinboard();
    void DisposeThisGame();
    void RefreshCustomLevelDisplay();
    void PlayBgm();

    // The controller's callbacks.
    void OnMatchGame();
    void PlayRopeSpring(Vector2Int port1, Vector2Int port2, bool isRedo);
    void PlayRopeSetPin(const RopeChangeRecord& record);
    void PlayDragRope(Vector2Int port1, Vector2Int port2);
    void OnBreakHint();
    void HideDragEffect(Vector2Int port1, Vector2Int port2);

protected:
    std::vector<Handler> handlers() override;

private:
    void HandleEnterGameScene();
    void HandlePlaySingleGame(const LevelSubConfigData* subConfig);
    void OnLevelFileLoaded(const LevelSubConfigData* requestCfg, int maskId,
                           const std::shared_ptr<engine::Asset>& asset, const std::string& path);
    void HandleClear();
    void HandleExit();
    void HandleHintStep();
    void HandleCancelOneStep();
    void HandlePlayerCostRedo();
    void HandleCostReset();

    // The player's frontier is already beyond this sub-level.
    static bool IsPassed(const LevelSubConfigData* cfg);
    void ClearInStepNow();
    void PlayPinEffect(AnimeOncePlayer* player, Vector2Int port, std::string_view animName,
                       bool alwaysShow);

    std::optional<PinboardConfigData> _pinboardCfg;
};
