// The whole shipped game played from a fresh save, as a player would: through the start page,
// the lists, the tutorial, the advert gates and the charge dialogs, every puzzle in play order
// solved by dragging its ropes as its stored solution says, to the last stage clear screen.
//
// PINBOARD_PLAYTHROUGH_SHOTS=DIR writes a screenshot of each stage's first puzzle and of each
// stage clear screen there (scripts/playthrough sets it); PINBOARD_PLAYTHROUGH_SIZE=WxH plays on
// a screen of that size and PINBOARD_PLAYTHROUGH_LANG=Chinese on a device in Chinese.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/level/UIGuideForceTips.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/level/UILevelSubSelect.h"
#include "game/level/UILevelSubSelectCell.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardConfigData.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/UIPinboardSingleClear.h"
#include "game/pinboard/UIPinboardStageClear.h"
#include "game/save/PlayerData.h"
#include "game/ui/Confirm.h"
#include "tests/support/StartupRun.h"
#include "tests/support/BoardInput.h"

namespace {

template <class T>
T* Shown() {
    for (T* c : engine::SceneManager::FindObjectsOfType<T>())
        if (c->gameObject()->activeInHierarchy()) return c;
    return nullptr;
}

bool Active(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }

// A text wrapped on a card leaves no word (or two Han characters) alone on a line: each line is
// at least half as wide as the widest. Each text is looked at once.
void ExpectEvenLines(engine::Text* text) {
    static std::set<std::string> seen;
    if (text == nullptr || !seen.insert(text->text).second) return;
    const std::vector<float> widths = text->lineWidths();
    if (widths.size() < 2) return;
    const float widest = *std::max_element(widths.begin(), widths.end());
    for (float width : widths) EXPECT_GE(width, widest / 2) << text->text;
}

// The screen of PINBOARD_PLAYTHROUGH_SIZE, or the phone's 540x960.
std::pair<int, int> ScreenFromEnvironment() {
    const char* size = std::getenv("PINBOARD_PLAYTHROUGH_SIZE");
    int width = 0, height = 0;
    if (size == nullptr || std::sscanf(size, "%dx%d", &width, &height) != 2 || width < 64 || height < 64 ||
        width > 8192 || height > 8192)
        return {540, 960};
    return {width, height};
}

engine::SystemLanguage LanguageFromEnvironment() {
    const char* name = std::getenv("PINBOARD_PLAYTHROUGH_LANG");
    return name ? engine::SystemLanguageFromName(name) : engine::SystemLanguage::English;
}

}  // namespace

class PlayThrough : public StartupRun {
protected:
    PlayThrough()
        : StartupRun(ScreenFromEnvironment().first, ScreenFromEnvironment().second, LanguageFromEnvironment()) {}

    // Drags the rope between the move's two ports from its middle onto the move's corner.
    void PlayMove(const Pinboard& board, const RopeChangeRecord& move) {
        Next(BoardInput::MoveDrag(board, move));
        engine.RunFrames(BoardInput::MOVE_FRAMES + 2);
    }

    // Taps the middle of a button once nothing lies over it; false while something does.
    bool TapButton(engine::Button* button) {
        if (!Active(button)) return false;
        const engine::Vec2 centre = engine::RectTransform::Of(button->gameObject())->worldRect().center();
        engine::GameObject* hit = engine::EventSystem::RaycastTop(centre);
        if (hit == nullptr || !hit->transform()->IsChildOf(button->transform())) return false;
        Next("tap " + BoardInput::Pixel(centre));
        engine.RunFrames(2);
        return true;
    }

    // Once per name: the screen a second after it showed, drawn.
    void SettledShotOnce(const std::string& name) {
        if (shots.empty() || !shotNames.insert(name).second) return;
        engine.RunFrames(60);
        Shot(name);
        engine.RunFrame();
    }

    // Written at the end of the next frame, which is then drawn.
    void Shot(const std::string& name) {
        if (shots.empty()) return;
        std::filesystem::create_directories(shots);
        backend.AddScreenshot(engine::Time::frameCount + 1, shots + "/" + name);
    }

