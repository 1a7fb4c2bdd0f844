#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/rules/PinboardConfigData.h"

class TimeCounter;

// Loads and decodes level files in the background for screens that show many puzzles: at most
// three files in flight, and about 3 ms of decoding per 16 ms tick, so the screen stays smooth.
// Each queued path gets exactly one answer, in queue order: the decoded puzzle, or nullptr (with
// one log line) when the file is missing or does not decode.
class PinboardDataLoadManager {
public:
    using Action = std::function<void(const std::string& path, std::shared_ptr<PinboardConfigData> config)>;

    static constexpr int MAX_LOADING_COUNT = 3;
    static constexpr double PARSE_INTERVAL = 0.003;  // seconds of real time per parse step
    static constexpr float TICK_INTERVAL = 16.0f;    // milliseconds

    static PinboardDataLoadManager& instance();

    // Queues one level file by asset path ("level_byte/level_1001").
    void Add(const std::string& path, Action action);
    bool isRunning() const { return _isRunning; }

private:
    void Tick();
    void ReadStep();
    void ParseStep();
    void OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& path);

    std::vector<std::string> _pathList;  // every queued path, with its action at the same index
    std::vector<Action> _actionList;
    std::vector<std::string> _waitingList;      // not yet requested
    std::vector<std::string> _loadingPathList;  // requested, not yet arrived
    std::vector<std::string> _loadedPathList;   // arrived, with the text at the same index
    std::vector<std::string> _loadedTextList;
    bool _isRunning = false;
    std::shared_ptr<TimeCounter> _tc;
};
