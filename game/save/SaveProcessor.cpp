/*
 * Turns save events into loads and writes of GlobalData's saveDict. MEvent_SaveInit fills the
 * dictionary from disk; later events either write at once or raise a dirty flag that Update works
 * off when its interval has passed. Background writes need the proxy made in Init; without it, or
 * once it reports unsupport, WriteInBackground dispatches MEvent_GameSaveImmediately, which
 * HandleGameSave answers.
 */
#include "game/save/SaveProcessor.h"

#include "engine/core/Log.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/GlobalData.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/TimeUtil.h"
#include "game/save/PlayerProcessor.h"
#include "game/save/PlayerSaveData.h"

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

// A save whose player record does not parse counts as damaged: the loader falls back to a copy.
bool ValidPlayer(const SaveFile::Dict& dict, std::string& why) {
    const auto it = dict.find(std::string(PlayerProcessor::PLAYER_SAVE_KEY));
    // A save without a player entry passes; only one that is present and does not parse is
    // refused.
    return it == dict.end() || PlayerSaveData::Parse(it->second, why).has_value();
}

}  // namespace

std::vector<Processor::Handler> SaveProcessor::handlers() {
    return {On<MEvent_SaveInit>([this] { HandleInitSave(); }),
            On<MEvent_GameSave>([this] { _isSaveDirty = true; }),
            On<MEvent_GameSaveFlush>([this] { _isFlushDirty = true; }),
            On<MEvent_GameSaveImmediately>([this] { HandleGameSave(); }),
            On<MEvent_GameSaveNow>([this] { HandleSaveNow(); })};
}

void SaveProcessor::Init() {
    // Taken here, on the main thread; the worker only reads the dictionary, under its lock.
    GlobalData* global = GlobalData::Instance();
    _saveProxy = std::make_unique<SaveDataProxy>(
        [global] { return SaveFile::Instance().TakeSnapshot(global->saveDict); });
}

void SaveProcessor::HandleInitSave() {
    // A second read would throw away what was changed since the first.
    if (IsInited) return;
    const SaveFile::LoadResult loaded = SaveFile::Instance().Load(_encrypt, ValidPlayer);
    if (!loaded.logLine.empty()) engine::Log::Write(loaded.logLine);
    LastRecovery = loaded.recovery;
    SaveBlocked = loaded.blocked;
    const bool firstRun = !loaded.dict;
    {
        // The background writer's snapshot reads the same dictionary under this lock, so replacing
        // it needs the lock too.
        std::lock_guard lock(SaveFile::Instance().dictLock());
        // With nothing loaded the dictionary becomes empty, not absent: absent means not
        // initialised, and HandleGameSave would write nothing.
        GlobalData::Instance()->saveDict = loaded.dict.value_or(SaveFile::Dict());
    }
    Dispatch(std::make_shared<MEvent_SaveIsRead>());
    if (firstRun) {
        Dispatch(CommonEventList::Instance()->flushEvt);
        Dispatch(CommonEventList::Instance()->saveEvt);
    }
    // Set before the completion event, so its listeners already find it true.
    IsInited = true;
    Dispatch(std::make_shared<MEvent_SaveInitCompleted>());
}

void SaveProcessor::HandleGameSave() {
    const auto& dict = GlobalData::Instance()->saveDict;
    if (!dict) return;
    std::string error;
    // A worker still holding an earlier snapshot cannot overwrite this one afterwards: its lower
    // generation gets it dropped.
    const SaveFile::Snapshot snapshot = SaveFile::Instance().TakeSnapshot(*dict);
    if (SaveFile::Instance().WriteImmediate(snapshot, _encrypt, error) == SaveFile::WriteResult::Failed) {
        engine::Log::Write("save error: " + error);
        return;
    }
    engine::Log::Write("Save completed!");
}

void SaveProcessor::Update() {
    if (_saveProxy) {
        // Comes before UpdateForDelaySave, so a browser write requested there waits for the next
        // frame.
        _saveProxy->RunSlice();
        const std::string failure = _saveProxy->TakeFailure();
        if (!failure.empty()) {
            engine::Log::Write("save error: " + failure);
            // Not lost: the next window writes it on the main thread.
            _isSaveDirty = true;
        }
        if (_saveProxy->TakeCompleted()) engine::Log::Write("Thread Save Completed!");
    }
    const float now = TimeUtil::shareRealTimeSincePlay;
    UpdateForDelayFlush(now);
    UpdateForDelaySave(now);
}

void SaveProcessor::UpdateForDelayFlush(float now) {
    // The last time starts at -1, so the first flush can go out from second 29. After a flush at
    // 35, a request at 40 waits until 65, while one at 80 goes out at the next Update.
    if (_isFlushDirty && now - _lastFlushTime >= _SAVE_INTERVAL) Flush(now);
}

void SaveProcessor::UpdateForDelaySave(float now) {
    if (_isSaveDirty && now - _lastSaveTime >= _SAVE_INTERVAL) WriteInBackground(now);
}

void SaveProcessor::HandleSaveNow() {
    const float now = TimeUtil::shareRealTimeSincePlay;
    Flush(now);
    WriteInBackground(now);
}

void SaveProcessor::Flush(float now) {
    // Cleared before the dispatch, so a request that a listener raises meanwhile is kept for the
    // next window.
    _isFlushDirty = false;
    if (!_flushEvt) _flushEvt = std::make_shared<MEvent_GameSaveFlushImmediately>();
    Dispatch(_flushEvt);
    _lastFlushTime = now;
}

void SaveProcessor::WriteInBackground(float now) {
    _isSaveDirty = false;
    if (!_saveProxy || _saveProxy->unsupport()) {
        if (!_saveEvt) _saveEvt = std::make_shared<MEvent_GameSaveImmediately>();
        Dispatch(_saveEvt);
    } else {
        _saveProxy->StartSave();
    }
    _lastSaveTime = now;
}

void SaveProcessor::OnApplicationQuit() {
    StopWriter();
}

void SaveProcessor::OnDestroy() {
    StopWriter();
}

// Both quit and destroy come here. The reset makes the second call do nothing and sends any later
// save down the main-thread path.
void SaveProcessor::StopWriter() {
    if (!_saveProxy) return;
    _saveProxy->Stop();
    _saveProxy.reset();
}