    // Taps the button when it is on the screen and free; otherwise scrolls its list toward it
    // a wheel notch at a time, or waits (an animation may be over it).
    void TapInList(engine::Button* button) {
        if (!Active(button)) return;
        const float y = engine::RectTransform::Of(button->gameObject())->worldRect().center().y;
        const float margin = engine::Screen::height() * 0.15f;
        if (y < margin) {
            Next("scroll -1");
        } else if (y > engine::Screen::height() - margin) {
            Next("scroll 1");
        } else {
            TapButton(button);
        }
    }

    void TapLevel(int level) {
        for (UILevelSelectCell* cell : engine::SceneManager::FindObjectsOfType<UILevelSelectCell>())
            if (Active(cell) && cell->cfg() != nullptr && cell->cfg()->index == level)
                return TapInList(cell->btnSelf.get());
    }

    void TapSubLevel(int subLevel) {
        for (UILevelSubSelectCell* cell : engine::SceneManager::FindObjectsOfType<UILevelSubSelectCell>()) {
            if (!Active(cell) || cell->cfg() == nullptr || cell->cfg()->index != subLevel) continue;
            return TapInList(Active(cell->btnPlay.get()) ? cell->btnPlay.get() : cell->btnSelf.get());
        }
    }

    std::set<std::string> shotNames;
    std::string shots = [] {
        const char* dir = std::getenv("PINBOARD_PLAYTHROUGH_SHOTS");
        return std::string(dir ? dir : "");
    }();
};

