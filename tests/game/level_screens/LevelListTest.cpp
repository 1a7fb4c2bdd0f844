#include <set>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "game/level/UICredits.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "tests/game/level_screens/ScreensFixture.h"

namespace {

class LevelList : public ScreensFixture {
protected:
    UILevelSelect* OpenList() {
        auto* screen = Open<UILevelSelect>(LevelScreenTemplates::LEVEL_SELECT_PATH);
        screen->InitData();
        engine.RunFrame();
        return screen;
    }
    static int Markers(const UILevelSelectCell* cell) {
        int n = 0;
        for (int i = 0; i < cell->transform()->childCount(); ++i)
            if (cell->transform()->GetChild(i)->gameObject()->name == "imageCurrent") ++n;
        return n;
    }
};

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
        StandAt(c.level, c.level * 1000 + 1, c.isPass);
        UILevelSelect* screen = OpenList();
        EXPECT_EQ(screen->textProgress->text, c.count);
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
        if (c.current) {
            EXPECT_EQ(Markers(screen->CellAt(c.current - 1)), 1);
        }
        engine::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(LevelList, CellsAreMatchedByTheDigitsOfTheirNames) {
    StandAt(1, 1001);
    auto* screen = Open<UILevelSelect>(LevelScreenTemplates::LEVEL_SELECT_PATH);
    engine::Transform* root = screen->objCellRoot->transform();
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
    EXPECT_EQ(seven->cfg(), nullptr);
    EXPECT_EQ(noDigits->cfg(), nullptr);
    EXPECT_EQ(screen->CellAt(5), nullptr);
}

TEST_F(LevelList, ALevelJustOpenedIsBroughtIntoViewAndPlaysItsUnlockOnce) {
    assets.Write(
        "UI/anim/cell_anim_unlock.anim.json",
        R"({"length": 0.5, "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 0.5], [0.5, 1]]}]})");
    StandAt(3, 3001);
    LevelUnlock::unlockCfg = Sub(3001);
    UILevelSelect* screen = OpenList();
    UILevelSelectCell* cell = screen->CellAt(2);
    auto* anim = cell->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying(std::string(UILevelSelectCell::UNLOCK_ANIM_NAME)));
    ASSERT_NE(cell->unlockEffect(), nullptr);
    EXPECT_TRUE(cell->unlockEffect()->activeSelf());
    EXPECT_EQ(LevelUnlock::unlockCfg, nullptr);
    // The cell sits in the middle of the list's view.
    const engine::Rect view =
        dynamic_cast<engine::RectTransform*>(screen->transScroll->parent())->worldRect();
    const engine::Vec2 at = cell->transform()->position().xy();
    EXPECT_NEAR(at.y, view.y + view.height / 2, 1.0f);
    for (int id : {1, 2, 4, 5}) EXPECT_EQ(screen->CellAt(id - 1)->unlockEffect(), nullptr) << id;

    engine.RunFrames(60 * 3 + 10);
    EXPECT_FALSE(cell->unlockEffect()->activeSelf());
    engine::DestroyImmediate(screen->gameObject());
    EXPECT_EQ(OpenList()->CellAt(2)->unlockEffect(), nullptr);
}

TEST_F(LevelList, ButtonsOpenTheLevelSwitchTheSoundAndShowTheCredits) {
    StandAt(2, 2001);
    player().SetBgmVolumn(1.0f);
    player().SetSfxVolumn(1.0f);
    UILevelSelect* screen = OpenList();
    EXPECT_FALSE(screen->btnCheat->gameObject()->activeSelf());

    // A locked level opens too: its sub-levels all show as locked.
    screen->ScrollToCell(screen->CellAt(3));
    engine.RunFrames(30);  // the list settles back into its range
    Tap(screen->CellAt(3));
    ASSERT_EQ(Count("MEvent_LevelUISubOpen"), 1);
    auto open = std::find_if(dispatched.begin(), dispatched.end(),
                             [](const auto& e) { return e->ToString() == "MEvent_LevelUISubOpen"; });
    EXPECT_EQ(static_cast<const MEvent_LevelUISubOpen&>(**open).level, Level(4));
    // The list itself goes only once the sub-level list has loaded.
    ASSERT_EQ(UIProcessor::closeEvtList.size(), 1u);
    EXPECT_EQ(UIProcessor::closeEvtList[0]->ToString(), "MEvent_LevelUIClose");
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
    ASSERT_EQ(popUps.size(), 2u);
    UICredits* credits = popUps.back()->GetComponent<UICredits>();
    ASSERT_NE(credits, nullptr);
    engine.RunFrames(20);  // its pop-in
    Tap(credits->btnClose.get());
    EXPECT_EQ(LayerManager::instance().uiContainer()->popUpList().size(), 1u);
}

}  // namespace
