/*
 * Checks the list of a level's puzzles: the look of each row, what a tap on it starts or refuses,
 * the thumbnail of its target pattern, and the layout and scrolling on several screen sizes. Tests
 * that depend on progress set it first, open a level, and find its rows by sub-level id through
 * Rows(). The outcome is read from the player data and from the order of the recorded events.
 * Thumbnails are loaded through a loader shared by all tests, so a check on them first waits until
 * that loader is idle.
 */
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/ui/UILineRenderer.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/LockedTap.h"
#include "game/level/UILevelSubSelect.h"
#include "game/level/UILevelSubSelectCell.h"
#include "game/pinboard/PinboardDataLoadManager.h"
#include "game/save/PlayerData.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/UIKit.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIProcessor.h"
#include "game/ui/UIShake.h"
#include "tests/support/FrameRunner.h"
#include "tests/support/ScreensFixture.h"

namespace {

class SubLevelList : public ScreensFixture {
protected:
    using ScreensFixture::ScreensFixture;
    // Rows take their state from the player's progress when the list is filled, so StandAt belongs
    // before this call. The two frames let the rows be laid out, so that they can be measured and
    // tapped.
    UILevelSubSelect* OpenLevel(int level) {
        auto* screen = Open<UILevelSubSelect>(LevelScreenTemplates::LEVEL_SUB_SELECT_PATH);
        screen->InitData(Level(level));
        engine.RunFrames(2);
        return screen;
    }
    // The shown rows by sub-level id.
    static std::map<int, UILevelSubSelectCell*> Rows(UILevelSubSelect* screen) {
        // Ordered by id, so walking through it gives the rows in the order of the sub-levels. Rows
        // without a cell or a config are left out.
        std::map<int, UILevelSubSelectCell*> rows;
        for (auto [index, row] : screen->scrollRect->shownRows()) {
            auto* cell = row->gameObject()->GetComponent<UILevelSubSelectCell>();
            if (!cell || !cell->cfg()) continue;
            EXPECT_EQ(cell->index(), index);
            rows[cell->cfg()->index] = cell;
        }
        return rows;
    }
    // "locked", "current" or "cleared" from the looks shown, "+ad" when the advert marker shows.
    static std::string Look(const UILevelSubSelectCell* cell) {
        const bool lock = cell->transLock->gameObject()->activeSelf();
        const bool play = cell->transPlay->gameObject()->activeSelf();
        const bool done = cell->transAlready->gameObject()->activeSelf();
        // The three flags are added as 0 or 1, and a proper row has exactly one of them set. Lock
        // and play shown together give 2, hence "mixed", which matches none of the expected looks.
        std::string look = lock + play + done != 1 ? "mixed" : lock ? "locked" : play ? "current" : "cleared";
        return look + (cell->objHasAD->activeSelf() ? "+ad" : "");
    }
    void WaitForThumbnails() {
        FrameRunner::RunUntil(engine, [] { return !PinboardDataLoadManager::instance().isRunning(); }, 5.0f);
    }
};

TEST_F(SubLevelList, RowsShowTheirStateAndTheAdvertMarker) {
    struct Case {
        const char* what;
        int level, subLevel;
        bool isPass;
        bool adUnlocked;
        std::vector<std::string> looks;  // 1001, 1002 (advert-marked), 1003
    } cases[] = {
        {"frontier on the advert one", 1, 1002, false, false, {"cleared", "current+ad", "locked"}},
        {"a locked advert one shows no marker", 1, 1001, false, false, {"current", "locked", "locked"}},
        {"unlocked through the advert", 1, 1002, false, true, {"cleared", "current", "locked"}},
        {"next level reached", 2, 2001, false, false, {"cleared", "cleared+ad", "cleared"}},
        {"game completed", 5, 5001, true, false, {"cleared", "cleared+ad", "cleared"}},
        {"level not reached", 0, 0, false, false, {"locked", "locked", "locked"}},
    };
    for (const Case& c : cases) {
        StandAt(c.level, c.subLevel, c.isPass);
        // StandAt clears the unlock map, so the advert unlock has to be entered after it.
        if (c.adUnlocked) player().unlockMap[1002] = 1;
        UILevelSubSelect* screen = OpenLevel(1);
        auto rows = Rows(screen);
        ASSERT_EQ(rows.size(), 3u) << c.what;
        std::vector<std::string> looks;
        for (auto& [id, cell] : rows) looks.push_back(Look(cell));
        EXPECT_EQ(looks, c.looks) << c.what;
        EXPECT_EQ(screen->textTitle->text, "L1");
        engine::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(SubLevelList, ALockedRowOnlyShakesAndSaysWhatOpensItAndTheOthersStartTheirPuzzle) {
    StandAt(1, 1002);
    auto rows = Rows(OpenLevel(1));
    // Drops what opening the list has sent, so that the checks below see just what the taps cause.
    events.clear();
    engine::Transform* lock = rows.at(1003)->transLock.get();
    // Taken before the tap: the shake has to move the lock away from this position and bring it
    // back to exactly the same value.
    const float rest = lock->localPosition.x;
    Tap(rows.at(1003));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player().currentChallenge, -1);
    EXPECT_EQ(player().resetPoint, 3);
    ASSERT_NE(lock->GetComponent<UIShake>(), nullptr);
    EXPECT_TRUE(lock->GetComponent<UIShake>()->isShaking());
    EXPECT_NE(lock->localPosition.x, rest);
    engine.RunFrames(5);
    EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(LockedTap::PUZZLE_TEXT)});
    engine.RunFrames(30);
    EXPECT_FALSE(lock->GetComponent<UIShake>()->isShaking());
    EXPECT_EQ(lock->localPosition.x, rest) << "the shake ends where the lock rests";
    // Checked again after the shake has ended, in case the locked tap led to an event a few frames
    // later.
    EXPECT_TRUE(events.empty());

