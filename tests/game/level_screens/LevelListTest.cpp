/*
 * Checks the level list: which cells are open, locked or marked as current, how a newly opened
 * level is shown, and how the list scrolls, clips and reacts to taps. The list reads the player's
 * progress and LevelUnlock::unlockCfg when InitData fills it, so the tests set both before opening
 * it. Results are then read from the cells, from the draw list, or from the events the base
 * fixture recorded. The parameterized tests at the end repeat the scrolling checks on several
 * screen sizes, portrait and landscape.
 */
#include <set>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/LockedTap.h"
#include "game/level/UICredits.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/save/PlayerData.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIProcessor.h"
#include "game/ui/UIShake.h"
#include "tests/support/DrawnClips.h"
#include "tests/support/ScreensFixture.h"

namespace {

class LevelList : public ScreensFixture {
protected:
    using ScreensFixture::ScreensFixture;
    // The screen is put on the pop-up layer first and filled afterwards; the frame then lets the
    // layout settle before anything is measured or tapped. Progress set after this call needs
    // another InitData to show.
    UILevelSelect* OpenList() {
        auto* screen = Open<UILevelSelect>(LevelScreenTemplates::LEVEL_SELECT_PATH);
        screen->InitData();
        engine.RunFrame();
        return screen;
    }
    // Counts the direct children with the marker's name instead of looking for one, so that a
    // marker added twice is noticed.
    static int Markers(const UILevelSelectCell* cell) {
        int n = 0;
        for (int i = 0; i < cell->transform()->childCount(); ++i)
            if (cell->transform()->GetChild(i)->gameObject()->name == "imageCurrent") ++n;
        return n;
    }
};

// The count in the text is of levels cleared, so standing at level 3 gives 2/5. Once the last
// level is passed it is 5/5, every cell is open and no cell is current.
TEST_F(LevelList, CellsFollowTheFrontier) {
    struct Case {
        int level;
        bool isPass;
        const char* count;
        int unlockedUpTo;
        int current;  // 0: none
    } cases[] = {
        {3, false, "收集宝物\n2/5", 3, 3},
        {1, false, "收集宝物\n0/5", 1, 1},
        {5, true, "收集宝物\n5/5", 5, 0},
    };
    for (const Case& c : cases) {
        // The first sub-level of a level has the id level * 1000 + 1, such as 3001 for level 3.
        StandAt(c.level, c.level * 1000 + 1, c.isPass);
        UILevelSelect* screen = OpenList();
        EXPECT_EQ(screen->textProgress->text, c.count);
        // Level ids start at 1 and cell positions at 0, hence the id - 1 here and in the other
        // tests.
        for (int id = 1; id <= 5; ++id) {
            const UILevelSelectCell* cell = screen->CellAt(id - 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->cfg(), Level(id));
            EXPECT_EQ(cell->index(), id - 1);
            EXPECT_EQ(cell->transPlay->gameObject()->activeSelf(), id <= c.unlockedUpTo)
                << c.level << " " << id;
            EXPECT_EQ(cell->transLock->gameObject()->activeSelf(), id > c.unlockedUpTo)
                << c.level << " " << id;
            EXPECT_EQ(Markers(cell), id == c.current ? 1 : 0) << c.level << " " << id;
        }
        // Opening it again (progress changed, or back from a puzzle) adds no second marker.
        screen->InitData();
        // With the game completed there is no current cell, and current - 1 would ask for position
        // -1.
        if (c.current) {
            EXPECT_EQ(Markers(screen->CellAt(c.current - 1)), 1);
        }
        // Removed at once, so that the next case doesn't open its list on top of this one.
        engine::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(LevelList, CellsAreMatchedByTheDigitsOfTheirNames) {
    StandAt(1, 1001);
    auto* screen = Open<UILevelSelect>(LevelScreenTemplates::LEVEL_SELECT_PATH);
    engine::Transform* root = screen->objCellRoot->transform();
    // The renaming and the extra cells come before InitData, because that call does the matching.
    // "level-0-2" must still be taken as level 2.
    root->Find("cell2")->gameObject()->name = "level-0-2";
    auto extra = [root](const char* name) {
        auto* go = engine::GameObject::Create(name, root->gameObject());
        return go->AddComponent<UILevelSelectCell>();
    };
    UILevelSelectCell* seven = extra("cell7");
    UILevelSelectCell* noDigits = extra("decoration");
    screen->InitData();
    EXPECT_EQ(screen->CellAt(1)->gameObject()->name, "level-0-2");
    EXPECT_EQ(screen->CellAt(1)->cfg(), Level(2));
    // There is no level 7 among the five configured, so this cell stays without a config, like the
    // one with no digits in its name. Neither can be reached through CellAt, which gives null past
    // the fifth level.
    EXPECT_EQ(seven->cfg(), nullptr);
    EXPECT_EQ(noDigits->cfg(), nullptr);
    EXPECT_EQ(screen->CellAt(5), nullptr);
}

TEST_F(LevelList, ALevelJustOpenedIsBroughtIntoViewAndPlaysItsUnlockOnce) {
    // The clip has to be in place before the list opens, since the cell starts playing it while
    // the list is being filled.
    assets.Write(
        "UI/anim/cell_anim_unlock.anim.json",
        R"({"length": 0.5, "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 0.5], [0.5, 1]]}]})");
    StandAt(3, 3001);
    // The config names a sub-level. Its level, 3, decides which cell plays the unlock, the one at
    // position 2.
    LevelUnlock::unlockCfg = Sub(3001);
    UILevelSelect* screen = OpenList();
    UILevelSelectCell* cell = screen->CellAt(2);
    auto* anim = cell->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying(std::string(UILevelSelectCell::UNLOCK_ANIM_NAME)));
    ASSERT_NE(cell->unlockEffect(), nullptr);
    EXPECT_TRUE(cell->unlockEffect()->activeSelf());
    // Filling the list uses the pending unlock up. This is what keeps the animation from playing
    // again at the next opening.
    EXPECT_EQ(LevelUnlock::unlockCfg, nullptr);
    for (int id : {1, 2, 4, 5}) EXPECT_EQ(screen->CellAt(id - 1)->unlockEffect(), nullptr) << id;

    // 190 frames are enough for the effect to switch itself off. Its object stays on the cell,
    // inactive.
    engine.RunFrames(60 * 3 + 10);
    EXPECT_FALSE(cell->unlockEffect()->activeSelf());
    engine::DestroyImmediate(screen->gameObject());
    EXPECT_EQ(OpenList()->CellAt(2)->unlockEffect(), nullptr);
}

