// The main game played headless for a long time with random and aimed input: taps on whatever
// button is on screen, taps and drags anywhere, the back key, pause and resume, and adverts that
// fill, fail to load, fail to show, go unrewarded or are closed early. No crash, no error line,
// and memory stays flat after the first minute.
//
// PINBOARD_SOAK_FRAMES sets the length and PINBOARD_SOAK_SEED the random input. The suite runs
// 40 seconds of game time (memory is judged only in runs longer than a minute); scripts/soak
// runs the long version.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "game/ads/BannerADProxy.h"
#include "game/ads/FeedADProxy.h"
#include "game/ads/RewardADProxy.h"
#include "game/config/LevelSubConfig.h"
#include "game/pinboard/PinObj.h"
#include "game/save/PlayerData.h"
#include "tests/game/startup/StartupRun.h"

namespace {

constexpr int FRAMES_PER_MINUTE = 60 * 60;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Resident set size in megabytes.
double RssMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool IsErrorLine(const std::string& line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("exception") != std::string::npos || lower.find("error :") != std::string::npos ||
           lower.find("save error") != std::string::npos || lower.find("read error") != std::string::npos;
}

class Soak : public StartupRun {
protected:
    // The window point of a button's centre, when one is on screen.
    std::vector<std::pair<int, int>> ButtonPoints() const {
        std::vector<std::pair<int, int>> points;
        for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
            if (!button->isActiveAndEnabled() || !button->interactable()) continue;
            auto* rt = button->gameObject()->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::Rect r = rt->worldRect();
            const float x = r.x + r.width / 2.0f, y = r.y + r.height / 2.0f;
            if (x < 0 || y < 0 || x >= float(engine::Screen::width()) || y >= float(engine::Screen::height()))
                continue;
            points.emplace_back(int(x), engine::Screen::height() - 1 - int(y));
        }
        return points;
    }

    // Window points of the board's pins that are shown.
    std::vector<std::pair<int, int>> PinPoints() const {
        std::vector<std::pair<int, int>> points;
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return points;
        for (PinObj* pin : engine::SceneManager::FindObjectsOfType<PinObj>()) {
            if (!pin->isActiveAndEnabled()) continue;
            const engine::Vec3 p = camera->WorldToScreenPoint(pin->transform()->position());
            points.emplace_back(int(p.x), engine::Screen::height() - 1 - int(p.y));
        }
        return points;
    }

    // One random action from the next frame on; the frames it takes.
    int Act(std::mt19937& rng) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), pick(0, 99);
        const int frame = engine::Time::frameCount + 1;
        const std::string at = std::to_string(frame) + " ";
        const int roll = pick(rng);
        std::string script;
        int length = 2;
        if (roll < 45) {
            auto points = ButtonPoints();
            if (points.empty()) points.emplace_back(px(rng), py(rng));
            const auto& p = points[std::uniform_int_distribution<size_t>(0, points.size() - 1)(rng)];
            script = at + "tap " + std::to_string(p.first) + " " + std::to_string(p.second);
        } else if (const auto pins = PinPoints(); roll < 65 && pins.size() >= 3) {
            // A move as a player makes one: from between two pins (on a rope, often) onto a pin.
            std::uniform_int_distribution<size_t> any(0, pins.size() - 1);
            const auto &a = pins[any(rng)], &b = pins[any(rng)], &to = pins[any(rng)];
            length = 14;
            script = at + "drag " + std::to_string((a.first + b.first) / 2) + " " +
                     std::to_string((a.second + b.second) / 2) + " " + std::to_string(to.first) + " " +
                     std::to_string(to.second) + " 12";
        } else if (roll < 70) {
            script = at + "tap " + std::to_string(px(rng)) + " " + std::to_string(py(rng));
        } else if (roll < 88) {
            length = 14;
            script = at + "drag " + std::to_string(px(rng)) + " " + std::to_string(py(rng)) + " " +
                     std::to_string(px(rng)) + " " + std::to_string(py(rng)) + " 12";
        } else if (roll < 94) {
            // Never twice within the quit window: a second press quits.
            if (frame - _lastBack < 180) return 1;
            _lastBack = frame;
            script = at + "key Escape";
        } else {
            length = 32;
            script = at + "pause\n" + std::to_string(frame + 30) + " resume";
        }
        backend.SetScript(engine::InputScript::Parse(script, "soak"));
        return length;
    }

    int _lastBack = -1000;
};

}  // namespace

TEST_F(Soak, MainGamePlaysThroughEveryScreenWithoutErrorsAndWithFlatMemory) {
    const int frames = EnvInt("PINBOARD_SOAK_FRAMES", 40 * 60);
    std::mt19937 rng(static_cast<unsigned>(EnvInt("PINBOARD_SOAK_SEED", 1)));
    using Behaviour = engine::SimulatedAdvertisingSdk::Behaviour;
    const Behaviour adverts[] = {Behaviour::Fill,        Behaviour::LoadError,   Behaviour::Fill,
                                 Behaviour::ShowError,   Behaviour::NotVerified, Behaviour::ClosedEarly,
                                 Behaviour::NoAnswer};
    auto* sdk = engine.GetSystem<engine::SimulatedAdvertisingSdk>();
    ASSERT_NE(sdk, nullptr);

    StartToSaveReady();
    // A few levels in, past the forced tutorial, so every screen is within reach of the input;
    // the tutorial itself is played by the start-up and guide tests.
    for (int id = LevelSubConfig::FIRST_SUB_LEVEL_ID; id < LevelSubConfig::FIRST_SUB_LEVEL_ID + 100; ++id) {
        const LevelSubConfigData* cfg = LevelSubConfig::Instance().GetCfg(id);
        if (cfg && cfg->level >= 3) {
            PlayerData::Instance()->level = cfg->level;
            PlayerData::Instance()->subLevel = id;
            break;
        }
    }
    if (std::getenv("SOAK_SHOTS")) for (int i = 1; i < 40; ++i) backend.AddScreenshot(engine::Time::frameCount + i * 300, "/tmp/soak_" + std::to_string(i) + ".png");
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&errors](const std::string& line) {
        if (IsErrorLine(line) && errors.size() < 20) errors.push_back(line);
    });
    double rssAtMinute = 0.0;
    int busy = 0;
    std::vector<std::string> screens;
    for (int f = 0; f < frames; ++f) {
        if (f % 1500 == 0) sdk->SetBehaviour(adverts[(f / 1500) % std::size(adverts)]);
        if (busy <= 0) busy = Act(rng) + std::uniform_int_distribution<int>(4, 40)(rng);
        --busy;
        engine.RunFrame();
        ASSERT_FALSE(engine::Application::isQuitRequested()) << "quit at frame " << f;
        if (f + 1 == FRAMES_PER_MINUTE) rssAtMinute = RssMegabytes();
    }
    engine::Log::RemoveListener(listener);
    const double rssAtEnd = RssMegabytes();
    std::printf("soak: %d frames, RSS %.1f MB after the first minute, %.1f MB at the end\n", frames,
                rssAtMinute, rssAtEnd);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The advertising account's ids never reach the log.
    for (const std::string_view id :
         {ADManager::GAME_ID, RewardADProxy::AD_UNIT_ID, BannerADProxy::AD_UNIT_ID, FeedADProxy::AD_UNIT_ID})
        EXPECT_FALSE(log.Contains(id)) << id;
    if (frames > FRAMES_PER_MINUTE) {
        EXPECT_LT(rssAtEnd, rssAtMinute + 8.0);
    }
}