    // Behind the frontier: replayed for free.
    Tap(rows.at(1001));
    // The order matters: the list is asked to close before the puzzle starts. The start event is
    // therefore the last one recorded, which the cast below relies on.
    EXPECT_EQ(events, (std::vector<std::string>{"MEvent_LevelUISubClose", "MEvent_PinboardSingleGameStart"}));
    EXPECT_EQ(static_cast<const MEvent_PinboardSingleGameStart&>(*dispatched.back()).subConfig, Sub(1001));
    EXPECT_EQ(player().currentChallenge, 1001);
    EXPECT_EQ(player().resetPoint, 3);
}

TEST_F(SubLevelList, TheFrontierRowsPlayButtonSpendsAResetChargeAndStarts) {
    StandAt(2, 2001);
    auto rows = Rows(OpenLevel(2));
    ASSERT_EQ(rows.size(), 2u);
    events.clear();
    // Tap aims at the centre of the rectangle even if the button is hidden, so this touch lands on
    // the locked row. The single start counted below shows that it began nothing.
    Tap(rows.at(2002)->btnPlay.get());  // hidden: the row is locked
    Tap(rows.at(2001)->btnPlay.get());
    // StandAt gave 3 charges, and playing the frontier puzzle costs one. The replay of a cleared
    // row in the test above costs none.
    EXPECT_EQ(player().resetPoint, 2);
    EXPECT_EQ(player().currentChallenge, 2001);
    EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), 1);
    EXPECT_EQ(static_cast<const MEvent_PinboardSingleGameStart&>(*dispatched.back()).subConfig, Sub(2001));
}

TEST_F(SubLevelList, ReturnQueuesItsOwnCloseAndOpensTheLevelList) {
    UILevelSubSelect* screen = OpenLevel(1);
    // Stands for the close request that the level list leaves behind when it gives way to this
    // one.
    UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_LevelUIClose>());
    events.clear();
    Tap(screen->btnReturn.get());
    // The waiting close is sent before the request to open the level list. This screen's own close
    // then takes its place in the queue, so it stays up for now.
    EXPECT_EQ(events, (std::vector<std::string>{"MEvent_LevelUIClose", "MEvent_LevelUIOpen"}));
    ASSERT_EQ(UIProcessor::closeEvtList.size(), 1u);
    EXPECT_EQ(UIProcessor::closeEvtList[0]->ToString(), "MEvent_LevelUISubCloseImmediately");
}

