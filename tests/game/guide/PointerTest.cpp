#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VertexHelper.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/GuideHighlightMask.h"
#include "game/level/UIGuideMask.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/UIKit.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "tests/support/DrawnClips.h"
#include "tests/support/FrameRunner.h"
#include "tests/support/GuideFixture.h"
#include "tests/support/SceneRoots.h"

class GuidePointerTest : public GuideTest {
protected:
    // The level list on the pop-up layer, as its panel opens it.
    UILevelSelect* OpenLevelList() {
        auto* list = OpenOnPopUpLayer(LevelScreenTemplates::LEVEL_SELECT_PATH)->GetComponent<UILevelSelect>();
        list->InitData();
        engine.RunFrame();
        return list;
    }
    // The first run's level list, opened and announced, with the guide's pointer once it came.
    struct FirstRun {
        UILevelSelect* list;
        UIGuideMask* pointer;  // nullptr when none came
    };
    // The arrow and the finger stand at their offset (in canvas units) from the cell.
    void ExpectPointingAt(const UIGuideMask* pointer, const engine::Component* cell) const {
        const float scale = canvas->scaleFactor();
        const engine::Vec3 at =
            cell->transform()->position() + engine::Vec3{GuideForceHintStep::ARROW_OFFSET_X * scale,
                                                         GuideForceHintStep::ARROW_OFFSET_Y * scale, 0.0f};
        for (const auto& part : {pointer->objArrow, pointer->objFinger}) {
            EXPECT_NEAR(part->transform()->position().x, at.x, 0.01f);
            EXPECT_NEAR(part->transform()->position().y, at.y, 0.01f);
        }
    }
    FirstRun OpenFirstRunList() {
        EnterGame(1001);
        UILevelSelect* list = OpenLevelList();
        Dispatch<MEvent_LevelUIOpened>();
        return {list, WaitForPointer()};
    }
    // The pointer on the pop-up layer once loaded, or nullptr after half a second.
    UIGuideMask* WaitForPointer() {
        FrameRunner::RunUntil(engine, [] { return Pointer() != nullptr; }, 0.5f);
        return Pointer();
    }
    static UIGuideMask* Pointer() {
        int found = 0;
        UIGuideMask* last = nullptr;
        for (const auto& ref : LayerManager::instance().uiContainer()->popUpList())
            if (engine::GameObject* go = ref.get(); go && !go->isDestroyPending())
                if (auto* mask = go->GetComponent<UIGuideMask>()) {
                    ++found;
                    last = mask;
                }
        EXPECT_LE(found, 1) << "one pointer at most";
        return last;
    }
};

TEST_F(GuidePointerTest, OnTheFirstRunTheLevelListPointsAtTheFirstLevelAndStaysUsable) {
    const auto [list, pointer] = OpenFirstRunList();
    ASSERT_NE(pointer, nullptr);
    UILevelSelectCell* cell = list->GetFirstCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(pointer->target(), cell->transform());
    EXPECT_FALSE(pointer->mask->gameObject()->activeSelf()) << "no darkening, only the arrow and the finger";

    engine.RunFrame();
    ExpectPointingAt(pointer, cell);

    // The first level takes the tap through the pointer; its list closing takes the pointer away.
    const engine::Rect r = dynamic_cast<engine::RectTransform*>(cell->transform())->worldRect();
    TapAt(r.center());
    EXPECT_EQ(Count("MEvent_LevelUISubOpen"), 1);
    Dispatch<MEvent_LevelUIClose>();
    engine.RunFrame();
    EXPECT_EQ(Pointer(), nullptr);
}

// Whether a convex quad (corners in order) and an upright rectangle overlap: they do unless some
// axis, the rectangle's or a normal of the quad's sides, separates them.
bool Overlap(const engine::Vec3 (&quad)[4], const engine::Rect& rect) {
    const engine::Vec2 box[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    std::vector<engine::Vec2> axes = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 side = quad[i + 1].xy() - quad[i].xy();
        axes.push_back({-side.y, side.x});
    }
    for (const engine::Vec2 axis : axes) {
        float q0 = 1e9f, q1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
        for (const engine::Vec3& p : quad) {
            const float d = p.x * axis.x + p.y * axis.y;
            q0 = std::min(q0, d), q1 = std::max(q1, d);
        }
        for (const engine::Vec2 p : box) {
            const float d = p.x * axis.x + p.y * axis.y;
            b0 = std::min(b0, d), b1 = std::max(b1, d);
        }
        if (q1 <= b0 || b1 <= q0) return false;
    }
    return true;
}

