/*
 * Opens the level list, the sub-level list, the HUD and the mobile editor's bars in turn and
 * measures where their named parts land on screen. A single parameterised test does this at six
 * window sizes, tall and wide. Each screen goes through the same steps: build it, run two frames,
 * then compare the parts' world rectangles with a centred column. The first three are destroyed
 * before the next is opened, so they are not on screen together.
 */
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "game/level/HUDProcessor.h"
#include "game/level/UIHUD.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSubSelect.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/MobileEditorGameBarTemplate.h"
#include "game/templates/UIKit.h"
#include "game/ui/LayerManager.h"
#include "game/util/GameObjectUtil.h"
#include "tests/support/ScreensFixture.h"

namespace {

class TopBars : public ScreensFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    TopBars() : ScreensFixture(GetParam().width, GetParam().height) {}

    // Every named part of the screen's bars lies within the column the screen's content keeps
    // to: the screen's width, or at most the column's width, centred.
    void ExpectInColumn(const engine::Component* screen, const std::vector<std::string>& parts,
                        float column = UIKit::COLUMN_WIDTH) {
        // The column width is given in the screen's own units, so the world scale turns it into
        // the pixels that Screen::width and worldRect are compared in.
        const float scale = dynamic_cast<const engine::RectTransform*>(screen->transform())->lossyScale().x;
        const float width = static_cast<float>(engine::Screen::width());
        // With a 1280 pixel window and a column that scales to 700, half is 350 and parts must lie
        // from 290 to 990. A window narrower than the column uses its full width instead.
        const float half = std::min(width, column * scale) / 2;
        for (const std::string& name : parts) {
            const engine::Transform* part = TolkLib::Utils::GameObjectUtil::FindChild(screen->transform(), name);
            // A missing part ends this helper but not the test, so the screens after it are still
            // checked.
            ASSERT_NE(part, nullptr) << name;
            const engine::Rect r = dynamic_cast<const engine::RectTransform*>(part)->worldRect();
            // Half a pixel of slack absorbs rounding in the scaled layout.
            EXPECT_GE(r.x, width / 2 - half - 0.5f) << name;
            EXPECT_LE(r.x + r.width, width / 2 + half + 0.5f) << name;
        }
    }
};

TEST_P(TopBars, KeepToTheColumnOfTheScreensContent) {
    StandAt(1, 1001);
    auto* list = Open<UILevelSelect>(LevelScreenTemplates::LEVEL_SELECT_PATH);
    list->InitData();
    engine.RunFrames(2);
    ExpectInColumn(list, {"header", "treasure", "progress", "btnVolumn", "btnRateUs", "btnCredits"});
    engine::DestroyImmediate(list->gameObject());

    auto* sub = Open<UILevelSubSelect>(LevelScreenTemplates::LEVEL_SUB_SELECT_PATH);
    sub->InitData(Level(1));
    engine.RunFrames(2);
    ExpectInColumn(sub, {"btnReturn", "title"});
    engine::DestroyImmediate(sub->gameObject());

    auto* hud = Open<UIHUD>(std::string(HUDProcessor::UI_HUD_PATH).c_str());
    engine.RunFrames(2);
    ExpectInColumn(hud, {"btnExit", "btnHint", "level"});
    engine::DestroyImmediate(hud->gameObject());

    // The editor's header and tool bar keep to the width of a square board between them.
    engine::GameObject* editor =
        MobileEditorGameBarTemplate::Build(LayerManager::instance().uiContainer()->GetPopUpLayer());
    engine.RunFrames(2);
    ExpectInColumn(editor->transform(), {"header", "tools", "btnReset", "btnGoToSave"},
                   MobileEditorGameBarTemplate::COLUMN_WIDTH);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TopBars,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 960}, ScreenSize{1440, 2560},
                                           ScreenSize{1280, 720}, ScreenSize{1920, 1080}, ScreenSize{2560, 1080}),
                         ScreenSize::Name);

}  // namespace
