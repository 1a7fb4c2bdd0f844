/*
 * Runs delayed saves on a worker thread: StartSave records a request in the shared State and
 * starts LoopSave unless one is running, and LoopSave snapshots and writes until no request is
 * left. Results travel back through the failure and completed fields, which the main thread
 * empties with the Take calls. Under Emscripten StartSave only sets the flags, and RunSlice runs
 * the same loop on the calling thread.
 */
#include "game/save/SaveDataProxy.h"

#include <chrono>
#include <utility>

namespace {
constexpr auto STOP_WAIT = std::chrono::milliseconds(500);
}

SaveDataProxy::SaveDataProxy(SnapshotSource source) : _state(std::make_shared<State>()) {
    _state->source = std::move(source);
}

SaveDataProxy::~SaveDataProxy() {
    Stop();
}

void SaveDataProxy::StartSave() {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->stopped) return;
        _state->needSave = true;
        if (_state->isRunning) return;  // the running worker picks the request up before it ends
        _state->isRunning = true;
    }
#ifndef __EMSCRIPTEN__
    // A previous worker has cleared isRunning and is at most returning.
    if (_thread.joinable()) _thread.join();
    _thread = std::thread(LoopSave, _state);
#endif
}

void SaveDataProxy::RunSlice() {
#ifdef __EMSCRIPTEN__
    if (_state->isRunning) LoopSave(_state);
#endif
}

void SaveDataProxy::Stop() {
    RunSlice();  // a write asked for is still made
    // There is no thread to wait for: none was started, or an earlier Stop has joined or detached
    // it.
    if (!_thread.joinable()) {
        std::lock_guard lock(_state->mutex);
        _state->stopped = true;
        return;
    }
    bool ended;
    {
        std::unique_lock lock(_state->mutex);
        _state->stopped = true;
        // The wait releases the mutex, which the worker needs to clear isRunning and signal.
        ended = _state->ended.wait_for(lock, STOP_WAIT, [this] { return !_state->isRunning; });
    }
    if (ended) {
        _thread.join();
    } else {
        // Destroying a std::thread that is still joinable would terminate the program.
        _thread.detach();
    }
}

bool SaveDataProxy::isRunning() const {
    return _state->isRunning;
}

bool SaveDataProxy::unsupport() const {
    return _state->unsupport;
}

std::string SaveDataProxy::TakeFailure() {
    std::lock_guard lock(_state->mutex);
    return std::exchange(_state->failure, std::string());
}

bool SaveDataProxy::TakeCompleted() {
    std::lock_guard lock(_state->mutex);
    return std::exchange(_state->completed, false);
}

void SaveDataProxy::LoopSave(const std::shared_ptr<State>& state) {
    State& s = *state;
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            // Tested and cleared under the mutex StartSave takes, so a request is either seen here
            // or finds isRunning false and starts a new worker.
            if (s.stopped || !s.needSave) {
                s.isRunning = false;
                s.ended.notify_all();
                return;
            }
            // Cleared before the snapshot: a request made during the write is written next round.
            s.needSave = false;
        }
        std::string error;
        if (!Save(s, error)) {
            std::lock_guard lock(s.mutex);
            s.unsupport = true;
            s.failure = error;
            s.isRunning = false;
            s.ended.notify_all();
            return;
        }
        std::lock_guard lock(s.mutex);
        s.completed = true;
    }
}

bool SaveDataProxy::Save(State& state, std::string& error) {
    // An exception leaving the thread's function would terminate the program, so it is turned into
    // a failure.
    try {
        const std::optional<SaveFile::Snapshot> snapshot = state.source();
        if (!snapshot) return true;
        // Dropped is no failure: a newer snapshot is already on disk.
        return SaveFile::Instance().WriteBackground(*snapshot, state.encrypt, error) !=
               SaveFile::WriteResult::Failed;
    } catch (const std::exception& e) {
        error = std::string(SaveFile::SAVE_PATH) + ": " + e.what();
        return false;
    }
}