TEST_F(GuidePointerTest, TheFingerTapsTheCellsRimClearOfItsName) {
    const auto [list, pointer] = OpenFirstRunList();
    ASSERT_NE(pointer, nullptr);
    engine.RunFrame();
    const UILevelSelectCell* cell = list->GetFirstCell();
    const engine::Rect plate = dynamic_cast<engine::RectTransform*>(cell->transform())->worldRect();
    const engine::Rect name = cell->textLv->rectTransform()->worldRect();
    const engine::GameObject* finger = pointer->objFinger.get();
    ASSERT_NE(finger, nullptr);
    // Through the whole tap loop.
    for (int frame = 0; frame < 72; frame += 6) {
        const engine::RectTransform* hand = nullptr;
        for (engine::Image* image : finger->GetComponentsInChildren<engine::Image>())
            if (image->gameObject()->name == "image") hand = image->rectTransform();
        ASSERT_NE(hand, nullptr);
        engine::Vec3 corners[4];
        hand->GetWorldCorners(corners);
        EXPECT_FALSE(Overlap(corners, name)) << "the finger covers the cell's name, frame " << frame;
        // The fingertip (the picture's pivot) is on the cell's round plate.
        const engine::Vec2 tip = hand->position().xy();
        EXPECT_LT((tip - plate.center()).Magnitude(), plate.width / 2) << "frame " << frame;
        engine.RunFrames(6);
    }
}

TEST_F(GuidePointerTest, ThePointerFollowsItsCellAndPassesUnderTheListsTopBar) {
    const auto [list, pointer] = OpenFirstRunList();
    ASSERT_NE(pointer, nullptr);
    UILevelSelectCell* cell = list->GetFirstCell();
    auto* bar = dynamic_cast<engine::RectTransform*>(list->transform()->Find("header"));
    ASSERT_NE(bar, nullptr);
    const float scale = canvas->scaleFactor();
    auto* content = list->transScroll.get();

    // Dragged up so the cell's centre is level with the bar's lower edge.
    const float cellY = dynamic_cast<engine::RectTransform*>(cell->transform())->worldRect().center().y;
    const float rise = bar->worldRect().y - cellY;
    list->transScroll->GetComponentInParent<engine::ScrollRect>()->movementType =
        engine::ScrollRect::MovementType::Unrestricted;
    content->SetAnchoredPosition(content->anchoredPosition() + engine::Vec2{0.0f, rise / scale});
    engine.RunFrame();
    ExpectPointingAt(pointer, cell);

    // The arrow's and the finger's pictures are drawn clipped to the list below the bar.
    engine::DrawList dl;
    engine::UISystem::BuildUI(dl, engine::Screen::width(), engine::Screen::height());
    // A command is a picture's when its vertices span the picture's rectangle.
    std::vector<engine::Rect> pictures;
    for (const auto& part : {pointer->objArrow, pointer->objFinger})
        for (engine::Image* image : part->GetComponentsInChildren<engine::Image>())
            pictures.push_back(image->rectTransform()->worldRect());
    const int barBottom = engine::Screen::height() - static_cast<int>(bar->worldRect().y);
    const auto clips = DrawnClips(dl, pictures);
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip) << "drawn without a clip";
        EXPECT_GE(clip->y, barBottom - 1) << "drawn over the top bar";
    }
    EXPECT_FALSE(clips.empty());
}

TEST_F(GuidePointerTest, ThePointerComesOnceForTheFirstPuzzleAndGoesWithItsListOrItsStep) {
    EnterGame(1001);
    OpenLevelList();
    // The list announcing itself again, while the pointer loads or once it is up, still gives one.
    Dispatch<MEvent_LevelUIOpened>();
    Dispatch<MEvent_LevelUIOpened>();
    ASSERT_NE(WaitForPointer(), nullptr);
    Dispatch<MEvent_LevelUIOpened>();
    engine.RunFrames(30);
    ASSERT_NE(Pointer(), nullptr);

    // The frontier moving on removes it with the step.
    MoveFrontier(1002);
    engine.RunFrame();
    EXPECT_EQ(Pointer(), nullptr);
    // From the second puzzle on, there is none.
    Dispatch<MEvent_LevelUIOpened>();
    engine.RunFrames(30);
    EXPECT_EQ(Pointer(), nullptr);
}