TEST_F(LevelList, ACellScrolledUnderTheTopBarIsCutAtTheBarsLowerEdge) {
    StandAt(2, 2001);
    UILevelSelect* screen = OpenList();
    const engine::Rect bar =
        dynamic_cast<engine::RectTransform*>(screen->transform()->Find("header"))->worldRect();
    UILevelSelectCell* cell = screen->GetFirstCell();
    auto* cellRt = dynamic_cast<engine::RectTransform*>(cell->transform());
    // Dragged up so the cell's centre is level with the bar's upper edge: it reaches under the
    // bar and into the gap above it.
    engine::RectTransform* content = screen->transScroll.get();
    // Without this the scroll rect would pull the content back into its range, and the cell would
    // not stay under the bar.
    content->GetComponentInParent<engine::ScrollRect>()->movementType = engine::ScrollRect::MovementType::Unrestricted;
    // World rectangles have y pointing up, so a positive rise moves the content up by that many
    // pixels.
    const float rise = bar.yMax() - cellRt->worldRect().center().y;
    // Pixels are divided by the canvas scale to get layout units: at a scale of 2, a rise of 100
    // pixels is 50 units.
    content->SetAnchoredPosition(content->anchoredPosition() + engine::Vec2{0.0f, rise / content->lossyScale().y});
    engine.RunFrame();
    // Confirms the setup. If the cell were elsewhere, the clip checks below would say nothing
    // about the bar.
    ASSERT_NEAR(cellRt->worldRect().center().y, bar.yMax(), 1.0f);

    // Every picture of the cell is drawn under a clip that starts at the bar's lower edge.
    std::vector<engine::Rect> pictures;
    for (engine::Image* image : cell->GetComponentsInChildren<engine::Image>())
        pictures.push_back(image->rectTransform()->worldRect());
    engine::DrawList dl;
    engine::UISystem::BuildUI(dl, engine::Screen::width(), engine::Screen::height());
    // Clips are measured from the top of the screen and rectangles from the bottom. With a height
    // of 960 and the bar's lower edge at 860, the clip has to start at 100.
    const float barBottom = static_cast<float>(engine::Screen::height()) - bar.y;
    const auto clips = DrawnClips(dl, pictures);
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip) << "drawn without a clip";
        EXPECT_NEAR(clip->y, barBottom, 1.0f) << "drawn over or beside the top bar";
    }
    // With no clips found, the loop above would pass without having checked anything.
    EXPECT_FALSE(clips.empty());

    // Nor does it take touches there: a tap on it in the gap above the bar opens nothing.
    TapAt({cellRt->worldRect().center().x, static_cast<float>(engine::Screen::height()) - 3.0f});
    EXPECT_EQ(Count("MEvent_LevelUISubOpen"), 0);
}

