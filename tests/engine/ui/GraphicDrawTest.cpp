/*
 * Compares the triangles of UI elements that have been drawn before with those of newly made ones
 * in the same state. Each test applies a table of changes in turn, draws the old element, hides
 * it, draws a fresh copy under the same parent, then removes the copy and shows the old one again.
 * Changes add up, so the order of a table matters and each copy must take over whatever earlier
 * rows altered. Canvases use constant pixel size, so screen size does not scale the contents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/engine/DrawnTriangles.h"

using namespace engine;

namespace {

// Layout has to come before BuildUI, which draws from the rectangles as laid out for that same
// screen size.
DrawnTriangles DrawUI(int height = 960) {
    DrawList list;
    UISystem::Layout(540, height);
    UISystem::BuildUI(list, 540, height);
    return TrianglesOf(list);
}

// Gives each panel the same size and offset, so two panels under one parent differ only by what a
// test changes later.
Graphic* AddPanel(Transform* parent) {
    RectTransform* rt = RectTransform::Create("panel", parent);
    rt->sizeDelta = {120, 80};
    rt->SetAnchoredPosition({10, 20});
    return rt->gameObject()->AddComponent<Graphic>();
}

}  // namespace

// A graphic that has not changed is drawn from its last screen triangles; whatever moves or
// tints it must give exactly the triangles a freshly made graphic gets, and a list built
// before the change keeps what it had.
TEST(GraphicDraw, RedrawingMatchesAFreshGraphicAfterEveryChange) {
    HeadlessEngine engine;
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // The chain canvas, outer, holder, panel lets a change be made one or two levels above the
    // panel; other is a second branch with its own offset for the reparenting case.
    RectTransform* outer = RectTransform::Create("outer", canvas->transform());
    RectTransform* holder = RectTransform::Create("holder", outer);
    RectTransform* other = RectTransform::Create("other", canvas->transform());
    other->SetAnchoredPosition({-50, 30});
    Graphic* panel = AddPanel(holder);
    panel->color = Color(0.2f, 0.4f, 0.6f, 1.0f);

    struct Change {
        const char* name;
        std::function<void()> apply;
        // Rows that leave this out draw at 960; the last row draws at 800.
        int height = 960;
    };
    // Turning holder comes before the reparenting, since once the panel hangs under other, holder
    // and outer no longer move it. Tint and colour are separate rows because both affect the drawn
    // colour.
    const Change changes[] = {
        {"parent moved", [&] { holder->SetAnchoredPosition({40, -25}); }},
        {"grandparent scaled", [&] { outer->localScale = {1.5f, 1.5f, 1.0f}; }},
        {"ancestor turned", [&] { holder->localEulerAngles.z = 30.0f; }},
        {"reparented", [&] { panel->transform()->SetParent(other, false); }},
        {"tinted", [&] { panel->CrossFadeColor(Color(1.0f, 0.5f, 0.5f, 1.0f), 0.0f); }},
        {"new colour", [&] { panel->color = Color(0.9f, 0.1f, 0.1f, 0.5f); }},
        {"resized", [&] { RectTransform::Cast(panel->transform())->sizeDelta = {60, 60}; }},
        {"other screen height", [] {}, 800},
    };
    DrawList before;
    UISystem::Layout(540, 960);
    UISystem::BuildUI(before, 540, 960);
    DrawnTriangles last = TrianglesOf(before);
    ASSERT_FALSE(last.indices.empty());
    // The second draw, with nothing changed in between, must repeat the first.
    EXPECT_EQ(DrawUI(), last) << "unchanged";
    for (const Change& change : changes) {
        change.apply();
        const DrawnTriangles drawn = DrawUI(change.height);
        // The new draw has already happened here, so this fails if it wrote over triangles the
        // older list still refers to.
        EXPECT_EQ(TrianglesOf(before), last) << change.name << ": an earlier list changed";

        // The old panel is hidden so that only the fresh one contributes triangles. The copy needs
        // size, colour and tint carried over, while position stays at AddPanel's value because no
        // change moves the panel itself.
        panel->gameObject()->SetActive(false);
        Graphic* fresh = AddPanel(panel->transform()->parent());
        RectTransform::Cast(fresh->transform())->sizeDelta = RectTransform::Cast(panel->transform())->sizeDelta;
        fresh->color = panel->color;
        fresh->CrossFadeColor(panel->currentTint(), 0.0f);
        const DrawnTriangles want = DrawUI(change.height);
        // Removed at once, otherwise the copy would still be drawn in the next pass beside the
        // panel.
        DestroyImmediate(fresh->gameObject());
        panel->gameObject()->SetActive(true);

        EXPECT_EQ(drawn, want) << change.name;
        // Guards the table itself: a change that left the triangles as they were would make the
        // comparison above prove nothing.
        EXPECT_NE(drawn, last) << change.name;
        last = drawn;
        // Rebuilds the older list in the current state for the next pass. It is compared with last
        // there, so BuildUI has to replace the list's contents and not add to them.
        UISystem::Layout(540, change.height);
        UISystem::BuildUI(before, 540, change.height);
    }
}

// Text scaled a little each frame keeps its layout while its lines still fit; whatever changes
// what it is laid out from must give exactly the triangles a freshly made text gets.
TEST(GraphicDraw, ScaledTextMatchesAFreshTextAfterEveryChange) {
    HeadlessEngine engine;
    ASSERT_NE(Font::Default(), nullptr) << "a font must be installed";
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* holder = RectTransform::Create("holder", canvas->transform());
    // A null like gives the starting text; otherwise font size, words and rectangle size are
    // copied. The scale needs no copying, because it sits on holder, the parent of both texts.
    auto makeText = [&](const Text* like) {
        RectTransform* rt = RectTransform::Create("text", holder);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->fontSize = like ? like->fontSize : 24;
        text->text = like ? like->text : "Target board";
        rt->sizeDelta = like ? RectTransform::Cast(like->transform())->sizeDelta : Vec2{200, 60};
        return text;
    };
    Text* shown = makeText(nullptr);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"scaled a little", [&] { holder->localScale = {1.02f, 1.02f, 1.0f}; }},
        {"scaled a little more", [&] { holder->localScale = {1.04f, 1.04f, 1.0f}; }},
        {"new words", [&] { shown->text = "Target boards"; }},
        {"bigger font", [&] { shown->fontSize = 30; }},
        {"narrowed until it wraps", [&] { RectTransform::Cast(shown->transform())->sizeDelta = {120, 90}; }},
        {"scaled while wrapped", [&] { holder->localScale = {1.1f, 1.1f, 1.0f}; }},
        {"widened until it fits", [&] { RectTransform::Cast(shown->transform())->sizeDelta = {400, 90}; }},
    };
    // Draws once before the first change, so that the text already has a layout to keep when the
    // scaling starts.
    DrawUI();
    for (const Change& change : changes) {
        change.apply();
        const DrawnTriangles drawn = DrawUI();
        shown->gameObject()->SetActive(false);
        Text* fresh = makeText(shown);
        const DrawnTriangles want = DrawUI();
        DestroyImmediate(fresh->gameObject());
        shown->gameObject()->SetActive(true);
        // Two empty results would compare equal, so an empty draw has to fail first.
        ASSERT_FALSE(drawn.indices.empty()) << change.name;
        EXPECT_EQ(drawn, want) << change.name;
    }
}
