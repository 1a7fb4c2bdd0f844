/*
 * Moves each queued path through waiting, loading and loaded lists, driven by one repeating timer
 * whose Tick starts loads and then decodes what has arrived. Add and the load callback only fill
 * lists; decoding and the callers' actions happen in ParseStep. Files are decoded in order of
 * arrival, so an action is found by its path and not by its position.
 */
#include "game/pinboard/PinboardDataLoadManager.h"

#include <algorithm>
#include <optional>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/WorkClock.h"
#include "game/config/GameLoader.h"
#include "game/framework/TimeCounter.h"

namespace {

// Removes a single match, so a path queued twice loses one entry per arrival.
template <typename T>
void EraseFirst(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PinboardDataLoadManager& PinboardDataLoadManager::instance() {
    static PinboardDataLoadManager manager;
    return manager;
}

void PinboardDataLoadManager::Add(const std::string& path, Action action) {
    _pathList.push_back(path);
    _waitingList.push_back(path);
    _actionList.push_back(std::move(action));
    if (_isRunning) return;
    _isRunning = true;
    if (!_tc)
        _tc = TimeCounter::Create(
            TICK_INTERVAL, false, [this] { Tick(); }, "GameResReadManager");
    if (!_tc->isRunning()) _tc->Repeat(0, false);
}

void PinboardDataLoadManager::Tick() {
    // Nothing here stops the timer, so idle ticks end at this test.
    if (!_isRunning) return;
    ReadStep();
    ParseStep();
}

void PinboardDataLoadManager::ReadStep() {
    auto inFlight = [this] { return static_cast<int>(_loadingPathList.size()); };
    if (inFlight() >= MAX_LOADING_COUNT) return;
    // The bound is recounted as loads start, so one tick starts at most two.
    for (int step = 0; step < MAX_LOADING_COUNT - inFlight(); ++step) {
        if (_waitingList.empty()) break;
        // Copied because the erase destroys the front element.
        std::string path = _waitingList.front();
        _waitingList.erase(_waitingList.begin());
        // Listed before the request, so that OnLoaded finds the entry even if the loader answers
        // during the call.
        _loadingPathList.push_back(path);
        GameLoader::Instance()->LoadObject(
            path, [this](std::shared_ptr<engine::Asset> asset, const std::string& p) { OnLoaded(asset, p); });
    }
}

void PinboardDataLoadManager::OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& path) {
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
    _loadedPathList.push_back(path);
    // An asset that is null or not text still gets an entry, which keeps the two lists aligned and
    // lets its path be answered.
    _loadedTextList.push_back(text ? text->text() : std::string());
    EraseFirst(_loadingPathList, path);
}

void PinboardDataLoadManager::ParseStep() {
    if (_loadedPathList.empty()) return;
    const double began = engine::WorkClock::Now();
    struct Decoded {
        std::string path;
        std::shared_ptr<PinboardConfigData> config;
    };
    std::vector<Decoded> decoded;
    for (size_t i = 0; i < _loadedPathList.size(); ++i) {
        RuleText error;
        std::optional<PinboardConfigData> config = PinboardConfigData::Decode(_loadedTextList[i], &error);
        if (!config)
            engine::Log::Write("Pinboard data decode failed : " + _loadedPathList[i] + " : " + error.English());
        decoded.push_back(
            {_loadedPathList[i], config ? std::make_shared<PinboardConfigData>(*config) : nullptr});
        // Checked after decoding, so even a slow file makes progress each tick.
        if (engine::WorkClock::Now() - began > PARSE_INTERVAL) break;
    }
    for (const Decoded& d : decoded) {
        auto loaded = std::find(_loadedPathList.begin(), _loadedPathList.end(), d.path);
        _loadedTextList.erase(_loadedTextList.begin() + (loaded - _loadedPathList.begin()));
        _loadedPathList.erase(loaded);
        auto queued = std::find(_pathList.begin(), _pathList.end(), d.path);
        if (queued == _pathList.end()) continue;
        // The action is taken out and both entries erased before it runs, so a callback may call
        // Add without disturbing this loop.
        Action action = std::move(_actionList[queued - _pathList.begin()]);
        _actionList.erase(_actionList.begin() + (queued - _pathList.begin()));
        _pathList.erase(queued);
        if (action) action(d.path, d.config);
    }
    // Tested after the callbacks, so work they queued keeps the manager running.
    if (_actionList.empty()) _isRunning = false;
}
