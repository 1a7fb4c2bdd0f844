/*
 * Tests a scrolling list that reuses its row objects, the parser for colour tags, and line
 * wrapping with the installed font. The list fixture pairs the scroll view with a data source that
 * records which position each row object was filled with. A test moves the content or refills the
 * list, then compares that record with the rows shown. Moving the content by hand takes effect on
 * the rows when a frame runs, whereas refilling is checked without one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LoopVerticalScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Remembers which list position each row object was last given.
class RecordingSource : public LoopScrollDataSource {
public:
    void ProvideData(Transform* row, int index) override {
        given[row] = index;
        ++calls;
    }
    // Keyed by row object, so refilling a row overwrites its entry and the size tells how many
    // different row objects have been filled.
    std::map<Transform*, int> given;
    // Counts fills, including repeated ones of the same row.
    int calls = 0;
};

class ListTest : public ::testing::Test {
protected:
    ListTest() {
        engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
        auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
        canvas->UpdateLayout(720, 1280);
        RectTransform* view = RectTransform::Create("view", canvas->transform());
        view->sizeDelta = {600, 500};  // five 100-unit rows
        view->gameObject()->AddComponent<RectMask2D>();
        list = view->gameObject()->AddComponent<LoopVerticalScrollRect>();
        list->content = RectTransform::Create("content", view);
        // Builds one row on demand. Its height of 100 sets the spacing the tests rely on: 1000
        // rows make content 100000 units high.
        list->prefabSource = std::make_shared<Prefab>([](GameObject* parent) {
            RectTransform* row = RectTransform::Create("row", parent->transform());
            row->sizeDelta = {0, 100};
            return row->gameObject();
        });
        source = std::make_shared<RecordingSource>();
        list->dataSource = source;
        list->totalCount = 1000;
    }

    // Every shown row sits at its position's place and was last filled with that position.
    void ExpectRowsConsistent() {
        // Checks both halves of recycling: a reused row must be refilled and also moved. Row 3,
        // for example, must hold data 3 and sit at y = -300.
        auto rows = list->shownRows();
        ASSERT_FALSE(rows.empty());
        for (auto& [index, row] : rows) {
            EXPECT_EQ(source->given[row], index);
            EXPECT_NEAR(row->anchoredPosition().y, -100.0f * float(index), 1e-3f);
        }
    }

    HeadlessEngine engine;
    LoopVerticalScrollRect* list = nullptr;
    std::shared_ptr<RecordingSource> source;
};

}  // namespace

TEST_F(ListTest, RowsAreRecycledAndKeepTheirIndexWhileScrolling) {
    list->RefillCells();
    EXPECT_EQ(list->shownRows().begin()->first, 0);
    EXPECT_NEAR(list->content->rect().height, 100000.0f, 1e-2f);
    ExpectRowsConsistent();
    size_t made = source->given.size();

    // Offsets go forwards, far ahead, to the very end and back, so rows are reused in both
    // directions. At 1234 the first visible row is 1234/100 cut down to 12; 99500 is the furthest
    // offset, as 500 units remain in view.
    for (float y : {250.0f, 1234.0f, 50000.0f, 99500.0f, 120.0f}) {
        list->content->SetAnchoredPosition({0, y});
        engine.RunFrame();
        ExpectRowsConsistent();
        EXPECT_EQ(list->shownRows().begin()->first, int(y / 100.0f));
    }
    // Only about a screenful of row objects ever exists.
    EXPECT_LE(source->given.size(), made + 2);

    // A refresh fills each shown row exactly once, without touching rows out of view.
    int before = source->calls;
    list->RefreshCells();
    EXPECT_EQ(source->calls - before, int(list->shownRows().size()));
    ExpectRowsConsistent();
}

TEST_F(ListTest, RefillAndScrollToCellBringTheRowToTheTop) {
    list->RefillCells(300);
    EXPECT_EQ(list->shownRows().begin()->first, 300);
    ExpectRowsConsistent();

    // The content starts at 300*100 = 30000 and must reach 10*100 = 1000. That takes 29000/3000,
    // about 9.67 s, or 580 frames at 60 a second, so 590 leave a little room.
    list->ScrollToCell(10, 3000);  // 29000 units at 3000 per second: under 10 s
    engine.RunFrames(590);
    EXPECT_NEAR(list->content->anchoredPosition().y, 1000.0f, 1e-3f);
    ExpectRowsConsistent();

    // Row 999 at the top would need an offset of 99900, past the limit of 99500. The huge speed
    // gets there within the two frames.
    list->ScrollToCell(999, 1e9f);  // the last rows cannot reach the top: it stops at the end
    engine.RunFrames(2);
    EXPECT_NEAR(list->content->anchoredPosition().y, 100000.0f - 500.0f, 1e-2f);

    // Three rows fill 300 of the 500 units. The list must stop at three, even though it was
    // scrolled to the end of a much longer one.
    list->totalCount = 3;
    list->RefillCells();
    EXPECT_EQ(list->shownRows().size(), 3u);
}

TEST(RichText, ColourTagsAreParsedAndMalformedOnesShownAsText) {
    const Color base = Color::FromHex("#333333");
    const Color brown = Color::FromHex("#815d42");
    struct Case {
        const char* input;
        const char32_t* text;
        // Indices count in the parsed text, after tags are removed, so "(3/5)" is 0 to 4 although
        // the input begins with a tag.
        std::vector<int> tagged;  // code point indices that carry the tag colour
    } cases[] = {
        {"<color=#815d42>(3/5)</color>42s", U"(3/5)42s", {0, 1, 2, 3, 4}},
        {"a<color=#815d42>中</color>b", U"a中b", {1}},
        {"<color=red>x</color>", U"<color=red>x</color>", {}},  // named colours are not tags here
        {"</color>x", U"</color>x", {}},                        // a close without an open
        {"<color=#815d42>open", U"open", {0, 1, 2, 3}},         // unclosed: to the end
    };
    for (auto& c : cases) {
        std::u32string cps;
        std::vector<Color> colors;
        Text::ParseRichText(c.input, base, true, cps, colors);
        EXPECT_EQ(cps, c.text) << c.input;
        // The two outputs run in parallel, one colour per code point. The sizes are asserted first
        // because the loop indexes both.
        ASSERT_EQ(colors.size(), cps.size());
        for (size_t i = 0; i < cps.size(); ++i) {
            bool tagged = std::find(c.tagged.begin(), c.tagged.end(), int(i)) != c.tagged.end();
            EXPECT_EQ(colors[i], tagged ? brown : base) << c.input << " at " << i;
        }
    }
    // With the rich text flag off, even a well-formed tag is kept as plain text.
    std::u32string cps;
    std::vector<Color> colors;
    Text::ParseRichText("<color=#815d42>x</color>", base, false, cps, colors);
    EXPECT_EQ(cps, U"<color=#815d42>x</color>");
}

TEST(TextWidget, ChineseWrapsInsideItsRectangleWithTheInstalledFont) {
    HeadlessEngine engine;
    ASSERT_NE(Font::Default(), nullptr) << "a font with Chinese glyphs must be installed";
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    canvas->UpdateLayout(720, 1280);
    RectTransform* rt = RectTransform::Create("text", canvas->transform());
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 30;
    text->text = "收集宝物，接下来请享受游戏吧";  // 14 characters, no spaces
    // At 1000 units the 14 characters, about 14*30 = 420 wide, fit on one line, so the height
    // taken next is that of a single line.
    rt->sizeDelta = {1000, 100};
    float one = text->preferredHeight();
    EXPECT_NEAR(text->preferredWidth(), 14 * 30, 14 * 3);  // Han glyphs are about one em wide
    // 200/30 allows six glyphs of full width per line, so 14 need three lines. The factor 2.9
    // instead of 3 leaves room for rounding.
    rt->sizeDelta = {200, 100};
    EXPECT_GE(text->preferredHeight(), 2.9f * one);  // at most 6-7 per line: three lines or more
    // Glyphs of the visible lines become draw commands.
    DrawList list;
    UISystem::BuildUI(list, 720, 1280);
    EXPECT_GT(list.triangleCount(), 0u);
}
