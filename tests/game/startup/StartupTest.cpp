/*
 * Drives the game from its first scene through the start page, table loading, save loading and the
 * main scene, and checks the order and frame of what happens on the way. The tests steer with
 * scripted input and virtual time, then read the results from the recorded events, the captured
 * log and the live scene objects. Pausing, the back key and shutting down are tested both with and
 * without something to save. Much of the game state is static and outlives a test, so handlers
 * added here hold only weak references to test data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/audio/BgmManager.h"
#include "game/config/GlobalConfig.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/level/UILevelSelect.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveProcessor.h"
#include "game/save/TolkEncryptCenter.h"
#include "game/ui/AnimeOncePlayer.h"
#include "game/ui/CommonUI.h"
#include "game/ui/EffectColor.h"
#include "game/ui/LayerManager.h"
#include "game/ui/Toast.h"
#include "tests/support/StartupRun.h"

namespace {

// Names come in sibling order, so comparing the result also checks the order of the children.
std::vector<std::string> ChildNames(engine::GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        names.push_back(go->transform()->GetChild(i)->gameObject()->name);
    return names;
}

}  // namespace

TEST_F(StartupRun, FirstFramesSetUpTheRunAndShowTheStartPage) {
    StartGame();
    // The limit of 0.1 s is six frames at 1/60 s, and the result must be exactly 2, so one more
    // frame of start-up work fails here.
    ASSERT_EQ(RunUntil([&] { return log.Contains("Enter start page"); }, 0.1f), 2) << Lines();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_TRUE(log.Contains("Language : English"));
    EXPECT_TRUE(log.Contains("current identifier : " + engine::Application::identifier));
    // The game's module order.
    const std::vector<std::string> modules{"StartModule", "SaveModule",  "PlayerModule",   "HUDModule",
                                           "SceneModule", "LevelModule", "PinboardModule", "GuideModule"};
    EXPECT_EQ(ChildNames(ModuleHost::Instance().gameObject()), modules);
    EXPECT_EQ(BgmManager::Instance()->currentBgmName(), "bgm/MainMenu");
    UIContainer* layers = LayerManager::instance().uiContainer();
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->menuList().size(), 1u);
    EXPECT_EQ(layers->menuList()[0]->name, "StartMenu");
    EXPECT_EQ(events, std::vector<std::string>{"MEvent_StartEnterMenu"});
}

TEST_F(StartupRun, StartPageTakesOnlyTheFirstTapAfterItsFirstSecond) {
    StartGame();
    ASSERT_GE(RunUntil([&] { return log.Contains("Enter start page"); }), 0);
    RunSeconds(0.5f);
    Tap();
    RunSeconds(0.6f);
    // By now 30 + 1 + 36 = 67 frames have run since the page appeared, about 1.12 s. The tap at
    // half a second must have been dropped, not held back until the page accepts input.
    EXPECT_EQ(Count("MEvent_StartInitConfig"), 0);
    EXPECT_EQ(CommonUI::loading(), nullptr);

    Tap();
    ASSERT_GE(RunUntil([&] { return Count("MEvent_StartInitConfig") > 0; }), 0) << Lines();
    EXPECT_NE(CommonUI::loading(), nullptr);
    EXPECT_TRUE(LayerManager::instance().uiContainer()->menuList().empty());
    // The page has already left the menu list, so this tap must not start the configuration again;
    // the half second after it gives a stray event time to show up.
    Tap();
    RunSeconds(0.5f);
    EXPECT_EQ(Count("MEvent_StartInitConfig"), 1);
    EXPECT_EQ(log.Count("OnEnterLoading"), 1);
}

TEST_F(StartupRun, TablesLoadOnePerFrameAndAreReadyWhenTheSaveIsAskedFor) {
    struct Seen {
        int frame = -1;
        bool ready = false;
    };
    // The test owns the strong reference and the handler a weak one, so the handler can outlive
    // the test without touching freed memory. If the handler never runs, the defaults -1 and false
    // fail both checks below.
    auto seen = std::make_shared<Seen>();
    // Class handlers stay for the process: this one does nothing once the test is over.
    ModuleEventManager::instance().addEvent<MEvent_SaveInit>(
        [weak = std::weak_ptr<Seen>(seen)](const std::shared_ptr<ModuleEvent>&) {
            auto s = weak.lock();
            if (!s) return;
            s->frame = engine::Time::frameCount;
            s->ready = LocalizationConfig::Instance().IsBuilt() && GlobalConfig::Instance().IsBuilt() &&
                       LevelConfig::Instance().IsBuilt() && LevelSubConfig::Instance().IsBuilt() &&
                       GuideConfig::Instance().IsBuilt();
        });
    StartToSaveReady();
    EXPECT_TRUE(seen->ready);
    // Five tables at one per frame: when the configuration starts in frame N, the save is asked
    // for in frame N + 5.
    EXPECT_EQ(seen->frame - FrameOf("MEvent_StartInitConfig"), 5);
    std::vector<std::string> loads;
    // Only lines that begin with config/ and report a completed load are kept, so other assets do
    // not disturb the comparison, which also fixes the order of the tables.
    for (const auto& line : log.lines())
        if (line.find(" load completed") != std::string::npos && line.find("config/") == 0)
            loads.push_back(line);
    EXPECT_EQ(loads, (std::vector<std::string>{
                         "config/localization.json load completed", "config/global.json load completed",
                         "config/level.json load completed", "config/level_sub.json load completed",
                         "config/guide.json load completed"}));
}

TEST_F(StartupRun, PauseSavesAtOnceOnlyOnceTheSaveIsReady) {
    StartGame();
    RunSeconds(0.2f);
    Next("pause");
    Next("resume");
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), 0);

    RunSeconds(1.0f);
    Tap();
    ASSERT_GE(RunUntil([] { return SaveProcessor::IsInited; }), 0);
    // Only the names are cleared; eventFrames keeps its entries. The checks from here on therefore
    // use positions and counts, not FrameOf.
    events.clear();
    Next("pause");
    // IndexOf gives -1 for an absent event, so this order check alone would pass with the flush
    // missing. The two counts after it rule that out.
    EXPECT_LT(IndexOf("MEvent_GameSaveFlushImmediately"), IndexOf("MEvent_GameSaveImmediately"));
    EXPECT_EQ(Count("MEvent_GameSaveFlushImmediately"), 1);
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), 1);
    events.clear();
    Next("resume");
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), 0);
}

namespace {

struct BackKeyCase {
    const char* what;
    bool saveReady;
    // Runs from the frame in which the first toast is found to the second press, so the presses
    // themselves are slightly further apart.
    float gapSeconds;
    bool quits;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.what; }
};

// StartupRun already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class BackKeyRun : public StartupRun, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    int Toasts() const { return static_cast<int>(engine::SceneManager::FindObjectsOfType<Toast>().size()); }
};

}  // namespace

TEST_P(BackKeyRun, SecondPressWithinTwoSecondsQuitsAndSavesWhenItCan) {
    const BackKeyCase& c = GetParam();
    if (c.saveReady) {
        StartToSaveReady();
    } else {
        StartGame();
        RunSeconds(0.5f);
    }
    BackKey();
    ASSERT_GE(RunUntil([&] { return Toasts() == 1; }, 0.5f), 0) << Lines();
    // BackKey runs one frame itself, so one frame is taken off the wait: for 1.5 s that is 89
    // frames here and the press in the 90th.
    RunSeconds(c.gapSeconds - 1.0f / 60.0f);
    events.clear();
    BackKey();
    EXPECT_EQ(engine::Application::isQuitRequested(), c.quits);
    EXPECT_EQ(log.Count("call quit"), c.quits ? 1 : 0);
    const std::vector<std::string> saves{"MEvent_GameSaveFlushImmediately", "MEvent_GameSaveImmediately"};
    // The list was emptied just before the second press, so it holds that press's events alone:
    // flush, then save when quitting with a ready save, and otherwise nothing.
    EXPECT_EQ(events, c.quits && c.saveReady ? saves : std::vector<std::string>{});
    if (!c.quits) {
        // A press after 2.5 s is too late to quit and is answered like a first one, with a toast.
        EXPECT_GE(RunUntil([&] { return Toasts() == 1; }, 0.5f), 0) << "a second toast";
    }
}

INSTANTIATE_TEST_SUITE_P(StartupRun, BackKeyRun,
                         ::testing::Values(BackKeyCase{"ReadyAfter1_5s", true, 1.5f, true},
                                           BackKeyCase{"ReadyAfter2_5s", true, 2.5f, false},
                                           BackKeyCase{"StartPageAfter1_5s", false, 1.5f, true}),
                         [](const auto& run) { return std::string(run.param.what); });

namespace {

struct QuitCase {
    const char* what;
    int level, subLevel;  // the player's frontier
    int playing;          // the sub-level in play; 0 for none
    // True when quitting must give up the challenge, which the saved file shows as isInStep false
    // and currentChallenge -1.
    bool cleared;
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.what; }
};

class QuitRun : public StartupRun, public ::testing::WithParamInterface<QuitCase> {
protected:
    // Reads the player back from the save file rather than from memory, so the test sees what was
    // really written. The check passed to Load accepts any content; a failed load or a missing
    // Player entry gives nullopt.
    static std::optional<PlayerSaveData> SavedPlayer() {
        auto loaded = SaveFile::Instance().Load(TolkEncryptCenter(),
                                                [](const SaveFile::Dict&, std::string&) { return true; });
        if (!loaded.dict || !loaded.dict->contains("Player")) return std::nullopt;
        std::string why;
        return PlayerSaveData::Parse(loaded.dict->at("Player"), why);
    }
};

}  // namespace

TEST_P(QuitRun, QuitInAPuzzleAtTheFrontierGivesUpTheChallenge) {
    const QuitCase& c = GetParam();
    StartToSaveReady();
    PlayerData* player = PlayerData::Instance();
    player->level = c.level;
    player->subLevel = c.subLevel;
    player->isInStep = true;
    // With no sub-level in play, the challenge is the frontier itself: the NotPlaying case stores
    // 1005 and expects 1005 back.
    const int challenge = c.playing ? c.playing : c.subLevel;
    player->currentChallenge = challenge;
    const LevelSubConfigData* playing = LevelSubConfig::Instance().GetCfg(c.playing);
    // Guards the case table: a non-zero id must exist in the loaded sub-level table, and 0 must
    // have no entry.
    ASSERT_EQ(playing != nullptr, c.playing != 0);
    // The play state is set by hand, without opening a puzzle. The fixture's destructor resets
    // both statics for the next test.
    PinboardProcessor::currentCfg = playing;
    PinboardProcessor::isPlaying = playing != nullptr;
    // Shutting down stands for quitting and must itself write the save that is read next. The
    // fixture's destructor calls Shutdown once more.
    engine.Shutdown();
    auto saved = SavedPlayer();
    ASSERT_TRUE(saved) << Lines();
    EXPECT_EQ(saved->isInStep, !c.cleared);
    EXPECT_EQ(saved->currentChallenge, c.cleared ? -1 : challenge);
    EXPECT_EQ(saved->subLevel, c.subLevel);
}

// Only a puzzle in play at the frontier is given up: 1005 played at 1005. Replaying 1003 leaves
// the challenge at 1003, and 1004 is kept although it is the frontier.
INSTANTIATE_TEST_SUITE_P(StartupRun, QuitRun,
                         ::testing::Values(QuitCase{"AtTheFrontier", 2, 1005, 1005, true},
                                           QuitCase{"ReplayingAnOlderOne", 2, 1005, 1003, false},
                                           QuitCase{"StandingOnATutorialOne", 1, 1004, 1004, false},
                                           QuitCase{"NotPlaying", 2, 1005, 0, false}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(StartupRun, MainSceneReplacesTheFirstAndItsEntryReachesTheSceneProcessorFirst) {
    // Added after the modules, as the play and tutorial processors are: it sees what the scene
    // processor did with the event.
    auto musicSeen = std::make_shared<std::string>("none");
    StartGame();
    ASSERT_GE(RunUntil([&] { return log.Contains("Enter start page"); }), 0);
    // Registered only after the start page is reported, because by then the modules have added
    // their handlers and this one comes behind them.
    ModuleEventManager::instance().addEvent<MEvent_StartEnterGameScene>(
        [weak = std::weak_ptr<std::string>(musicSeen)](const std::shared_ptr<ModuleEvent>&) {
            if (auto seen = weak.lock()) *seen = BgmManager::Instance()->currentBgmName();
        });
    RunSeconds(1.1f);
    Tap();
    ASSERT_GE(RunUntil([&] { return Count("MEvent_StartEnterGameScene") > 0; }), 0) << Lines();

    // The handler copied the music name while the event was being dispatched, so a match means the
    // level's music had been set before the handler ran.
    EXPECT_EQ(*musicSeen, "bgm/" + LevelConfig::Instance().GetCfg(PlayerData::Instance()->level)->bgm);
    // In the frame the scene has loaded: entered, then the HUD, then the level list.
    const int entered = IndexOf("MEvent_StartEnterGameScene");
    // The wait above ended on this event, so entered is not -1 and the range is valid. Comparing
    // to the end of the list also shows that nothing else followed in that frame.
    EXPECT_EQ(
        std::vector<std::string>(events.begin() + entered, events.end()),
        (std::vector<std::string>{"MEvent_StartEnterGameScene", "MEvent_HUDCreate", "MEvent_LevelUIOpen"}));
    EXPECT_GT(FrameOf("MEvent_StartEnterGameScene"), FrameOf("MEvent_SaveInitCompleted"));
    auto* core = engine::GameObject::Find("CoreGame");
    ASSERT_NE(core, nullptr);
    auto* singleGame = core->GetComponent<PinboardSingleGame>();
    ASSERT_NE(singleGame, nullptr);
    // The play's pin effects are there, with their clips, and take the level's rope colour.
    for (const auto& effect : {singleGame->pin1Anim, singleGame->pin2Anim, singleGame->pinSetAnim}) {
        ASSERT_NE(effect.get(), nullptr);
        for (std::string_view clip : {PinboardProcessor::PIN_RING_OPEN_ANIM, PinboardProcessor::PIN_RING_CLOSE_ANIM,
                                      PinboardProcessor::PIN_BUTTON_ANIM})
            EXPECT_NE(effect->anim->GetClip(std::string(clip)), nullptr) << clip;
    }
    EXPECT_NE(singleGame->effectColor.get(), nullptr);
    // These objects must survive the scene change, while the start menu must not.
    for (const char* kept :
         {"GameInit", "EnterFrame", "__Background", "__Map", "__Container", "__UIContainer"})
        EXPECT_NE(engine::GameObject::Find(kept), nullptr) << kept;
    EXPECT_EQ(engine::GameObject::Find("StartMenu"), nullptr);
}

TEST_F(StartupRun, LoadingScreenClosesOnceTheLevelListIsShown) {
    StartToSaveReady();
    ASSERT_GE(RunUntil([&] { return Count("MEvent_StartLoadingCloseOver") > 0; }), 0) << Lines();
    // The list is the last of the three, and the close is asked for in the frame it is shown.
    EXPECT_EQ(FrameOf("MEvent_StartLoadingUIClose"), FrameOf("MEvent_LevelUIOpened"));
    std::vector<std::string> waitLines;
    // Picks out the start-up wait's own lines: those beginning with "receive " and the closing
    // line. Their order shows which of the three events arrived last.
    for (const auto& line : log.lines())
        if (line.rfind("receive ", 0) == 0 || line == "waiting completed!") waitLines.push_back(line);
    EXPECT_EQ(waitLines, (std::vector<std::string>{"receive MEvent_SaveInitCompleted",
                                                   "receive MEvent_StartEnterGameScene",
                                                   "receive MEvent_LevelUIOpened", "waiting completed!"}));
    RunSeconds(0.1f);
    EXPECT_EQ(CommonUI::loading(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<UILevelSelect>().size(), 1u);
    EXPECT_EQ(Count("MEvent_StartLoadingCloseOver"), 1);
}
