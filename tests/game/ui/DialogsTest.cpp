/*
 * Opens confirm, advert and alert dialogs through CommonUI and checks their texts, masks, answers
 * and removal. A request returns before its template has loaded, so the tests poll until the
 * dialog can be found and then run one more frame before pressing its buttons. The last two tests
 * look at the loading underneath: the loading mask, a template that does not exist, and the count
 * of pending loads.
 */
#include <functional>

#include "engine/core/Log.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/Confirm.h"
#include "tests/game/ui/UIShellFixture.h"

using engine::GameObject;

namespace {

using Dialogs = UIShellTest;

// Gives null while no dialog of this type exists, which lets the tests use it as the condition to
// wait on.
template <class T>
T* FindDialog() {
    return engine::SceneManager::FindObjectOfType<T>();
}

TEST_F(Dialogs, ConfirmAppearsAfterItsLoadUnderAMaskAndAnswersOnceAfterItIsGone) {
    std::vector<std::string> calls;
    bool goneWhenCalled = false;
    CommonUI::ShowConfirm(
        "", "请先进行移动", true,
        [&] {
            calls.push_back("confirm");
            // Evaluated inside the callback, to show that the dialog has left the pop-up list and
            // can no longer be found by the time the caller is answered. A caller may therefore
            // open another dialog from its callback.
            goneWhenCalled = container->popUpList().empty() && FindDialog<Confirm>() == nullptr;
        },
        [&] { calls.push_back("cancel"); });
    // The mask covers the wait.
    EXPECT_EQ(CommonUI::loadingIds().size(), 1u);
    ASSERT_GE(RunUntil([] { return FindDialog<Confirm>() != nullptr; }), 1);
    Confirm* dialog = FindDialog<Confirm>();
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    EXPECT_EQ(container->popUpList().back().get(), dialog->gameObject());
    EXPECT_EQ(dialog->textTitle->text, "");
    // Callers pass localised texts; a source string is translated all the same.
    EXPECT_EQ(dialog->textContent->text, "Make a move first");
    // The template's own labels, localised.
    EXPECT_EQ(dialog->textConfirm->text, "OK");
    EXPECT_EQ(dialog->textCancel->text, "Cancel");
    EXPECT_TRUE(dialog->imageMask->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->imageMask->interactable());

    engine.RunFrame();  // listeners are attached at the dialog's first frame
    dialog->btnEnter->onClick.Invoke();
    // A second press and a cancel in the same frame must not answer again; the first press settles
    // the dialog.
    dialog->btnEnter->onClick.Invoke();
    dialog->btnCancel->onClick.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(goneWhenCalled);
    // No frame has run since the press, so the object is only marked for destruction and the
    // pointer can still be read.
    EXPECT_TRUE(dialog->gameObject()->isDestroyPending());
}

TEST_F(Dialogs, GivenLabelsReplaceTheTemplatesAndNoMaskMeansNoBlocker) {
    // The confirm label is given and gets translated, while the empty cancel label leaves the
    // template's own text in place.
    CommonUI::ShowConfirm("", "是否要重试播放广告?", false, nullptr, nullptr, "重试", "");
    ASSERT_GE(RunUntil([] { return FindDialog<Confirm>() != nullptr; }), 1);
    Confirm* dialog = FindDialog<Confirm>();
    EXPECT_EQ(dialog->textContent->text, "Try playing the ad again?");
    EXPECT_EQ(dialog->textConfirm->text, "Retry");
    EXPECT_EQ(dialog->textCancel->text, "Cancel");
    EXPECT_FALSE(dialog->imageMask->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->imageMask->interactable());
    engine.RunFrame();
    // No action given: the dialog still goes.
    dialog->btnCancel->onClick.Invoke();
    EXPECT_TRUE(dialog->gameObject()->isDestroyPending());
}

TEST_F(Dialogs, AdvertConfirmAndAlertComeFromTheirOwnTemplates) {
    std::vector<std::string> calls;
    CommonUI::ShowADConfirm(
        "", "开启本关卡提示需要观看广告", true, [&] { calls.push_back("watch"); }, nullptr);
    CommonUI::ShowAlert("", "AD module no inited!", [&] { calls.push_back("alert"); });
    ASSERT_GE(RunUntil([] { return FindDialog<ADConfirm>() && FindDialog<AlertBox>(); }), 1);
    ADConfirm* ad = FindDialog<ADConfirm>();
    AlertBox* alert = FindDialog<AlertBox>();
    EXPECT_EQ(ad->gameObject()->name, "ADConfirm");
    EXPECT_EQ(ad->textConfirm->text, "Watch ad");
    EXPECT_EQ(alert->textContent->text, "AD module no inited!");
    EXPECT_EQ(container->popUpList().size(), 2u);
    engine.RunFrame();
    // Answered in the reverse of the order they were requested, to show that each dialog calls its
    // own action and closes independently.
    alert->btnEnter->onClick.Invoke();
    ad->btnEnter->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"alert", "watch"}));
    engine.RunFrame();
    EXPECT_FALSE(CommonUI::HasUIInPopUp());
}

TEST_F(Dialogs, LoadUIPlacesNothingAndAMissingTemplateNeverCallsBack) {
    std::vector<GameObject*> loaded;
    CommonUI::LoadUI(
        std::string(CommonUI::TOAST_PATH), [&](GameObject* go) { loaded.push_back(go); }, true, false);
    EXPECT_EQ(CommonUI::loadingIds().size(), 1u);
    ASSERT_GE(RunUntil([&] { return !loaded.empty(); }), 1);
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    EXPECT_EQ(loaded[0]->name, "Toast");
    // LoadUI hands the object over without a parent, so placing it is up to the callback.
    EXPECT_EQ(loaded[0]->transform()->parent(), nullptr);

    // Capturing starts only now, so the log check concerns the failed load alone.
    engine::LogCapture log;
    bool called = false;
    CommonUI::LoadUI(
        "UI/none/Missing", [&](GameObject*) { called = true; }, true, true);
    engine.RunFrames(5);
    EXPECT_FALSE(called);
    // A failed load must still release its mask, or the screen would stay blocked with no callback
    // to clear it.
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    EXPECT_TRUE(log.Contains("UI/none/Missing"));
    EXPECT_FALSE(CommonUI::HasUILoading(""));
}

TEST_F(Dialogs, UILoadingCountsPendingTemplatesButTheIgnoredOnes) {
    CommonUI::ShowToast("x", 1, 1);
    // No frame has run since the request, so the toast's template is still pending; naming it as
    // ignored leaves nothing to count.
    EXPECT_TRUE(CommonUI::HasUILoading(""));
    EXPECT_FALSE(CommonUI::HasUILoading("Toast"));
}

}  // namespace