TEST_F(LevelList, ButtonsOpenTheLevelSwitchTheSoundAndShowTheCredits) {
    StandAt(2, 2001);
    // Both volumes start at full, so the first tap on the sound button has to mute them and the
    // second has to restore them.
    player().SetBgmVolumn(1.0f);
    player().SetSfxVolumn(1.0f);
    UILevelSelect* screen = OpenList();
    EXPECT_FALSE(screen->btnCheat->gameObject()->activeSelf());

    // A locked level opens too: its sub-levels all show as locked. It shakes and says what opens it.
    screen->ScrollToCell(screen->CellAt(3));
    engine.RunFrames(30);  // the list settles back into its range
    Tap(screen->CellAt(3));
    // Asserted, not just expected, because the search further down dereferences the event it
    // finds.
    ASSERT_EQ(Count("MEvent_LevelUISubOpen"), 1);
    ASSERT_NE(screen->CellAt(3)->GetComponent<UIShake>(), nullptr);
    EXPECT_TRUE(screen->CellAt(3)->GetComponent<UIShake>()->isShaking());
    engine.RunFrames(3);
    EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(LockedTap::LEVEL_TEXT)});
    // The recorded names don't carry an event's fields, so the event object itself is looked up.
    // The match by name is what makes the cast below valid.
    auto open = std::find_if(dispatched.begin(), dispatched.end(),
                             [](const auto& e) { return e->ToString() == "MEvent_LevelUISubOpen"; });
    EXPECT_EQ(static_cast<const MEvent_LevelUISubOpen&>(**open).level, Level(4));
    // The list itself goes only once the sub-level list has loaded.
    ASSERT_EQ(UIProcessor::closeEvtList.size(), 1u);
    EXPECT_EQ(UIProcessor::closeEvtList[0]->ToString(), "MEvent_LevelUIClose");
    // The close event is waiting in the queue and has not been dispatched yet.
    EXPECT_EQ(Count("MEvent_LevelUIClose"), 0);

    Tap(screen->btnVolumn.get());
    EXPECT_EQ(player().bgmVolumn(), 0.0f);
    EXPECT_EQ(player().sfxVolumn(), 0.0f);
    Tap(screen->btnVolumn.get());
    EXPECT_EQ(player().bgmVolumn(), 1.0f);
    EXPECT_EQ(player().sfxVolumn(), 1.0f);

    Tap(screen->btnCredits.get());
    engine.RunFrames(5);
    const auto& popUps = LayerManager::instance().uiContainer()->popUpList();
    // The level list is itself on the pop-up layer, so the credits are the second entry and
    // closing them leaves one.
    ASSERT_EQ(popUps.size(), 2u);
    UICredits* credits = popUps.back()->GetComponent<UICredits>();
    ASSERT_NE(credits, nullptr);
    engine.RunFrames(20);  // its pop-in
    Tap(credits->btnClose.get());
    EXPECT_EQ(LayerManager::instance().uiContainer()->popUpList().size(), 1u);
}

