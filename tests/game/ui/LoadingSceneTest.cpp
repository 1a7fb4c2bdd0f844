#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationConfig.h"
#include "game/ui/LoadingMask.h"
#include "tests/game/ui/UIShellFixture.h"

namespace {

using LoadingScene = UIShellTest;

TEST_F(LoadingScene, CoversTheScreenThenClosesAndCallsBackOnceGone) {
    engine::LogCapture log;
    std::vector<std::string> calls;
    // A source string, to show the text is applied after the localisation pass.
    CommonUI::ShowLoadingScene("取消", [&] { calls.push_back("covered"); });
    CommonUI::ShowLoadingScene("second", [&] { calls.push_back("second covered"); });
    ASSERT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
    LoadingMask* mask = CommonUI::loading();
    EXPECT_EQ(container->loadingList().back().get(), mask->gameObject());
    ASSERT_GE(RunUntil([&] { return !calls.empty(); }), 1);
    EXPECT_EQ(mask->textContent->text, "取消");
    // Still covering: a further request is ignored.
    CommonUI::ShowLoadingScene("third", [&] { calls.push_back("third covered"); });
    engine.RunFrames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"covered"});
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LoadingMask>().size(), 1u);

    CommonUI::CloseLoading([&] { calls.push_back("closed"); });
    EXPECT_TRUE(log.Contains("call close loading"));
    EXPECT_NE(CommonUI::loading(), nullptr);
    ASSERT_GE(RunUntil([] { return CommonUI::loading() == nullptr; }), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered", "closed"}));
    EXPECT_TRUE(log.Contains("remove loading"));
    engine.RunFrame();
    EXPECT_TRUE(container->loadingList().empty());

    // Gone, the next request makes a new mask.
    CommonUI::ShowLoadingScene("again", nullptr);
    EXPECT_GE(RunUntil([] { return CommonUI::loading() != nullptr; }), 1);
}

TEST_F(LoadingScene, ACloseAskedBeforeTheMaskHasLoadedClosesItAtOnceWithoutItsCallback) {
    bool covered = false, closed = false;
    CommonUI::ShowLoadingScene("waiting for init game...", [&] { covered = true; });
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
    engine.RunFrames(30);
    engine::Transform* root = CommonUI::loading()->transform();
    auto rectOf = [&](const char* name) {
        auto* rt = dynamic_cast<engine::RectTransform*>(root->Find(name));
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->worldRect() : engine::Rect();
    };
    auto textOf = [&](const char* name) {
        engine::Transform* t = root->Find(name);
        const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    };
    // The name reads in either language even before the translations are loaded.
    EXPECT_EQ(textOf("title"), LocalizationConfig::Instance().GetStringWithSelf("图钉板"));
    EXPECT_EQ(textOf("subtitle"), "P I N B O A R D");
    const char* order[] = {"logo", "title", "subtitle", "content", "spinner"};
    for (int i = 1; i < 5; ++i)
        EXPECT_LE(rectOf(order[i]).yMax(), rectOf(order[i - 1]).y + 0.5f) << order[i] << " under " << order[i - 1];
}

}  // namespace
