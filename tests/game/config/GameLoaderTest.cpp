/*
 * Checks the two callback styles of the game's loader. Config text is handed over during the call
 * itself, while a scene's callback waits for later frames and runs once the new scene is active.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/config/GameLoader.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

TEST(GameLoader, LoadConfigCallsBackAtOnceOrLogsTheMissingPath) {
    engine::HeadlessEngine eng;
    TempAssets assets;
    assets.Write("config/x.json", "[1]");
    engine::LogCapture log;
    std::vector<std::string> texts;
    GameLoader::Instance()->LoadConfig("config/x.json",
                                       [&](const std::string& text) { texts.push_back(text); });
    // A missing file only logs an error; its callback is not run, so texts keeps a single entry.
    GameLoader::Instance()->LoadConfig("config/y.json",
                                       [&](const std::string& text) { texts.push_back(text); });
    EXPECT_EQ(texts, (std::vector<std::string>{"[1]"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"config/x.json load completed", "error : config/y.json not found"}));
}

TEST(GameLoader, LoadSceneCallsTheLatestCallbackOnceInTheNewScene) {
    engine::HeadlessEngine eng;
    engine::SceneManager::RegisterScene("Scene/A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Scene/B", [](engine::Scene&) {});
    std::vector<std::string> calls;
    GameLoader* loader = GameLoader::Instance();
    eng.RunFrame();
    loader->LoadScene("Scene/A", [&] { calls.push_back("A"); });
    // Requested before another frame runs, so it replaces the request for Scene/A, whose callback
    // is dropped.
    loader->LoadScene("Scene/B",
                      [&] { calls.push_back("B in " + engine::SceneManager::ActiveScene()->path()); });
    // Running on after the switch would also reveal a callback that fires twice.
    for (int i = 0; i < 5; ++i) eng.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"B in Scene/B"}));
}

}  // namespace