TEST_F(PlayThrough, EveryPuzzleFallsToItsStoredSolutionInPlayOrderFromAFreshSave) {
    StartToSaveReady();
    // Play order: the levels by id, each level's sub-levels by id.
    std::vector<const LevelSubConfigData*> order;
    for (const LevelConfigData* level : LevelConfig::Instance().levelCfgs())
        if (const LevelSubConfig::Rows* subs = LevelSubConfig::Instance().GetGroupCfgs(level->index))
            order.insert(order.end(), subs->begin(), subs->end());
    ASSERT_GE(order.size(), 4u);
    std::vector<int> solved;
    int playing = -1;       // the sub-level being played
    std::vector<RopeChangeRecord> moves;
    size_t played = 0;
    int quietSince = 0;     // the frame since which no overlay was in the way
    int stagesShot = 0;     // the last stage whose first puzzle was photographed
    int stagesCleared = 0;  // the last stage whose clear screen was photographed
    float clearSince = -1;  // when the sub-level clear screen was seen first
    bool finished = false;
    const int budget = 60 * 60 * 60;  // an hour of game time
    size_t progress = 0;
    int progressFrame = 0;
    for (int frame = 0; frame < budget && !finished && !HasFatalFailure(); ++frame) {
        engine.RunFrame();
        if (solved.size() != progress) progress = solved.size(), progressFrame = frame;
        // A minute of game time without a solved puzzle: stuck on some screen.
        if (frame - progressFrame == 60 * 60 - 2) Shot("stuck.png");
        ASSERT_LT(frame - progressFrame, 60 * 60)
            << "stuck after " << solved.size() << " puzzles; playing " << playing << ", frontier "
            << PlayerData::Instance()->level << "/" << PlayerData::Instance()->subLevel << "\n"
            << Lines().substr(Lines().size() > 3000 ? Lines().size() - 3000 : 0);
        if (engine::SimulatedAdvertisingSdk* sdk = engine.GetSystem<engine::SimulatedAdvertisingSdk>();
            sdk != nullptr && sdk->isVideoShowing())
            continue;
        if (UIGuideForceTips* tips = Shown<UIGuideForceTips>()) {
            SettledShotOnce("tutorial_tip.png");
            ExpectEvenLines(tips->textTips.get());
            if (tips->btnMask) TapButton(tips->btnMask.get());
            quietSince = frame;
            continue;
        }
        if (Confirm* confirm = Shown<Confirm>()) {
            // An advert gate or the refill offer: the simulated advert always pays out.
            SettledShotOnce("advert_offer.png");
            ExpectEvenLines(confirm->textContent.get());
            TapButton(confirm->btnEnter.get());
            quietSince = frame;
            continue;
        }
        // A clear screen: the puzzle just played is solved.
        if ((Shown<UIPinboardStageClear>() || Shown<UIPinboardSingleClear>()) && playing >= 0 &&
            (solved.empty() || solved.back() != playing))
            solved.push_back(playing);
        if (UIPinboardStageClear* stage = Shown<UIPinboardStageClear>()) {
            const LevelSubConfigData* last = PinboardProcessor::currentCfg;
            const LevelConfigData* level = last ? LevelConfig::Instance().GetCfg(last->level) : nullptr;
            ASSERT_NE(level, nullptr);
            if (level->stage > stagesCleared) {
                stagesCleared = level->stage;
                engine.RunFrames(90);
                Shot("stage_" + std::to_string(level->stage) + "_clear.png");
                engine.RunFrame();
            }
            if (PlayerData::Instance()->isPass) {
                finished = true;
                break;
            }
            TapButton(stage->btnToSelect.get()) || TapButton(stage->btnReturn.get());
            continue;
        }
        if (UIPinboardSingleClear* clear = Shown<UIPinboardSingleClear>()) {
            if (const LevelConfigData* level = PinboardProcessor::currentCfg
                                                   ? LevelConfig::Instance().GetCfg(PinboardProcessor::currentCfg->level)
                                                   : nullptr)
                SettledShotOnce("stage_" + std::to_string(level->stage) + "_solved.png");
            if (clearSince < 0) clearSince = engine::Time::time;
            // Its buttons answer after two seconds.
            if (engine::Time::time - clearSince > 2.2f &&
                (TapButton(clear->btnNext.get()) || TapButton(clear->btnReturn.get())))
                clearSince = -1;
            continue;
        }
        const LevelSubConfigData* current = PinboardProcessor::currentCfg;
        if (PinboardProcessor::isPlaying && current != nullptr) {
            if (playing != current->index) {
                const size_t at = solved.size();
                ASSERT_LT(at, order.size()) << "a puzzle after the last one";
                ASSERT_EQ(current->index, order[at]->index) << "puzzles out of play order";
                std::optional<std::vector<RopeChangeRecord>> solution = BoardInput::StoredSolution(*current);
                ASSERT_TRUE(solution.has_value()) << current->path;
                playing = current->index;
                moves = std::move(*solution);
                played = 0;
                quietSince = frame;
            }
            // A move once the board has been free of overlays for half a second (the tutorial's
            // hint rebuilds the board when its tip closes).
            if (frame - quietSince < 30) continue;
            if (played == 0) {
                const LevelConfigData* level = LevelConfig::Instance().GetCfg(current->level);
                ASSERT_NE(level, nullptr);
                if (level->stage > stagesShot) {
                    stagesShot = level->stage;
                    Shot("stage_" + std::to_string(level->stage) + "_first_puzzle.png");
                }
            }
            if (played < moves.size()) {
                PinboardSingleGame* game = engine::SceneManager::FindObjectOfType<PinboardSingleGame>();
                ASSERT_NE(game, nullptr);
                PlayMove(*game->pinboardGame, moves[played++]);
                continue;
            }
            // Every move played and still in play: the stored solution does not solve it.
            ASSERT_LT(frame - quietSince, 30 + 240)
                << current->name << " (" << current->path << ") was not solved by its stored solution";
            continue;
        }
        if (PinboardProcessor::isPlaying) continue;
        PlayerData* player = PlayerData::Instance();
        const LevelConfigData* frontier = LevelConfig::Instance().GetCfg(player->level);
        const std::string stage = "stage_" + std::to_string(frontier ? frontier->stage : 0);
        if (Shown<UILevelSubSelect>()) {
            SettledShotOnce(stage + "_sub_levels.png");
            TapSubLevel(player->subLevel);
        } else if (Shown<UILevelSelect>()) {
            SettledShotOnce(stage + "_levels.png");
            TapLevel(player->level);
        }
    }
    EXPECT_TRUE(finished) << "the last stage clear screen was not reached; " << solved.size() << " of "
                          << order.size() << " puzzles solved";
    ASSERT_EQ(solved.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(solved[i], order[i]->index) << i;
}