TEST_F(GuidePointerTest, AListClosedBeforeThePointerArrivesLeavesNoPointer) {
    EnterGame(1001);
    OpenLevelList();
    Dispatch<MEvent_LevelUIOpened>();
    Dispatch<MEvent_LevelUIClose>();
    engine.RunFrames(30);
    EXPECT_EQ(Pointer(), nullptr);
    EXPECT_TRUE(CommonUI::loadingIds().empty()) << "its loading mask is closed";
}

// The highlight mask over two buttons side by side: the target, and a neighbour right next to it
// that lies inside the hole's margins.
class HighlightMaskTest : public GuideTest {
protected:
    class Probe : public GuideHighlightMask {
    public:
        engine::Mesh Mesh() {
            engine::Mesh mesh;
            engine::VertexHelper vh(mesh);
            OnPopulateMesh(vh);
            return mesh;
        }
    };

    HighlightMaskTest() {
        engine::Transform* layer = LayerManager::instance().uiContainer()->popUpLayer.get();
        target = MakeButton("target", layer, {-100.0f, 0.0f}, targetClicks);
        MakeButton("neighbour", layer, {60.0f, 0.0f}, neighbourClicks);
        mask = UIKit::Stretched("mask", layer)->gameObject()->AddComponent<Probe>();
        mask->offsetLeft = mask->offsetRight = mask->offsetUp = mask->offsetDown = MARGIN;
        mask->SetTarget(target);
        engine.RunFrame();
    }

    static constexpr float MARGIN = 20.0f;

    engine::RectTransform* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 at,
                                      int& clicks) {
        engine::RectTransform* rt =
            UIKit::Centered(name, parent, at, {name == "target" ? 200.0f : 120.0f, 100.0f});
        UIKit::AddImage(rt, "", engine::Color::white(), true);
        rt->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return rt;
    }

    engine::RectTransform* target = nullptr;
    Probe* mask = nullptr;
    int targetClicks = 0;
    int neighbourClicks = 0;
};

TEST_F(HighlightMaskTest, OnlyTheTargetTakesTouchesAndTheHoleFramesItWithTheMargins) {
    // In the mask's space the target spans x -200..0, y -50..50.
    EXPECT_EQ(mask->targetMin(), (engine::Vec3{-200.0f, -50.0f, 0.0f}));
    EXPECT_EQ(mask->targetMax(), (engine::Vec3{0.0f, 50.0f, 0.0f}));
    const engine::Mesh mesh = mask->Mesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.triangles.size(), 24u);
    EXPECT_EQ(mesh.vertices[4].xy(), (engine::Vec2{-220.0f, 70.0f}));
    EXPECT_EQ(mesh.vertices[6].xy(), (engine::Vec2{20.0f, -70.0f}));

    const engine::Rect r = target->worldRect();
    TapAt(r.center());
    EXPECT_EQ(targetClicks, 1);
    // One pixel right of the target, well inside the margin, is the mask's.
    TapAt({r.xMax() + 1.0f, r.center().y});
    EXPECT_EQ(neighbourClicks, 0);
}

TEST_F(HighlightMaskTest, TheHoleFollowsAMovedTargetInTheSameFrame) {
    target->SetAnchoredPosition({-100.0f, 300.0f});
    engine.RunFrame();
    EXPECT_EQ(mask->targetMin(), (engine::Vec3{-200.0f, 250.0f, 0.0f}));
    EXPECT_EQ(mask->Mesh().vertices[4].xy(), (engine::Vec2{-220.0f, 370.0f}));
    TapAt(target->worldRect().center());
    EXPECT_EQ(targetClicks, 1);
}

TEST_F(HighlightMaskTest, WithoutATargetTheMaskCoversItsRectangleAndCatchesEverything) {
    mask->SetTarget(nullptr);
    EXPECT_EQ(mask->targetMin(), engine::Vec3{});
    EXPECT_EQ(mask->Mesh().vertices.size(), 4u);
    TapAt(target->worldRect().center());
    EXPECT_EQ(targetClicks, 0);
}
