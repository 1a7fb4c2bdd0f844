#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/ModuleEvents.h"
#include "game/framework/Processor.h"
#include "game/save/SaveDataProxy.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

// Reads the save at start-up into the save dictionary and writes it: at once on the main thread,
// through the background writer at most once per 30-second window, or through the background
// writer at once when progress was made (MEvent_GameSaveNow; the window restarts then).
class SaveProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "SaveProcessor";
    static constexpr float _SAVE_INTERVAL = 30.0f;

    // The save dictionary has been read or created; start-up and quit handling test it.
    static inline bool IsInited = false;
    // What the last load had to do about a damaged save (restored from a copy, or kept aside and
    // started anew), so the start-up can tell the player once.
    static inline SaveFile::Recovery LastRecovery = SaveFile::Recovery::None;
    // Something in the way of the save could not be moved aside: nothing of this run is kept.
    static inline bool SaveBlocked = false;

    void Init() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void UpdateForDelayFlush(float now);
    void UpdateForDelaySave(float now);

protected:
    std::vector<Handler> handlers() override;

private:
    void HandleInitSave();
    void HandleGameSave();
    void HandleSaveNow();
    void Flush(float now);
    void WriteInBackground(float now);
    void StopWriter();

    bool _isFlushDirty = false;
    bool _isSaveDirty = false;
    float _lastFlushTime = -1.0f;
    float _lastSaveTime = -1.0f;
    TolkEncryptCenter _encrypt;
    std::unique_ptr<SaveDataProxy> _saveProxy;  // none before Init and after quit
    std::shared_ptr<MEvent_GameSaveFlushImmediately> _flushEvt;
    std::shared_ptr<MEvent_GameSaveImmediately> _saveEvt;
};
