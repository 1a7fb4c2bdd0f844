/*
 * Plays puzzles on the real board and checks starting, solving, rope effects, undo, reset, hints
 * and level files that fail or arrive too late. Play loads a sub-level, after which a test moves
 * ropes by pointer input or sends the events behind the buttons. Results are read as rope texts,
 * player state, recorded events and the log. Most tests share the same start rope and first move,
 * kept in the two constants below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/assets/Prefab.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/BoardCelebration.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"
#include "game/scenes/BoardScene.h"
#include "game/templates/PinEffectTemplates.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/AnimeOncePlayer.h"
#include "game/ui/CommonUI.h"
#include "tests/game/flow/FlowFixture.h"

using PinboardGame::Mode::ModePinboardGameControl;
using PinboardGame::Mode::ModePinboardGameHint;

namespace {

// Ropes are compared as text, one "(x,y)-(x,y)" entry for each rope with the pins at its two ends.
const std::vector<std::string> START_ROPES{"(1,1)-(3,1)"};
// Pulling the start rope onto pin (2,3) splits it into two ropes that share this pin.
const std::vector<std::string> AFTER_FIRST_MOVE{"(1,1)-(2,3)", "(2,3)-(3,1)"};

template <class T>
T* Find() {
    return engine::SceneManager::FindObjectOfType<T>();
}

// Registration comes before the load, because the ring is looked up by its path.
std::shared_ptr<engine::Prefab> RingTemplate() {
    PinEffectTemplates::Register();
    return engine::Resources::Load<engine::Prefab>(std::string(PinEffectTemplates::RING_PATH));
}

// How far a ring sits from the pin at `pin` of `board`.
float RingOff(const AnimeOncePlayer* ring, const Pinboard* board, Vector2Int pin) {
    // The pin must exist on the board, as the result of the lookup is used directly.
    return engine::Vec3::Distance(ring->transform()->position(), board->TryGetPin(pin)->transform()->position());
}

engine::Color RingColour(const AnimeOncePlayer* ring) {
    return ring->GetComponentInChildren<engine::SpriteRenderer>(true)->color;
}

}  // namespace

TEST_F(FlowFixture, StartingASubLevelBuildsBothBoardsAndShowsTheHud) {
    ASSERT_TRUE(Play(1002));
    // The start has one rope and the target three: the first move puts a corner on (2,3), the
    // second pulls (2,3)-(3,1) onto (3,3).
    EXPECT_EQ(RopeTexts(game), START_ROPES);
    // The target is the start with the whole solution replayed.
    EXPECT_EQ(RopeTexts(target), (std::vector<std::string>{"(1,1)-(2,3)", "(2,3)-(3,3)", "(3,3)-(3,1)"}));
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(log.Contains("Start init pinboard data : 1002"));
    // No loading mask may be left once the puzzle plays.
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    // Compares the whole list of recorded names, so an extra, missing or reordered event fails.
    // The HUD buttons are enabled last, after the ready event.
    EXPECT_EQ(Names(), (std::vector<std::string>{"MEvent_HUDRefreshByLevel", "MEvent_PinboardSingleGameStart",
                                                 "MEvent_HUDShow", "MEvent_PinboardSingleGameReady",
                                                 "MEvent_HUDSetButtonEnable"}));
    // The level's look: its pins and rope; the target in the same rope colour.
    ASSERT_NE(game->matRope, nullptr);
    EXPECT_EQ(game->matRope->color, engine::Color::FromHex("#ADC998"));
    ASSERT_NE(target->matPin, nullptr);
    // Pins and ropes of the target must share one material, not just have equal colours.
    EXPECT_EQ(target->matPin, target->matRope);
}

TEST_F(FlowFixture, TheTargetTakesTheRopeColourOfEveryLevel) {
    // Level 2's rope is not its stage's colour.
    for (int sub : {1001, 1003}) {
        ASSERT_TRUE(Play(sub)) << sub;
        ASSERT_NE(target->matRope, nullptr);
        // Only the colours have to agree between the two boards; within the target, pins and ropes
        // share the material itself.
        EXPECT_EQ(target->matRope->color, game->matRope->color) << sub;
        EXPECT_EQ(target->matPin, target->matRope) << sub;
    }
}

TEST_F(FlowFixture, SolvingAdvancesTheFrontierSavesAndPlaysTheTwoSoundsLater) {
    ASSERT_TRUE(Play(1001));
    // One move solves 1001, so the solve follows within this call.
    FirstMove();
    // The time is negative if the event never came, which the next line turns into a failure.
    const float solved = TimeOf("MEvent_PinboardUIClearOpen");
    ASSERT_GE(solved, 0.0f) << "not solved";
    EXPECT_FALSE(PinboardProcessor::isPlaying);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(player().level, 1);
    EXPECT_EQ(player().subLevel, 1002);
    EXPECT_FALSE(player().isInStep);
    EXPECT_EQ(Count("MEvent_LevelDataChange"), 1);
    // The move and the solve are both written at once, the solve by the background writer: a
    // program closed on the clear screen keeps it.
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), 1);
    EXPECT_EQ(Count("MEvent_GameSaveNow"), 1);
    // Checks the saved data and not player(), which would look right even if nothing had been
    // written.
    auto saved = SavedPlayer([](const PlayerSaveData& p) { return p.subLevel == 1002; });
    ASSERT_TRUE(saved) << "the new frontier did not reach the save file at once";
    EXPECT_FALSE(saved->isInStep);

    RunSeconds(2.0f);
    // Delay between the solve and the first start of the named sound. A sound that never started
    // gives -1, which is outside both ranges below.
    auto startOf = [&](const std::string& name) {
        for (const auto& s : sounds->started)
            if (s.name == name) return s.time - solved;
        return -1.0f;
    };
    // A sound can only start on a frame, so one frame plus a millisecond is allowed: the first
    // must start between about 0.782 and 0.818 seconds after the solve.
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(startOf("sfx_success"), 0.8f, frame + 1e-3f);
    EXPECT_NEAR(startOf("sfx_finish"), 1.8f, frame + 1e-3f);
}

TEST_F(FlowFixture, AHeldRopeRingsItsEndPinsAndANewCornerIsPressed) {
    BoardScene::AddPinEffects(controller, game, RingTemplate());
    // AddPinEffects has set these three on the controller: one ring for each end of the held rope
    // and one for the new corner.
    AnimeOncePlayer* end1 = controller->pin1Anim.get();
    AnimeOncePlayer* end2 = controller->pin2Anim.get();
    AnimeOncePlayer* corner = controller->pinSetAnim.get();
    ASSERT_TRUE(end1 && end2 && corner);
    ASSERT_TRUE(Play(1002));
    // The board position is turned into a screen point when the helper is called, and the inner
    // lambda carries that point by value.
    auto press = [&](engine::Vec2 at) { Feed([p = ScreenOf(at)] { engine::Input::FeedPointerDown(0, p); }); };
    auto move = [&](engine::Vec2 at) { Feed([p = ScreenOf(at)] { engine::Input::FeedPointerMove(0, p); }); };
    auto lift = [&](engine::Vec2 at) { Feed([p = ScreenOf(at)] { engine::Input::FeedPointerUp(0, p); }); };
    auto hidden = [&] {
        return !end1->gameObject()->activeSelf() && !end2->gameObject()->activeSelf() &&
               !corner->gameObject()->activeSelf();
    };
    EXPECT_TRUE(hidden());

    // Held: both end pins of the rope ring in its colour, and the rings stay while it is held.
    press({2.0f, 1.0f});
    move({2.0f, 2.0f});
    // Half a second passes without a new pointer event, so a ring that played once and vanished
    // would fail the checks below.
    RunSeconds(0.5f);
    // The rope (1,1)-(3,1) was taken at its middle, (2,1); the first ring belongs to its first pin
    // and the second to its other pin.
    for (auto [ring, pin] : {std::pair{end1, Vector2Int{1, 1}}, std::pair{end2, Vector2Int{3, 1}}}) {
        EXPECT_TRUE(ring->gameObject()->activeSelf());
        EXPECT_LT(RingOff(ring, game, pin), 1e-4f);
        const engine::Color c = RingColour(ring);
        EXPECT_GT(c.a, 0.5f) << "seen";
        // The ring may be partly transparent, so its alpha is replaced by 1 and only red, green
        // and blue have to match.
        EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1.0f), game->matRope->color);
    }
    EXPECT_FALSE(corner->gameObject()->activeSelf());

    // Let go on a pin: the new corner is pressed, the end rings close, and all of it goes.
    move({2.0f, 3.0f});
    lift({2.0f, 3.0f});
    ASSERT_EQ(RopeTexts(game), AFTER_FIRST_MOVE);
    // Checked before any further time runs, as the corner ring is short and gone again 0.6 seconds
    // later.
    EXPECT_TRUE(corner->gameObject()->activeSelf());
    EXPECT_LT(RingOff(corner, game, {2, 3}), 1e-4f);
    RunSeconds(0.6f);
    EXPECT_TRUE(hidden());

    // Let go between positions: the rope twangs back, its rings close, no corner is pressed.
    press({1.5f, 2.0f});
    // The press at (1.5,2) hit the middle of the rope (1,1)-(2,3), and this move pulls it to a
    // point between the pins.
    move({1.5f, 2.5f});
    EXPECT_TRUE(end1->gameObject()->activeSelf() && end2->gameObject()->activeSelf());
    // (1.5,2.5) is no pin position, so the release makes no move and the rope texts stay the same.
    lift({1.5f, 2.5f});
    EXPECT_EQ(RopeTexts(game), AFTER_FIRST_MOVE);
    EXPECT_FALSE(corner->gameObject()->activeSelf());
    RunSeconds(0.4f);
    EXPECT_TRUE(hidden());

    // Leaving while a rope is held takes its rings with the board.
    press({1.5f, 2.0f});
    move({1.5f, 2.5f});
    // No lift is sent first: the pointer is still down when the board is left, so the exit itself
    // has to hide the rings.
    DispatchNew<MEvent_PinboardExit>();
    _engine.RunFrame();
    EXPECT_TRUE(hidden());
}

TEST_F(FlowFixture, TheSolvedBoardFlashesAndRingsItsPinsUnderTheOpeningClearScreen) {
    // Added to the game board before play starts, so that it is in place when the puzzle is
    // solved.
    auto* celebration = game->gameObject()->AddComponent<BoardCelebration>();
    celebration->ringTemplate = RingTemplate();
    ASSERT_NE(celebration->ringTemplate, nullptr);
    ASSERT_TRUE(Play(1001));
    FirstMove();
    const float solved = TimeOf("MEvent_PinboardUIClearOpen");
    ASSERT_GE(solved, 0.0f) << "not solved";
    // At once, in the frame the clear screen is asked for: the pin ring on each pin a rope holds.
    ASSERT_TRUE(celebration->isPlaying());
    // The two ropes have four ends, but both meet on (2,3), and a shared pin gets only one ring: 3
    // in all.
    EXPECT_EQ(celebration->ringCount(), 3) << "one ring for each pin a rope holds";
    // These pointers are used only before the engine runs on, because the rings are gone after the
    // celebration.
    const std::vector<AnimeOncePlayer*> rings = engine::SceneManager::FindObjectsOfType<AnimeOncePlayer>();
    for (Vector2Int pin : {Vector2Int{1, 1}, Vector2Int{2, 3}, Vector2Int{3, 1}})
        EXPECT_TRUE(std::any_of(rings.begin(), rings.end(),
                                [&](const AnimeOncePlayer* ring) { return RingOff(ring, game, pin) < 1e-4f; }))
            << "no ring on (" << pin.x << "," << pin.y << ")";
    // Runs to the peak of the flash, where the tint differs most from the ropes' own colour.
    RunSeconds(BoardCelebration::FLASH_PEAK_SEC);
    ASSERT_NE(celebration->flashMaterial(), nullptr);
    // Sum of the three channels, from 0 for black to 3 for white; at the peak it must exceed the
    // rope colour by more than 0.4.
    auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    for (const auto& rope : game->ropeList) {
        const engine::Material* drawn = rope->rendererLineBody->sharedMaterial.get();
        // Each rope is drawn with the one flash material, so game->matRope keeps its colour for
        // the comparison below.
        EXPECT_EQ(drawn, celebration->flashMaterial());
        EXPECT_GT(brightness(drawn->color), brightness(game->matRope->color) + 0.4f) << "a bright tint";
    }

    // It settles back: the ropes have their own material again and the rings are gone.
    RunSeconds(1.0f);
    EXPECT_FALSE(celebration->isPlaying());
    EXPECT_EQ(celebration->ringCount(), 0);
    // Compares the material itself: an equal colour on another material would not do.
    for (const auto& rope : game->ropeList) EXPECT_EQ(rope->rendererLineBody->sharedMaterial, game->matRope);
}

// Follows the undo charges: 5 after a refused undo, 4 after the first real one and 3 after the
// second.
TEST_F(FlowFixture, UndoSpendsAChargeAndRebuildsFromTheStartWithoutTheLastMove) {
    ASSERT_TRUE(Play(1002));
    // Nothing to undo yet: the player is told so and nothing is charged.
    DispatchNew<MEvent_PinboardCancelOneStep>();
    AlertBox* alert = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (alert = Find<AlertBox>()) != nullptr; }, 2.0f));
    EXPECT_EQ(alert->textContent->text, PinboardProcessor::NEED_MOVE_TEXT);
    EXPECT_EQ(player().redoPoint, 5);
    // Closes the message before the moves are made.
    alert->onClickEnter();
    _engine.RunFrame();

    FirstMove();
    // Pulls one of the two ropes again, which gives three; this move does not solve 1002, so undo
    // stays possible.
    OtherSecondMove();
    ASSERT_EQ(RopeTexts(game).size(), 3u);
    EXPECT_TRUE(player().isInStep);
    // Taken before the undos, to show later that rebuilding the game board leaves the target
    // alone.
    const auto targetBefore = RopeTexts(target);

    DispatchNew<MEvent_PinboardCancelOneStep>();
    EXPECT_EQ(player().redoPoint, 4);
    // Only the second move is gone; the first is still in place after the rebuild.
    EXPECT_EQ(RopeTexts(game), AFTER_FIRST_MOVE);
    // The undone rope twangs back toward its former corner.
    EXPECT_TRUE(std::any_of(game->ropeList.begin(), game->ropeList.end(),
                            [](const auto& rope) { return rope->isRunningSpring(); }));
    // One move remains, so the puzzle still counts as begun.
    EXPECT_TRUE(player().isInStep);

    // Earlier moves may have saved already, so the check below looks at the increase and not at
    // the total.
    const int immediateSaves = Count("MEvent_GameSaveImmediately");
    DispatchNew<MEvent_PinboardCancelOneStep>();
    EXPECT_EQ(player().redoPoint, 3);
    EXPECT_EQ(RopeTexts(game), START_ROPES);
    // No move is left: the in-progress mark goes, straight to disk.
    EXPECT_FALSE(player().isInStep);
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), immediateSaves + 1);
    EXPECT_EQ(RopeTexts(target), targetBefore);
    EXPECT_TRUE(PinboardProcessor::isPlaying);
}

TEST_F(FlowFixture, ResetSpendsAChargeAndStartsOverFromTheStartRopes) {
    ASSERT_TRUE(Play(1002));
    // Cleared after the start, so the 1002 found below must have been set by the reset.
    player().currentChallenge = -1;
    FirstMove();
    DispatchNew<MEvent_PinboardAgain>();
    EXPECT_EQ(player().resetPoint, 2);
    EXPECT_EQ(RopeTexts(game), START_ROPES);
    // The cast gives null if the controller is in another mode, such as the hint mode.
    auto* play = dynamic_cast<ModePinboardGameControl*>(controller->modeControl.get());
    ASSERT_NE(play, nullptr);
    // With no records left, the moves made before the reset can no longer be undone.
    EXPECT_TRUE(play->changeRecords.empty());
    EXPECT_EQ(player().currentChallenge, 1002);
    EXPECT_FALSE(player().isInStep);

    // The fresh start plays on to the solve.
    FirstMove();
    // 1002 needs two moves; solving it moves the frontier on to 1003.
    SecondMove();
    EXPECT_EQ(player().subLevel, 1003);
}

TEST_F(FlowFixture, UndoAndResetWithoutChargesOfferTheRefillAndLeaveTheBoard) {
    ASSERT_TRUE(Play(1002));
    FirstMove();
    // The charges are taken away after the move, so there is something to undo and only the
    // missing charges can stop it.
    player().redoPoint = 0;
    player().resetPoint = 0;
    DispatchNew<MEvent_PinboardCancelOneStep>();
    DispatchNew<MEvent_PinboardAgain>();
    // Each of the two requests brings its own offer, so two dialogs must be open together.
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::FindObjectsOfType<ADConfirm>().size() == 2; }, 2.0f));
    EXPECT_EQ(RopeTexts(game), AFTER_FIRST_MOVE);
    EXPECT_TRUE(player().isInStep);
}

TEST_F(FlowFixture, AHintWithoutItsVideoChangesNothingUntilTheRewardThenShowsTheFirstMove) {
    player().level = 3;
    player().subLevel = 1005;
    ASSERT_TRUE(Play(1005));
    // Makes a move to (1,3) first, so the test can tell whether the board was put back for the
    // hint.
    Drag({2.0f, 1.0f}, {1.0f, 3.0f});
    ASSERT_EQ(RopeTexts(game).size(), 2u);

    DispatchNew<MEvent_PinboardHint>();
    ADConfirm* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (offer = Find<ADConfirm>()) != nullptr; }, 2.0f));
    EXPECT_FALSE(player().hintMap.contains(1005));
    // A null cast shows that the offer alone has not switched the controller to hint mode.
    EXPECT_EQ(dynamic_cast<ModePinboardGameHint*>(controller->modeControl.get()), nullptr);
    EXPECT_EQ(RopeTexts(game), (std::vector<std::string>{"(1,1)-(1,3)", "(1,3)-(3,1)"}));

    offer->onClickConfirm();
    // The hint is entered in the map only with the reward, so the wait allows up to 30 seconds for
    // the video.
    ASSERT_TRUE(RunUntil([&] { return player().hintMap.contains(1005); }, 30.0f));
    auto* hint = dynamic_cast<ModePinboardGameHint*>(controller->modeControl.get());
    ASSERT_NE(hint, nullptr);
    // The hint starts from the beginning, so the player's own move to (1,3) has been taken back.
    EXPECT_EQ(RopeTexts(game), START_ROPES);
    ASSERT_EQ(hint->resultList.size(), 1u);
    ASSERT_TRUE(hint->currentHintRope);
    // The marked rope must be the very object on the board, not a copy with the same pins.
    EXPECT_EQ(hint->currentHintRope.get(), game->ropeList[0].get());
}

TEST_F(FlowFixture, ALevelFileOverTakenByANewerRequestIsDroppedAndTheNewerOnePlays) {
    // Both requests go out with no frame run by the test in between, so the second one overtakes
    // the first.
    for (int index : {1001, 1004}) {
        auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
        start->subConfig = LevelSubConfig::Instance().GetCfg(index);
        Dispatch(start);
    }
    ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }));
    // Gives a late result for 1001 another half second to arrive and disturb the running puzzle.
    RunSeconds(0.5f);
    EXPECT_TRUE(PinboardProcessor::isPlaying);
    EXPECT_EQ(PinboardProcessor::currentCfg->index, 1004);
    EXPECT_TRUE(log.Contains("Start init pinboard data : 1004"));
    EXPECT_FALSE(log.Contains("Start init pinboard data : 1001"));
    // A dropped request is not a failed one: it must neither reopen the lists nor hide the HUD of
    // the newer puzzle.
    EXPECT_EQ(Count("MEvent_LevelUIResume"), 0);
    EXPECT_EQ(Count("MEvent_HUDHide"), 0);
    EXPECT_EQ(RopeTexts(game), START_ROPES);
    EXPECT_TRUE(CommonUI::loadingIds().empty());
}

TEST_F(FlowFixture, AMissingOrDamagedLevelFileIsLoggedAndLeadsBackToTheLists) {
    // The empty text stands for a missing file; the other is a list cut off before its closing
    // bracket.
    for (const char* content : {"", "[3,3,1,1,1"}) {
        SCOPED_TRACE(content);
        if (*content)
            _assets.Write("level_byte/one_move.bytes", content);
        else
            _assets.Remove("level_byte/one_move.bytes");
        // Drops level data that is loaded but unused, so the request below has to go to the
        // changed file.
        engine::Resources::UnloadUnusedAssets();
        events.clear();
        auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
        start->subConfig = LevelSubConfig::Instance().GetCfg(1001);
        Dispatch(start);
        // This event leads back to the lists; waiting for it shows that the failed load has been
        // dealt with.
        ASSERT_TRUE(RunUntil([&] { return Count("MEvent_LevelUIResume") == 1; }, 2.0f));
        EXPECT_FALSE(PinboardProcessor::isPlaying);
        EXPECT_TRUE(log.Contains("Level file level_byte/one_move cannot be played"));
        EXPECT_EQ(Count("MEvent_HUDShow"), 0);
        // The list's own load comes and goes; the level's mask is gone with it.
        _engine.RunFrames(2);
        EXPECT_TRUE(CommonUI::loadingIds().empty());
    }
}
