#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

// The background writer: one short-lived worker per delayed save. The worker snapshots the
// dictionary, encodes it with its own codec and writes it through "crash_log.dat.b". Requests
// made while a worker runs are written by that worker before it ends. A failed write switches
// delayed saves to the main thread for the rest of the run (unsupport).
// The browser build has no threads: there the writer runs as a slice of the main loop instead,
// in RunSlice on the frame after the request, so the frame that asked is not lengthened.
class SaveDataProxy {
public:
    // Serialises the dictionary under its lock; none while the save is not initialised.
    using SnapshotSource = std::function<std::optional<SaveFile::Snapshot>()>;

    explicit SaveDataProxy(SnapshotSource source);
    ~SaveDataProxy();
    SaveDataProxy(const SaveDataProxy&) = delete;
    SaveDataProxy& operator=(const SaveDataProxy&) = delete;

    // Main thread.
    void StartSave();
    // Main thread, once a frame: the browser build's write (nothing where a worker writes).
    void RunSlice();
    // Main thread, at quit: ends the writer for the run, waiting at most 500 ms for a write in
    // progress; a worker still writing after that is left to finish on its own.
    void Stop();

    bool isRunning() const;
    bool unsupport() const;
    // The reason of the last failed background write, handed out once (empty when none), so the
    // main thread logs it.
    std::string TakeFailure();
    // Whether a background write has succeeded since the last call (main thread logs it).
    bool TakeCompleted();

private:
    struct State {
        TolkEncryptCenter encrypt;  // the worker's own codec
        SnapshotSource source;
        std::mutex mutex;  // orders the flag changes of StartSave, Stop and the worker's exit
        std::condition_variable ended;
        std::atomic<bool> isRunning{false};
        std::atomic<bool> needSave{false};
        std::atomic<bool> unsupport{false};
        bool stopped = false;
        std::string failure;
        bool completed = false;
    };

    static void LoopSave(const std::shared_ptr<State>& state);
    static bool Save(State& state, std::string& error);

    // Shared with the worker, so an abandoned worker never outlives what it uses.
    std::shared_ptr<State> _state;
    std::thread _thread;
};
