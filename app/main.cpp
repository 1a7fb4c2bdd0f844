/*
 * Turns the command line into one run of the program. Options are parsed and applied to
 * process-wide settings, a backend is chosen from them, and an engine built on that backend gets
 * its systems and scenes and runs until it yields the exit code. The engine works on the backend,
 * so it lives in an inner block that ends before the backend is released. Bad arguments exit with
 * 2 and a window that cannot open with 1; help and version text exit with 0 before storage or a
 * backend is touched.
 */
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebBackend.h"
#endif
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Stores.h"
#include "engine/loop/Engine.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemInfo.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

// The desktop figure beside the page's frame counter: the same measure of the same drag.
static void PrintFrameTimes(SdlBackend& window) {
    const FrameTimes& times = window.frameTimes();
    std::printf(
        "frame work while a finger is down (events to present): p50 %.2f ms, p99 %.2f ms over %zu frames\n",
        times.Percentile(50), times.Percentile(99), times.heldCount());
}

// Returns null only when the window fails to open. Script, size and frame-time options that do not
// suit the chosen backend are logged and dropped, so they never stop the start.
static std::unique_ptr<Backend> MakeBackend(const LaunchOptions& options) {
    if (options.headless) {
        // A width of zero or less counts as no size given, and the backend then uses its own
        // default.
        auto headless = options.width > 0 ? std::make_unique<HeadlessBackend>(options.width, options.height)
                                          : std::make_unique<HeadlessBackend>();
        if (!options.script.empty()) headless->SetScript(InputScript::Load(options.script));
        for (auto& shot : options.screenshots) headless->AddScreenshot(shot.frame, shot.file);
        headless->SetDrawEveryFrame(options.drawEveryFrame);
        if (options.frameTimes) Log::Write("--frame-times is only used with a window; ignored");
        return headless;
    }
#ifdef __EMSCRIPTEN__
    auto window = std::make_unique<WebBackend>();
#else
    auto window = std::make_unique<SdlBackend>();
#endif
    if (!window->Open()) return nullptr;
    if (!options.script.empty()) Log::Write("--script is only used with --headless; ignored");
    if (options.width > 0) Log::Write("--size is only used with --headless; ignored");
    for (auto& shot : options.screenshots) window->AddScreenshot(shot.frame, shot.file);
    return window;
}

int main(int argc, char** argv) {
    std::string error;
    // Skips the program name in argv[0]. An empty result means the arguments were rejected, with
    // the reason in error.
    auto options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "pinboard: %s\n%s", error.c_str(), LaunchOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("pinboard %s\n", PINBOARD_VERSION);
        return 0;
    }
    LaunchOptions::SetCurrent(*options);
    Storage::Init(options->dataDir);
    if (!options->lang.empty()) SystemInfo::OverrideLanguage(SystemLanguageFromName(options->lang));

    std::unique_ptr<Backend> backend = MakeBackend(*options);
    if (!backend) {
        // No engine has been built on this path, so there are no systems or scenes to take down
        // first.
        Log::CloseFile();
        SDL_Quit();
        return 1;
    }
    // Declared outside the block so the exit code survives the engine, which is destroyed at the
    // closing brace.
    int code = 0;
    {
        Engine engine(*backend);
        GameScenes::AddSystems(engine);
        GameScenes::RegisterAll();
        std::string scene = options->scene;
        // A scene named on the command line wins over the editor flag, which wins over the default
        // first scene.
        if (scene.empty()) scene = options->editor ? EditorScene::SCENE_PATH : GameScenes::FirstScene();
        // This check has to follow RegisterAll, or every name would count as unknown. An unknown
        // name falls back to the first scene and leaves a log line.
        if (!SceneManager::HasScene(scene)) {
            Log::Write("Unknown scene " + scene + "; starting " + GameScenes::FirstScene());
            scene = GameScenes::FirstScene();
        }
        SceneManager::LoadScene(scene);
#ifdef __EMSCRIPTEN__
        WebBackend::RunLoop(engine);  // does not return; the browser runs the frames
#endif
        code = engine.Run(options->frames);
    }
    // The timings belong to the window, so they are printed before the backend is reset. The cast
    // gives null for a backend that is not an SdlBackend, and nothing is printed then.
    if (options->frameTimes) {
        if (auto* window = dynamic_cast<SdlBackend*>(backend.get())) PrintFrameTimes(*window);
    }
    // Teardown order: the game and engine services went with the engine; then the window, the
    // engine's stores (assets, font, textures), then SDL.
    backend.reset();
    Stores::Shutdown();
    Log::CloseFile();
    SDL_Quit();
    return code;
}