TEST_F(SubLevelList, AThumbnailDrawsTheTargetOfTheSubLevelTheRowShowsNow) {
    // 3x3 in a 104-unit widget with 30-unit margins: pins 37 apart, centred.
    WritePuzzle("p1001", 2, 2, {{1, 1, 2, 2}});
    WritePuzzle("p1003", 3, 3, {{1, 1, 3, 3}, {1, 3, 2, 1}});
    // The row is built on its own, without the scrolling list, so that the test can give it new
    // data in the order a recycled row would get it.
    auto* row =
        LevelScreenTemplates::BuildSubLevelRow(LayerManager::instance().uiContainer()->GetPopUpLayer())
            ->GetComponent<UILevelSubSelectCell>();
    engine.RunFrame();
    // The expected points below are worked out from this width, so a different one has to stop the
    // test here.
    ASSERT_EQ(row->line->rectTransform()->rect().width, 104.0f);
    // Recycled for another sub-level, whose file cannot be loaded, before the first has arrived:
    // the first pattern never shows.
    row->SetData(Sub(1001), 0);
    row->SetData(Sub(1002), 1);
    // With the loader idle, the first file has had its chance to arrive. Empty points then mean
    // that its pattern was turned away, not that it is still on the way.
    WaitForThumbnails();
    EXPECT_TRUE(row->line->points().empty());

    // This time both files exist, and the row has to end up with the pattern of the later call.
    row->SetData(Sub(1001), 0);
    row->SetData(Sub(1003), 2);
    WaitForThumbnails();
    // Two points per rope. The pins are (104 - 30) / 2 = 37 apart, so the coordinates 1, 2 and 3
    // become -37, 0 and 37. The rope from (1, 3) to (2, 1) therefore runs from (-37, 37) to (0,
    // -37).
    EXPECT_EQ(row->line->points(), (std::vector<engine::Vec2>{{-37, -37}, {37, 37}, {-37, 37}, {0, -37}}));
    EXPECT_EQ(row->line->color, engine::Color::FromHex("#ADC998"));
}

class SubLevelListOnScreen : public SubLevelList, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SubLevelListOnScreen() : SubLevelList(GetParam().width, GetParam().height) {}
};

TEST_P(SubLevelListOnScreen, RowsSpanTheScreenUpToTheirMaximumWidthCentred) {
    UILevelSubSelect* screen = OpenLevel(1);
    const float scale = dynamic_cast<engine::RectTransform*>(screen->transform())->lossyScale().x;
    const float screenWidth = static_cast<float>(engine::Screen::width());
    // The margin and the maximum width are in layout units and the measured rows in pixels, so
    // both are scaled first. The smaller result wins: narrow screens are limited by the margins,
    // wide ones by the column width.
    const float expected = std::min(screenWidth - 2 * LevelScreenTemplates::ROW_MARGIN * scale,
                                    UIKit::COLUMN_WIDTH * scale);
    const auto rows = Rows(screen);
    ASSERT_FALSE(rows.empty());
    for (auto [id, row] : rows) {
        const engine::Rect r = dynamic_cast<engine::RectTransform*>(row->transform())->worldRect();
        EXPECT_NEAR(r.width, expected, 1.0f) << id;
        EXPECT_NEAR(r.center().x, screenWidth / 2, 1.0f) << id;
    }
}

TEST_P(SubLevelListOnScreen, ADragAnywhereAcrossTheListScrollsItTheMarginsBesideTheRowsToo) {
    UILevelSubSelect* screen = OpenLevel(1);
    engine::LoopVerticalScrollRect* list = screen->scrollRect.get();
    const engine::Rect rows = dynamic_cast<engine::RectTransform*>(Rows(screen).begin()->second->transform())->worldRect();
    const int width = engine::Screen::width();
    // The rectangle is measured from the bottom and pointer positions from the top, so y is
    // flipped to press level with the first row.
    const int y = engine::Screen::height() - static_cast<int>(rows.center().y);
    // The places beside the rows are the middles of the two margins. For a row from 400 to 880 on
    // a screen 1280 wide they are 200 and 1080.
    const std::pair<const char*, int> places[] = {
        {"left edge", 2}, {"left of the rows", static_cast<int>(rows.x) / 2},
        {"on a row", width / 2}, {"right edge", width - 3},
        {"right of the rows", (static_cast<int>(rows.x + rows.width) + width) / 2}};
    for (auto [where, x] : places) {
        // The earlier drags have moved the content, so each place is compared with where the list
        // stands now.
        const float rest = list->content->anchoredPosition().y;
        PressAndDragUp(x, y, 120);
        EXPECT_TRUE(list->isDragging()) << where << " at x " << x;
        EXPECT_GT(list->content->anchoredPosition().y, rest + 20.0f) << where << " at x " << x;
        // The drag ended 120 pixels higher than it began; letting go there ends it before the next
        // place is tried.
        ReleaseAt(x, y - 120);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SubLevelListOnScreen,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 960}, ScreenSize{1536, 2048},
                                           ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         ScreenSize::Name);

}  // namespace