class LevelListOnScreen : public LevelList, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here to size the screen.
    LevelListOnScreen() : LevelList(GetParam().width, GetParam().height) {}

    // The cell stands wholly on the screen below the top bar; where the list's range allows,
    // its centre is in the middle of that space.
    void ExpectInView(const UILevelSelect* screen, int level, bool centred) {
        const engine::Rect bar =
            dynamic_cast<engine::RectTransform*>(screen->transform()->Find("header"))->worldRect();
        const engine::Rect cell =
            dynamic_cast<engine::RectTransform*>(screen->CellAt(level - 1)->transform())->worldRect();
        // The bar's y is its lower edge, as rectangles are measured from the bottom of the screen.
        // The free space runs from 0 up to bar.y.
        EXPECT_LE(cell.yMax(), bar.y) << "level " << level << " reaches under the top bar";
        EXPECT_GE(cell.y, 0.0f) << "level " << level << " reaches below the screen";
        if (centred) {
            // The middle of the space below the bar: with its lower edge at 860 the centre belongs
            // at 430.
            EXPECT_NEAR(cell.center().y, bar.y / 2, 1.0f) << "level " << level;
        }
    }
};

TEST_P(LevelListOnScreen, OpensWithTheCurrentOrJustOpenedLevelInView) {
    // The clip has no curves, so it leaves the cell's scale alone and the rectangle measured is
    // the one from the layout.
    assets.Write("UI/anim/cell_anim_unlock.anim.json", R"({"length": 0.5, "curves": []})");
    for (int level = 1; level <= 5; ++level) {
        for (bool unlocked : {false, true}) {
            StandAt(level, level * 1000 + 1);
            LevelUnlock::unlockCfg = unlocked ? Sub(level * 1000 + 1) : nullptr;
            // As the level processor does: filled first, then put on the canvas.
            auto prefab = engine::Resources::Load<engine::Prefab>(LevelScreenTemplates::LEVEL_SELECT_PATH);
            engine::GameObject* go = prefab->Instantiate();
            auto* screen = go->GetComponent<UILevelSelect>();
            // Here the list is filled while it is not yet on a canvas, the reverse of OpenList, so
            // the position chosen has to hold after the canvas has given the list its size.
            screen->InitData();
            LayerManager::instance().uiContainer()->AddPopUp(go);
            engine.RunFrame();
            // The list is 5 cells long: the middle one can always be centred.
            ExpectInView(screen, level, level == 3);
            engine.RunFrames(12);  // nothing springs back
            ExpectInView(screen, level, level == 3);
            engine::DestroyImmediate(go);
        }
    }
}

TEST_P(LevelListOnScreen, ADragAnywhereBelowTheTopBarScrollsTheListTheMarginsToo) {
    StandAt(1, 1001);
    UILevelSelect* screen = OpenList();
    engine.RunFrames(2);
    auto* scroll = screen->transScroll->parent()->gameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Pointer positions count from the top, so two thirds of the height is in the lower part of
    // the screen: on 960 the press is at 640 and the drag ends 160 higher, at 480.
    const int width = engine::Screen::width(), y = engine::Screen::height() * 2 / 3;
    for (int x : {2, width / 8, width / 2, width - 3}) {
        // Read again for each place, because the drags before have already moved the list.
        const float rest = screen->transScroll->anchoredPosition().y;
        PressAndDragUp(x, y, engine::Screen::height() / 6);
        // The pointer is still held here; the release comes at the end of the round, at the point
        // where the drag stopped.
        EXPECT_TRUE(scroll->isDragging()) << "at x " << x;
        EXPECT_GT(screen->transScroll->anchoredPosition().y, rest + 10.0f) << "at x " << x;
        ReleaseAt(x, y - engine::Screen::height() / 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelListOnScreen,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 960}, ScreenSize{1080, 1920},
                                           ScreenSize{1440, 2560}, ScreenSize{720, 1600}, ScreenSize{1280, 720},
                                           ScreenSize{1920, 1080}),
                         ScreenSize::Name);

}  // namespace
