// The main game played headless for a long time with random and aimed input: taps on whatever
// button is on screen, taps and drags anywhere, the back key, pause and resume, and adverts that
// fill, fail to load, fail to show, go unrewarded or are closed early; some puzzles are played
// with their stored solution, so the clear screens come too. No crash, no error line, every
// screen of the game reached, and memory stays flat after the first minute.
//
// PINBOARD_SOAK_FRAMES sets the length and PINBOARD_SOAK_SEED the random input. The suite runs
// a short soak (memory is judged only in runs longer than a minute); scripts/soak runs the long
// version.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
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
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/level/UICredits.h"
#include "game/level/UIHUD.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/level/UILevelSubSelect.h"
#include "game/level/UILevelSubSelectCell.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/UIPinboardSingleClear.h"
#include "game/pinboard/UIPinboardStageClear.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerUtils.h"
#include "game/startup/UIStartPage.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "tests/support/StartupRun.h"
#include "tests/support/BoardInput.h"

namespace {

constexpr int FRAMES_PER_MINUTE = 60 * 60;
// A soak this long reaches every screen; a shorter one only reports the screens it reached.
constexpr int FULL_TOUR_FRAMES = 10 * FRAMES_PER_MINUTE;
// Screens are looked for every few frames; each one shows for longer than that.
constexpr int SCREEN_SAMPLE_FRAMES = 4;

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

template <class T>
bool Shown() {
    return !engine::SceneManager::FindObjectsOfType<T>().empty();
}

bool RetryOfferShown() {
    for (const Confirm* confirm : engine::SceneManager::FindObjectsOfType<Confirm>())
        if (!dynamic_cast<const ADConfirm*>(confirm)) return true;
    return false;
}

// Every screen of the main game, by what is on it.
const std::vector<std::pair<std::string, std::function<bool(const engine::Engine&)>>>& Screens() {
    static const std::vector<std::pair<std::string, std::function<bool(const engine::Engine&)>>> screens = {
        {"start page", [](const engine::Engine&) { return Shown<UIStartPage>(); }},
        {"stage list", [](const engine::Engine&) { return Shown<UILevelSelect>(); }},
        {"puzzle list", [](const engine::Engine&) { return Shown<UILevelSubSelect>(); }},
        {"credits", [](const engine::Engine&) { return Shown<UICredits>(); }},
        {"board", [](const engine::Engine&) { return Shown<UIHUD>(); }},
        {"puzzle clear", [](const engine::Engine&) { return Shown<UIPinboardSingleClear>(); }},
        {"stage clear", [](const engine::Engine&) { return Shown<UIPinboardStageClear>(); }},
        {"advert offer", [](const engine::Engine&) { return Shown<ADConfirm>(); }},
        {"advert retry offer", [](const engine::Engine&) { return RetryOfferShown(); }},
        {"notice", [](const engine::Engine&) { return Shown<AlertBox>(); }},
        {"advert", [](const engine::Engine& e) {
             const auto* sdk = e.GetSystem<engine::SimulatedAdvertisingSdk>();
             return sdk && sdk->isVideoShowing();
         }},
    };
    return screens;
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

    // Two puzzles in three, as they open, are to be played with their stored solution.
    void FollowPuzzle(std::mt19937& rng) {
        const LevelSubConfigData* cfg = PinboardProcessor::currentCfg;
        const int puzzle = PinboardProcessor::isPlaying && cfg ? cfg->index : -1;
        if (puzzle == _puzzle) return;
        _puzzle = puzzle;
        _puzzleFrame = engine::Time::frameCount;
        _solution.clear();
        _nextMove = 0;
        if (puzzle < 0 || std::uniform_int_distribution<int>(0, 2)(rng) == 0) return;
        if (auto solution = BoardInput::StoredSolution(*cfg)) _solution = std::move(*solution);
    }

    // The next move of the solution being played, once the board is settled and uncovered.
    std::string SolutionMove() {
        if (_nextMove >= _solution.size() || engine::Time::frameCount - _puzzleFrame < 30) return {};
        if (Shown<Confirm>() || Shown<AlertBox>()) return {};
        auto* game = engine::SceneManager::FindObjectOfType<PinboardSingleGame>();
        if (!game || !game->pinboardGame) return {};
        return BoardInput::MoveDrag(*game->pinboardGame, _solution[_nextMove++]);
    }

    // The button a player set on going on taps: yes to an advert, the next puzzle, the level and
    // the puzzle they are at in the lists (or, on the level list, now and then the credits);
    // none when there is none on the screen.
    static engine::Button* GoingOnButton(std::mt19937& rng) {
        const PlayerData* player = PlayerData::Instance();
        if (const auto offers = engine::SceneManager::FindObjectsOfType<ADConfirm>(); !offers.empty())
            return offers.front()->btnEnter.get();
        if (const auto clears = engine::SceneManager::FindObjectsOfType<UIPinboardSingleClear>(); !clears.empty())
            return clears.front()->btnNext.get();
        for (UILevelSubSelectCell* cell : engine::SceneManager::FindObjectsOfType<UILevelSubSelectCell>())
            if (cell->cfg() && cell->cfg()->index == player->subLevel)
                return cell->btnPlay && cell->btnPlay->isActiveAndEnabled() ? cell->btnPlay.get() : cell->btnSelf.get();
        if (const auto lists = engine::SceneManager::FindObjectsOfType<UILevelSelect>();
            !lists.empty() && std::uniform_int_distribution<int>(0, 3)(rng) == 0)
            return lists.front()->btnCredits.get();
        for (UILevelSelectCell* cell : engine::SceneManager::FindObjectsOfType<UILevelSelectCell>())
            if (cell->cfg() && cell->cfg()->index == player->level) return cell->btnSelf.get();
        return nullptr;
    }

    // One time in three, the going-on button when it is on the screen.
    std::string ScriptedTap(std::mt19937& rng) {
        if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) return {};
        engine::Button* button = GoingOnButton(rng);
        if (!button || !button->isActiveAndEnabled()) return {};
        const engine::Vec2 centre = engine::RectTransform::Of(button->gameObject())->worldRect().center();
        if (centre.x < 0 || centre.y < 0 || centre.x >= float(engine::Screen::width()) ||
            centre.y >= float(engine::Screen::height()))
            return {};
        return "tap " + BoardInput::Pixel(centre);
    }

