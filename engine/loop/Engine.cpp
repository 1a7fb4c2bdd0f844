#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {

// Large blocks (file bytes, rasters, decoded sounds) are made and dropped as screens come and
// go. By default the C library raises its threshold for handing such blocks straight to the
// system after the first one is freed, and then keeps every later one in its heaps once freed:
// resident memory grows by each peak and never comes back. Fixed thresholds return them.
void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    static constexpr int LARGE_BLOCK = 256 << 10;
    static constexpr int KEPT_FREE_TOP = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_TOP);
#endif
}

}  // namespace

Engine::Engine(Backend& backend) {
    ReturnLargeBlocksToTheSystem();
    if (_instance) Log::Write("Engine: a second engine replaces the running one");
    _instance = this;
    // Objects left over from outside any engine (or a previous one) are freed without callbacks.
    SceneManager::Reset();
    Lifecycle::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    DebugConsole::Reset();
    DebugConsole::Install();
    _backend = &backend;
    Application::SetHeadless(backend.isHeadless());
    Screen::SetSize(backend.width(), backend.height());
    _lastNow = backend.Now();
}

Engine::~Engine() {
    Shutdown();
    SceneManager::Reset();
    if (_instance == this) _instance = nullptr;
}

void Engine::AddSystemImpl(std::unique_ptr<EngineSystem> system, int order) {
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    _systems.insert(at, SystemEntry{std::move(system), order});
}

template <class F>
void Engine::ForEachSystem(const char* hook, F&& f) {
    // By index: a hook may register another system.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        EngineSystem* s = _systems[i].system.get();
        Lifecycle::Guard(typeid(*s), hook, [&] { f(s); });
    }
}

void Engine::RefreshTime() {
    double now = _backend->Now();
    double unscaled = std::clamp(now - _lastNow, 0.0, double(Time::maximumDeltaTime));
    _lastNow = now;
    double scaled = unscaled * Time::timeScale;
    _time += scaled;
    _unscaledTime += unscaled;
    Time::unscaledDeltaTime = float(unscaled);
    Time::deltaTime = float(scaled);
    Time::time = float(_time);
    Time::unscaledTime = float(_unscaledTime);
    Time::realtimeSinceStartup = float(now);
    Time::timeSinceLevelLoad += float(scaled);
}

void Engine::RunFixedSteps() {
    const double step = Time::fixedDeltaTime;
    _accumulator += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    int steps = 0;
    // The small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (_accumulator + 1e-9 >= step && steps < Time::MAX_FIXED_STEPS_PER_FRAME) {
        _accumulator -= step;
        ++steps;
        _fixedTime += step;
        Time::fixedTime = float(_fixedTime);
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        Lifecycle::RunFixedUpdate();
        ForEachSystem("FixedStep", [](EngineSystem* s) { s->FixedStep(Time::fixedDeltaTime); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // A slow frame drops the backlog instead of running ever more steps.
    if (_accumulator >= step) _accumulator = std::fmod(_accumulator, step);
}

void Engine::RunFrame() {
    if (_shutDown) return;
    Time::inFrame = true;
    ++Time::frameCount;
    Input::BeginFrame();
    _backend->PumpEvents(*this);
    Screen::SetSize(_backend->width(), _backend->height());
    if (Input::GetKeyDown(KeyCode::F1)) DebugConsole::Toggle();
    RefreshTime();
    RunFixedSteps();
    ForEachSystem("BeforeUpdate", [](EngineSystem* s) { s->BeforeUpdate(); });
    Lifecycle::RunStart();
    Lifecycle::RunUpdate();
    ForEachSystem("AfterUpdate", [](EngineSystem* s) { s->AfterUpdate(); });
    Lifecycle::RunLateUpdate();
    Lifecycle::FlushDestroyQueue();
    SceneManager::ApplyPendingLoads(true);
    Lifecycle::FlushDestroyQueue();
    Lifecycle::Compact();
    ForEachSystem("LateFrame", [](EngineSystem* s) { s->LateFrame(); });
    if (SDL_Renderer* r = _backend->renderer()) {
        int w = _backend->width(), h = _backend->height();
        ForEachSystem("PrepareDraw", [&](EngineSystem* s) { s->PrepareDraw(r, w, h); });
        ForEachSystem("Render", [&](EngineSystem* s) { s->Render(r, w, h); });
    }
    _backend->EndFrame(*this);
    Time::inFrame = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_shutDown; ++i) RunFrame();
}

int Engine::Run(int maxFrames) {
    for (int n = 0; !quitRequested() && (maxFrames < 0 || n < maxFrames); ++n) RunFrame();
    Shutdown();
    return 0;
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Game first: quit notices, then every object with its OnDestroy.
    Lifecycle::SendQuit();
    Lifecycle::FlushDestroyQueue();
    SceneManager::DestroyAllScenes();
    Lifecycle::FlushDestroyQueue();
    Lifecycle::Compact();
    // Then engine services, newest system first.
    PlayerPrefs::Save();
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) {
        EngineSystem* s = it->system.get();
        Lifecycle::Guard(typeid(*s), "Shutdown", [s] { s->Shutdown(); });
    }
    while (!_systems.empty()) _systems.pop_back();
}

void Engine::NotifyPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    Lifecycle::SendPause(paused);
}

void Engine::RequestQuit() {
    _quit = true;
}

bool Engine::quitRequested() const {
    return _quit || Application::isQuitRequested();
}

}  // namespace engine
