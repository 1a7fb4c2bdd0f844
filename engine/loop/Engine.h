#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/loop/Backend.h"

namespace engine {

// Runs the frame loop (see EngineSystem.h for the order of one frame). One Engine exists at a
// time; constructing one resets the engine's global state (clocks, input, scenes), so tests can
// make a fresh Engine each.
class Engine {
public:
    // The caller chooses the backend (a window or headless) and keeps it alive longer than the
    // engine.
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance() { return _instance; }

    template <class T>
    T* AddSystem(std::unique_ptr<T> system, int order = 0) {
        T* raw = system.get();
        AddSystemImpl(std::move(system), order);
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& e : _systems)
            if (auto* t = dynamic_cast<T*>(e.system.get())) return t;
        return nullptr;
    }

    void RunFrame();
    void RunFrames(int count);
    // Runs until a quit (Application::Quit, window closed) or maxFrames frames (< 0: no limit),
    // then shuts down. Returns the process exit code.
    int Run(int maxFrames = -1);
    // Explicit teardown: OnApplicationQuit, every object destroyed (OnDestroy), settings saved,
    // systems shut down in reverse order. Idempotent; the destructor calls it.
    void Shutdown();

    // From the backend: the app went to the background (true) or came back (false).
    void NotifyPause(bool paused);
    void RequestQuit();
    bool quitRequested() const;
    bool isInFrame() const { return Time::inFrame; }

    Backend& backend() const { return *_backend; }

private:
    struct SystemEntry {
        std::unique_ptr<EngineSystem> system;
        int order;
    };
    void AddSystemImpl(std::unique_ptr<EngineSystem> system, int order);
    template <class F>
    void ForEachSystem(const char* hook, F&& f);
    void RefreshTime();
    void RunFixedSteps();

    static inline Engine* _instance = nullptr;
    Backend* _backend = nullptr;
    std::vector<SystemEntry> _systems;
    double _lastNow = 0.0;
    double _accumulator = 0.0;
    double _time = 0.0, _unscaledTime = 0.0, _fixedTime = 0.0;
    bool _paused = false;
    bool _quit = false;
    bool _shutDown = false;
};

}  // namespace engine