    // One action from the next frame on; the frames it takes.
    int Act(std::mt19937& rng) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), pick(0, 99);
        const int frame = engine::Time::frameCount + 1;
        const std::string at = std::to_string(frame) + " ";
        const int roll = pick(rng);
        std::string script;
        int length = 2;
        if (const std::string move = SolutionMove(); !move.empty()) {
            length = BoardInput::MOVE_FRAMES;
            script = at + move;
        } else if (const std::string tap = ScriptedTap(rng); !tap.empty()) {
            script = at + tap;
        } else if (roll < 45) {
            auto points = ButtonPoints();
            if (points.empty()) points.emplace_back(px(rng), py(rng));
            const auto& p = points[std::uniform_int_distribution<size_t>(0, points.size() - 1)(rng)];
            script = at + "tap " + std::to_string(p.first) + " " + std::to_string(p.second);
        } else if (_nextMove < _solution.size()) {
            // Nothing else touches a board whose solution is being played.
            return 1;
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
    int _puzzle = -1;
    int _puzzleFrame = 0;
    std::vector<RopeChangeRecord> _solution;
    size_t _nextMove = 0;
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

    std::map<std::string, int> screenFrames;  // frames seen on each screen
    int stuck = 0;                            // frames in a row with nothing to tap
    int longestStuck = 0;
    const auto lookAtScreens = [&] {
        for (const auto& [name, shown] : Screens())
            if (shown(engine)) screenFrames[name] += SCREEN_SAMPLE_FRAMES;
        // Only an advert has nothing to tap, and it ends by itself.
        stuck = ButtonPoints().empty() && !sdk->isVideoShowing() ? stuck + SCREEN_SAMPLE_FRAMES : 0;
        longestStuck = std::max(longestStuck, stuck);
    };
    StartToStartPage();
    lookAtScreens();
    TapToSaveReady();
    // At the last puzzle of the first stage, past the forced tutorial, so every screen is within
    // reach of the input, the stage clear screen one solved puzzle away; the tutorial itself is
    // played by the start-up and guide tests.
    for (int id = LevelSubConfig::FIRST_SUB_LEVEL_ID; id < LevelSubConfig::FIRST_SUB_LEVEL_ID + 100; ++id) {
        const LevelSubConfigData* cfg = LevelSubConfig::Instance().GetCfg(id);
        const LevelSubConfigData* next = nullptr;
        if (cfg && cfg->level >= 3 && LevelConfig::Instance().IsLastInGroup(cfg->level) &&
            !PlayerUtils::TryGetNextLevelSubConfig(cfg, next) && next && next->level != cfg->level) {
            PlayerData::Instance()->level = cfg->level;
            PlayerData::Instance()->subLevel = id;
            break;
        }
    }
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&errors](const std::string& line) {
        if (IsErrorLine(line) && errors.size() < 20) errors.push_back(line);
    });
    double rssAtMinute = 0.0;
    int busy = 0;
    for (int f = 0; f < frames; ++f) {
        if (f % 1500 == 0) sdk->SetBehaviour(adverts[(f / 1500) % std::size(adverts)]);
        FollowPuzzle(rng);
        if (busy <= 0) busy = Act(rng) + std::uniform_int_distribution<int>(4, 40)(rng);
        --busy;
        engine.RunFrame();
        ASSERT_FALSE(engine::Application::isQuitRequested()) << "quit at frame " << f;
        if (f + 1 == FRAMES_PER_MINUTE) rssAtMinute = RssMegabytes();
        if (f % SCREEN_SAMPLE_FRAMES == 0) lookAtScreens();
    }
    engine::Log::RemoveListener(listener);
    const double rssAtEnd = RssMegabytes();
    std::printf("soak: %d frames, RSS %.1f MB after the first minute, %.1f MB at the end\n", frames,
                rssAtMinute, rssAtEnd);
    std::string missed;
    for (const auto& [name, shown] : Screens()) {
        std::printf("soak: %-18s %6d frames\n", name.c_str(), screenFrames[name]);
        if (screenFrames[name] == 0) missed += (missed.empty() ? "" : ", ") + name;
    }
    std::printf("soak: longest time with nothing to tap %d frames\n", longestStuck);
    if (frames >= FULL_TOUR_FRAMES) {
        EXPECT_TRUE(missed.empty()) << "never reached: " << missed;
    }
    // A moment between two screens, never a place to be left in.
    EXPECT_LT(longestStuck, FRAMES_PER_MINUTE) << "the player was left with nothing to tap";
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The advertising account's ids never reach the log.
    for (const std::string_view id :
         {ADManager::GAME_ID, RewardADProxy::AD_UNIT_ID, BannerADProxy::AD_UNIT_ID, FeedADProxy::AD_UNIT_ID})
        EXPECT_FALSE(log.Contains(id)) << id;
    if (frames > FRAMES_PER_MINUTE) {
        EXPECT_LT(rssAtEnd, rssAtMinute + 8.0);
    }
}
