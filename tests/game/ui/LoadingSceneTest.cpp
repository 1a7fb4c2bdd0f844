/*
 * Drives the full-screen loading mask through its whole life: a request loads it over some frames,
 * it covers the screen and calls back, and a close request removes it and calls back in turn. At
 * most one mask exists at a time, and a close that comes before the mask has loaded is remembered
 * in a flag. The last test measures the loaded mask's nodes for fading, text, cover proportions
 * and vertical order.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingMask.h"
#include "tests/game/ui/UIShellFixture.h"

namespace {

using LoadingScene = UIShellTest;

TEST_F(LoadingScene, CoversTheScreenThenClosesAndCallsBackOnceGone) {
    engine::LogCapture log;
    std::vector<std::string> calls;
    // A source string, to show the text is applied after the localisation pass.
    CommonUI::ShowLoadingScene("取消", [&] { calls.push_back("covered"); });
    // The first mask is still loading here, and that is enough to turn this request away: neither
    // its text nor its callback may appear later.
    CommonUI::ShowLoadingScene("second", [&] { calls.push_back("second covered"); });
    ASSERT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
    LoadingMask* mask = CommonUI::loading();
    EXPECT_EQ(container->loadingList().back().get(), mask->gameObject());
    ASSERT_GE(RunUntil([&] { return !calls.empty(); }), 1);
    EXPECT_EQ(mask->textContent->text, "取消");
    // Still covering: a further request is ignored.
    CommonUI::ShowLoadingScene("third", [&] { calls.push_back("third covered"); });
    engine.RunFrames(30);
    // Thirty more frames give a wrongly accepted request time to load and call back, so a single
    // entry shows that both later requests were dropped and the first callback ran once.
    EXPECT_EQ(calls, std::vector<std::string>{"covered"});
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LoadingMask>().size(), 1u);

    CommonUI::CloseLoading([&] { calls.push_back("closed"); });
    EXPECT_TRUE(log.Contains("call close loading"));
    // Closing is not immediate: the mask is still registered right after the call, and the closing
    // callback has run by the time it is gone.
    EXPECT_NE(CommonUI::loading(), nullptr);
    ASSERT_GE(RunUntil([] { return CommonUI::loading() == nullptr; }), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered", "closed"}));
    EXPECT_TRUE(log.Contains("remove loading"));
    // The container's list is read one frame later, since a destroyed object leaves its list when
    // a frame runs.
    engine.RunFrame();
    EXPECT_TRUE(container->loadingList().empty());

    // Gone, the next request makes a new mask.
    CommonUI::ShowLoadingScene("again", nullptr);
    EXPECT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
}

TEST_F(LoadingScene, ACloseAskedBeforeTheMaskHasLoadedClosesItAtOnceWithoutItsCallback) {
    bool covered = false, closed = false;
    CommonUI::ShowLoadingScene("waiting for init game...", [&] { covered = true; });
    // No mask exists yet, so the close can only set needClose. The mask clears the flag when it
    // arrives and then goes away by itself. Both callbacks are dropped, so a caller must not rely
    // on either of them in this order of calls.
    CommonUI::CloseLoading([&] { closed = true; });
    EXPECT_TRUE(CommonUI::needClose);
    ASSERT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
    EXPECT_FALSE(CommonUI::needClose);
    ASSERT_GE(RunUntil([] { return CommonUI::loading() == nullptr; }, 1.0f), 1);
    EXPECT_FALSE(covered);
    EXPECT_FALSE(closed);
}

TEST_F(LoadingScene, ShowsTheNameInBothScriptsAboveItsLineAndTheWheelWithoutOverlap) {
    CommonUI::ShowLoadingScene("加载关卡中...", nullptr);
    ASSERT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
    engine::Transform* root = CommonUI::loading()->transform();
    auto alphaOf = [&](const char* name) {
        engine::Transform* t = root->Find(name);
        const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        // A missing node or text gives -1, a value no alpha has, so the later comparison with 1.0
        // fails instead of passing unnoticed.
        return text ? text->color.a : -1.0f;
    };
    // The two names fade in together.
    engine.RunFrames(6);
    // After six frames the names must still be partly transparent, which rules out their simply
    // appearing; thirty frames later they must be opaque.
    EXPECT_LT(alphaOf("subtitle"), 0.9f);
    EXPECT_NEAR(alphaOf("subtitle"), alphaOf("title"), 0.01f);
    engine.RunFrames(30);
    EXPECT_NEAR(alphaOf("subtitle"), 1.0f, 0.01f);
    auto rectOf = [&](const char* name) {
        auto* rt = dynamic_cast<engine::RectTransform*>(root->Find(name));
        // EXPECT is used because the lambda returns a value, and ASSERT would need a void
        // function. A missing node is reported by name and yields an empty rectangle.
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->worldRect() : engine::Rect();
    };
    auto textOf = [&](const char* name) {
        engine::Transform* t = root->Find(name);
        const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    };
    // The name as on the start page, in both scripts whatever the language: it reads before the
    // translations are loaded, and the same after.
    EXPECT_EQ(textOf("title"), "图钉板");
    EXPECT_EQ(textOf("subtitle"), "P I N B O A R D");
    // The picture behind covers the screen in its own proportions.
    engine::Transform* coverNode = root->Find("cover");
    ASSERT_NE(coverNode, nullptr);
    const auto* cover = coverNode->gameObject()->GetComponent<engine::Image>();
    ASSERT_TRUE(cover && cover->sprite);
    const engine::Rect shown = rectOf("cover");
    // Equal ratios mean the picture is scaled evenly; the edge checks that follow allow half a
    // unit for rounding.
    EXPECT_NEAR(shown.width / shown.height, cover->sprite->rect.width / cover->sprite->rect.height, 1e-3f);
    EXPECT_LE(shown.x, 0.5f);
    EXPECT_GE(shown.xMax(), static_cast<float>(engine::Screen::width()) - 0.5f);
    EXPECT_GE(shown.yMax(), static_cast<float>(engine::Screen::height()) - 0.5f);
    const char* order[] = {"logo", "title", "subtitle", "content", "spinner"};
    // The names run from top to bottom and y grows upwards, so each top edge must not pass the
    // bottom edge of the one before. With the logo's bottom at 300, the title's top may reach
    // 300.5.
    for (int i = 1; i < 5; ++i)
        EXPECT_LE(rectOf(order[i]).yMax(), rectOf(order[i - 1]).y + 0.5f) << order[i] << " under " << order[i - 1];
}

}  // namespace
