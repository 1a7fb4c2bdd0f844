/*
 * Exercises the player record from loading, through spending and refilling charges, to the JSON it
 * is stored as. Undo and reset charges follow the same refill rule, each with its own maximum,
 * period and period start. Tests load with InitSave or StartWith, set the time with SetNow, then
 * dispatch a request or run a frame that checks for refills. Recorded events are compared as
 * ordered lists, because the order of the action and the bookkeeping is part of the behaviour. The
 * last test needs no fixture and covers only the writing and parsing of PlayerSaveData.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/config/JsonAdapter.h"
#include "game/save/PlayerProcessor.h"
#include "game/save/PlayerSaveData.h"
#include "tests/game/save/SaveGameFixture.h"

namespace {

class PlayerTest : public SaveGameFixture {
protected:
    // A save holding this player record, then the save read.
    void StartWith(const std::string& record) {
        // The file must be in place before InitSave reads it. The record goes in as a string under
        // "Player", so it is JSON text inside the JSON of the save.
        folder.Write(std::string(SaveFile::SAVE_PATH),
                     TolkEncryptCenter().Encode(SaveFile::ToJson({{"Player", record}})));
        InitSave();
    }
    // Keeps only player and save events, in the order they were recorded. The MEvent_PlayerSend
    // test has to come first, since those names also begin with MEvent_Player.
    std::vector<std::string> ChargeEvents() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            // The requests themselves are recorded after what they caused; leave them out.
            if (e.find("MEvent_PlayerSend") == 0) continue;
            if (e.find("MEvent_Player") == 0 || e.find("MEvent_GameSave") == 0) out.push_back(e);
        }
        return out;
    }
    // Frame time, separate from the time of day that SetNow sets. Each NextCheck moves it by 1.5 s
    // (11.5, then 13), more than the one second between refill checks.
    float _clock = 10.0f;
    void NextCheck() { FrameAt(_clock += 1.5f); }
};

// The events a refill causes, in order.
const std::vector<std::string> BOOKKEEPING = {"MEvent_PlayerPointChange", "MEvent_GameSaveFlush",
                                              "MEvent_GameSave"};

TEST_F(PlayerTest, RefillGrantsWholePeriodsAndCarriesTheRest) {
    // Whole periods are the elapsed time divided by the recovery time, rounded down. After 1000 s
    // at 300 s that is 3: the points go from 2 to 5 and the start moves 900 s, so 100 s still
    // count towards the next charge. After 650 s from 3 it is 2 periods and 600 s. A full count, a
    // recovery time of 0 or a clock behind the start leaves both values alone.
    struct Case {
        const char* what;
        bool reset;  // the reset charge (max 3, 180 s) instead of undo (max 5, 300 s)
        int point;
        std::int64_t elapsed;  // now - period start
        std::int64_t recover;  // recovery time in the configuration
        int expectPoint;
        std::int64_t expectAdvance;  // how far the period start moves
    } cases[] = {
        {"one second short of a period", false, 4, 299, 300, 4, 0},
        {"exactly one period", false, 4, 300, 300, 5, 300},
        {"closed for 1000 s from 2", false, 2, 1000, 300, 5, 900},
        {"650 s from 3: capped, 50 s carried", false, 3, 650, 300, 5, 600},
        {"full: the period does not run", false, 5, 5000, 300, 5, 0},
        {"recovery time 0 never refills", false, 1, 100000, 0, 1, 0},
        {"clock set back before the start", false, 2, -100, 300, 2, 0},
        {"reset charges, 400 s from 0", true, 0, 400, 180, 2, 360},
    };
    InitSave();
    for (const Case& c : cases) {
        WriteGlobal(5, c.reset ? 300 : c.recover, 3, c.reset ? c.recover : 180);
        // A charge gained by the other kind would add events of its own and spoil the comparison
        // below.
        player().redoPoint = 5;  // the other kind stays full
        player().resetPoint = 3;
        // References into the live player, so the checks after the frame see what the refill
        // wrote.
        int& point = c.reset ? player().resetPoint : player().redoPoint;
        std::int64_t& last = c.reset ? player().lastResetTime : player().lastRedoTime;
        const std::int64_t start = START + 50000;
        point = c.point;
        last = start;
        SetNow(start + c.elapsed);
        // Cleared after the setup, so that only the events of this check are compared.
        events.clear();
        NextCheck();
        EXPECT_EQ(point, c.expectPoint) << c.what;
        EXPECT_EQ(last, start + c.expectAdvance) << c.what;
        // When the start doesn't move, nothing may be announced or saved either.
        EXPECT_EQ(ChargeEvents(), c.expectAdvance ? BOOKKEEPING : std::vector<std::string>{}) << c.what;
    }
}

TEST_F(PlayerTest, SpendingFromFullStartsAPeriodAndRefillsAfterIt) {
    InitSave();
    const std::int64_t t = START + 7;
    SetNow(t);
    events.clear();
    Dispatch(CommonEventList::Instance()->sendRedoEvt);
    EXPECT_EQ(player().redoPoint, 4);
    // At full no period runs, so the first charge spent starts one at the current time.
    EXPECT_EQ(player().lastRedoTime, t);
    // The undo is performed before the bookkeeping.
    EXPECT_EQ(ChargeEvents(), (std::vector<std::string>{"MEvent_PlayerCostRedo", "MEvent_PlayerPointChange",
                                                        "MEvent_GameSaveFlush", "MEvent_GameSave"}));
    // One second short of the 300 s period, then exactly on it.
    SetNow(t + 299);
    NextCheck();
    EXPECT_EQ(player().redoPoint, 4);
    SetNow(t + 300);
    NextCheck();
    EXPECT_EQ(player().redoPoint, 5);
    EXPECT_EQ(player().lastRedoTime, t + 300);
    // The check runs once a second, not every frame.
    player().redoPoint = 4;
    // The period start is t + 300, so 400 s have passed and a charge is due. It is still not
    // given, because frame time has moved only 0.5 s since the last check.
    SetNow(t + 700);
    FrameAt(_clock + 0.5f);
    EXPECT_EQ(player().redoPoint, 4);
}

TEST_F(PlayerTest, NoChargeLeftOffersTheAdvertAndOnlyTheRewardRefills) {
    GlobalData::Instance()->Language = "Chinese";
    InitSave();
    std::vector<std::pair<std::string, std::string>> offers;
    std::function<void()> reward;
    // Keeps the reward instead of running it, so the state can be checked both before and after
    // the advert pays out.
    PlayerUtils::refillAdvertHandler = [&](const std::string& text, const std::string& placement,
                                           std::function<void()> onReward) {
        offers.emplace_back(text, placement);
        reward = std::move(onReward);
    };
    player().redoPoint = 0;
    // Only 30 s into the period, so time alone can't supply a charge.
    player().lastRedoTime = START - 10;
    SetNow(START + 20);
    events.clear();
    Dispatch(CommonEventList::Instance()->sendRedoEvt);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0],
              std::make_pair(std::string(PlayerUtils::REDO_EMPTY_TEXT), std::string("RedoCharge")));
    EXPECT_EQ(player().redoPoint, 0);
    EXPECT_EQ(ChargeEvents(), std::vector<std::string>{});
    reward();
    // The reward fills up to the maximum, not by one, and starts the period at the current time.
    EXPECT_EQ(player().redoPoint, 5);
    EXPECT_EQ(player().lastRedoTime, START + 20);
    EXPECT_EQ(Count("MEvent_PlayerCostRedo"), 0);  // the player presses undo again

    player().resetPoint = 0;
    bool ran = false;
    // Two ways to ask for a reset with no charge left: the direct call offers the text for
    // entering, the event the in-game text. Neither may run the reset.
    PlayerUtils::CheckPopupReset([&] { ran = true; }, false);
    Dispatch(CommonEventList::Instance()->sendResetEvt);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[1],
              std::make_pair(std::string(PlayerUtils::RESET_EMPTY_ENTER_TEXT), std::string("ResetCharge")));
    EXPECT_EQ(offers[2].first, PlayerUtils::RESET_EMPTY_IN_GAME_TEXT);
    // Each offer overwrites the stored reward, so this is the one from the third offer. It refills
    // the charges but doesn't perform the reset that was asked for.
    reward();
    EXPECT_FALSE(ran);
    EXPECT_EQ(Count("MEvent_PlayerCostReset"), 0);
    EXPECT_EQ(player().resetPoint, 3);

    // Without the advert services the offer is logged and nothing changes.
    PlayerUtils::refillAdvertHandler = nullptr;
    player().redoPoint = 0;
    Dispatch(CommonEventList::Instance()->sendRedoEvt);
    EXPECT_TRUE(log.Contains("refill advert not available : RedoCharge"));
    EXPECT_EQ(player().redoPoint, 0);
}

TEST_F(PlayerTest, ResetRunsItsActionAfterTheBookkeeping) {
    InitSave();
    SetNow(START + 3);
    events.clear();
    Dispatch(CommonEventList::Instance()->sendResetEvt);
    EXPECT_EQ(player().resetPoint, 2);
    EXPECT_EQ(player().lastResetTime, START + 3);
    EXPECT_EQ(player().currentChallenge, 1);
    // The opposite of undo: the cost event that performs the reset comes last, after the save.
    EXPECT_EQ(ChargeEvents(), (std::vector<std::string>{"MEvent_PlayerPointChange", "MEvent_GameSaveFlush",
                                                        "MEvent_GameSave", "MEvent_PlayerCostReset"}));
    // Spending from less than full keeps the running period.
    SetNow(START + 50);
    Dispatch(CommonEventList::Instance()->sendResetEvt);
    EXPECT_EQ(player().resetPoint, 1);
    // Moving the start to START + 50 would throw away the 47 s already waited.
    EXPECT_EQ(player().lastResetTime, START + 3);
}

TEST_F(PlayerTest, NewPlayerStartsFullWithTheTutorialHintsOpen) {
    GlobalData::Instance()->Language = "Chinese";
    InitSave();
    PlayerData& p = player();
    EXPECT_TRUE(p.isInited);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.subLevel, 1001);
    EXPECT_EQ(p.redoPoint, 5);
    EXPECT_EQ(p.resetPoint, 3);
    EXPECT_EQ(p.lastRedoTime, START);
    EXPECT_EQ(p.hintMap, (std::map<int, int>{{1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}}));
    EXPECT_EQ(p.guide, 1001);
    EXPECT_EQ(p.currentChallenge, -1);
    EXPECT_EQ(p.sfxVolumn(), 1.0f);
    EXPECT_EQ(p.bgmVolumn(), 1.0f);
    EXPECT_EQ(p.language(), "Chinese");
    // Created and flushed at once: the record is in the dictionary, the settings are stored.
    std::string why;
    // The dictionary holds the record as text, so it is parsed again here rather than compared
    // with the live player.
    const auto record = PlayerSaveData::Parse(GlobalData::Instance()->saveDict->at("Player"), why);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->createTime, std::to_string(START));
    // The fallback of -1 keeps a setting that was never stored from passing as full volume.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("sfxVolumn", -1), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "Chinese");
}

TEST_F(PlayerTest, LoadingForfeitsAChallengeWithMovesAndOpensSubLevelsAddedAfterTheEnd) {
    // With moves made, the open challenge 1002 is dropped to -1; without moves it stays. A passed
    // 1005 goes on to 1006 and level 3, while a passed 1006 has nothing after it and stays. A
    // record without a guide gets 1001.
    const struct {
        const char* record;
        int level, subLevel, currentChallenge, guide;
    } cases[] = {
        {R"({"level":1,"subLevel":1002,"currentChallenge":1002,"isInStep":true,"guide":1003})", 1, 1002, -1,
         1003},
        {R"({"level":1,"subLevel":1002,"currentChallenge":1002,"isInStep":false})", 1, 1002, 1002, 1001},
        {R"({"level":2,"subLevel":1005,"isPass":true})", 3, 1006, 0, 1001},
        {R"({"level":3,"subLevel":1006,"isPass":true})", 3, 1006, 0, 1001},
    };
    for (const auto& c : cases) {
        // Cleared so that each record is loaded afresh in the same process.
        SaveProcessor::IsInited = false;
        StartWith(c.record);
        EXPECT_TRUE(log.Contains("Player save read!")) << c.record;
        EXPECT_EQ(player().level, c.level) << c.record;
        EXPECT_EQ(player().subLevel, c.subLevel) << c.record;
        EXPECT_EQ(player().currentChallenge, c.currentChallenge) << c.record;
        EXPECT_FALSE(player().isInStep) << c.record;
        EXPECT_EQ(player().guide, c.guide) << c.record;
        // An older record without maps or times gets fresh ones.
        EXPECT_EQ(player().hintMap.size(), 4u) << c.record;
        EXPECT_TRUE(player().unlockMap.empty()) << c.record;
        // None of the records has a create time, so the one written by the flush must be the
        // current time.
        player().Flush();
        EXPECT_EQ(player().saveData->createTime, std::to_string(START)) << c.record;
    }
    // The volumes reach their listeners as they are read.
    float sfx = -1.0f, bgm = -1.0f;
    // Both listeners are set before the load, since they are called during it. The starting value
    // of -1 shows whether a call came, and the second volume is text in the record to show that it
    // is converted.
    PlayerData::sfxVolumeChanged = [&](float v) { sfx = v; };
    PlayerData::bgmVolumeChanged = [&](float v) { bgm = v; };
    SaveProcessor::IsInited = false;
    StartWith(R"({"sfxVolumn":0.25,"bgmVolumn":"0.5"})");
    EXPECT_EQ(sfx, 0.25f);
    EXPECT_EQ(bgm, 0.5f);
}

TEST_F(PlayerTest, NextSubLevelFollowsPlayOrder) {
    // The entries are out of order on purpose: in file order level 1 would follow level 3, and
    // 1006 would lead back to 1001 instead of to nothing.
    _assets.Write(
        "config/level.json",
        R"([{"index": 3, "stage": 2}, {"index": 1, "stage": 1}, {"index": 2, "stage": 1}, {"index": 4}])");
    ReloadConfig(LevelConfig::Instance());
    const auto& subs = LevelSubConfig::Instance();
    const struct {
        int from;
        bool last;
        int next;  // 0: none
    } cases[] = {{1001, false, 1002}, {1003, false, 1004}, {1005, false, 1006}, {1006, false, 0}};
    for (const auto& c : cases) {
        // Starts at a real entry, so a null result has to be written by the call itself.
        const LevelSubConfigData* next = subs.GetCfg(1);
        EXPECT_EQ(PlayerUtils::TryGetNextLevelSubConfig(subs.GetCfg(c.from), next), c.last) << c.from;
        EXPECT_EQ(next ? next->index : 0, c.next) << c.from;
    }
    _assets.Write("config/level.json", R"([{"index": 1}, {"index": 2}, {"index": 3}])");
    ReloadConfig(LevelConfig::Instance());
    const LevelSubConfigData* next = subs.GetCfg(1001);
    // The return value and next are separate answers. From 1006 next is null with both lists, but
    // the return is false while level 4 is still listed and true once the list ends at 3.
    EXPECT_TRUE(PlayerUtils::TryGetNextLevelSubConfig(subs.GetCfg(1006), next));
    EXPECT_EQ(next, nullptr);
}

TEST(PlayerSaveData, WritesMembersInOrderAndReadsLeniently) {
    PlayerSaveData d;
    d.createTime = "12";
    d.saveTime = "34";
    d.sfxVolumn = 0.8f;
    d.language = "English";
    d.hintMap = std::map<int, int>{{1001, 1}};
    d.unlockMap = std::map<int, int>{};
    const std::string text = d.ToJson();
    std::vector<std::string> keys;
    // The comparison of keys works only because Json keeps members in the order of the text; a
    // type that sorts them would hide a wrong order.
    const Json parsed = Json::parse(text);
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "createTime", "saveTime", "level", "subLevel", "sfxVolumn", "bgmVolumn", "redoPoint",
                        "lastRedoTime", "resetPoint", "lastResetTime", "guide", "language", "adPlayTimes",
                        "hintMap", "unlockMap", "currentChallenge", "isPass", "isPayAD", "isInStep"}));
    // 0.8 has no exact float, so widening the stored value to double shows these digits.
    EXPECT_NE(text.find("\"sfxVolumn\":0.800000011920929"), std::string::npos) << text;
    EXPECT_NE(text.find("\"hintMap\":{\"1001\":1}"), std::string::npos) << text;

    std::string why;
    // A number is accepted for text and text for a number, 12.5 is cut to 12, a null language
    // counts as absent, and the missing bgmVolumn keeps its default of 1.
    const auto lenient = PlayerSaveData::Parse(
        R"({"createTime":5,"level":"3","sfxVolumn":"0.5","lastRedoTime":12.5,"hintMap":{"1002":1},"language":null})",
        why);
    ASSERT_TRUE(lenient) << why;
    EXPECT_EQ(lenient->createTime, "5");
    EXPECT_EQ(lenient->level, 3);
    EXPECT_EQ(lenient->sfxVolumn, 0.5f);
    EXPECT_EQ(lenient->lastRedoTime, 12);
    EXPECT_EQ(lenient->hintMap, (std::map<int, int>{{1002, 1}}));
    EXPECT_FALSE(lenient->language);
    EXPECT_EQ(lenient->bgmVolumn, 1.0f);

    // Leniency ends where a value can't be converted as a whole: "12a" is refused, not read as 12.
    // One bad member or map key rejects the entire record, as do a top-level array and unfinished
    // JSON.
    for (const char* bad : {R"([1])", R"({"level":"abc"})", R"({"hintMap":{"x":1}})",
                            R"({"createTime":"12a"})", R"({"isPass":{}})", "{"}) {
        EXPECT_FALSE(PlayerSaveData::Parse(bad, why)) << bad;
    }
}

}  // namespace
