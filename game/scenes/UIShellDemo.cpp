/*
 * Makes the shell scene usable by hand and also plays it by itself. Update refreshes the clock,
 * wires a tab's content the first time it is seen, then runs the script steps that are due. Those
 * steps invoke the same onClick events a tap would, so both ways share the listeners added by
 * WireTab. Callbacks hold a Ref to the component and check it before use, since dialogs and timers
 * can answer later.
 */
#include "game/scenes/UIShellDemo.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/TimeCounter.h"
#include "game/framework/TimeUtil.h"
#include "game/ui/AlertBox.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"

using engine::GameObject;

namespace {

std::string Loc(const std::string& source) {
    return LocalizationConfig::Instance().GetStringWithSelf(source);
}

// Takes seconds and hands TimeCounter milliseconds: 2.5 becomes 2500.
void After(float seconds, std::function<void()> action) {
    TimeCounter::Create(seconds * 1000.0f, true, std::move(action), "UIShellDemo")->Start();
}

// Gives null for a null root, an unknown path or an object without a Button, so callers need only
// one test.
engine::Button* ButtonAt(const GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// The script can be built here, before the scene assigns tabs and status, because its steps read
// those fields only when they run.
void UIShellDemo::Awake() {
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
    _script = Script();
}

void UIShellDemo::SetStatus(const std::string& text) const {
    if (engine::Text* t = status.get()) t->text = text;
}

void UIShellDemo::WireTab(GameObject* content) {
    engine::Ref<UIShellDemo> self(this);
    // Makes a callback that shows the given text. The text is copied into it, as the dialog calls
    // it long after WireTab has returned.
    auto say = [self](std::string text) {
        return [self, text] {
            if (UIShellDemo* demo = self.get()) demo->SetStatus(text);
        };
    };
    // Skips names this content does not have, so one list of wirings serves all three tabs.
    auto wire = [content](const char* button, std::function<void()> action) {
        if (engine::Button* b = ButtonAt(content, button)) b->onClick.AddListener(std::move(action));
    };
    wire("confirm", [say] {
        CommonUI::ShowConfirm("", Loc("撤销次数已用完,是否观看广告恢复满次数?"), true,
                              say("已确认 · confirmed"), say("已取消 · cancelled"));
    });
    wire("adConfirm", [say] {
        CommonUI::ShowADConfirm("", Loc("解锁本关卡需观看广告,也顺便休息一下吧"), true,
                                say("观看广告 · watching"), say("已取消 · cancelled"));
    });
    wire("alert", [say] { CommonUI::ShowAlert("", Loc("请先进行移动"), say("知道了 · dismissed")); });
    wire("toast", [] { CommonUI::ShowToast(Loc("Click one more times to quit"), 1.2f, 1.0f); });
    wire("mask", [] {
        // The id ties the later close to this very mask.
        int id = CommonUI::ShowUIMask(Loc("加载关卡中..."));
        After(2.5f, [id] { CommonUI::CloseUIMask(id); });
    });
    wire("scene", [say] {
        // The closing timer starts only in the loading scene's own callback, not at the tap.
        CommonUI::ShowLoadingScene("waiting for init game...", [say] {
            After(1.5f, [say] { CommonUI::CloseLoading(say("加载完成 · loaded")); });
        });
    });
}

void UIShellDemo::Update() {
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
    if (GameObject* content = tabs ? tabs->GetCurrentObject() : nullptr) {
        // Wires each content object once. Without this test a listener would be added every frame,
        // and one tap would open the same dialog many times.
        if (std::find(_wired.begin(), _wired.end(), engine::Ref<GameObject>(content)) == _wired.end()) {
            _wired.emplace_back(content);
            WireTab(content);
        }
    }
    // Stops at the first step not yet due, so the script must stay sorted by time. After a long
    // frame several steps run in a row, and the index moves on before the action is called.
    while (_next < _script.size() && engine::Time::timeSinceLevelLoad >= _script[_next].time)
        _script[_next++].action();
}

// Looks only in the tab now showing; a name from another tab does nothing.
void UIShellDemo::Click(const std::string& path) const {
    UITabLoad* group = tabs.get();
    if (engine::Button* b = ButtonAt(group ? group->GetCurrentObject() : nullptr, path)) b->onClick.Invoke();
}

std::vector<UIShellDemo::Step> UIShellDemo::Script() {
    engine::Ref<UIShellDemo> self(this);
    auto click = [self](std::string path) {
        return [self, path] {
            if (UIShellDemo* demo = self.get()) demo->Click(path);
        };
    };
    auto tab = [self](int index) {
        return [self, index] {
            if (UIShellDemo* demo = self.get(); demo && demo->tabs)
                demo->tabs->buttons[size_t(index)]->onClick.Invoke();
        };
    };
    // The dialogs answer through their own buttons, as a player's tap would.
    auto answer = [](bool confirm) {
        return [confirm] {
            // A Confirm is looked for first and gets the chosen button. An AlertBox has one
            // button, so the argument makes no difference there, and with neither open the step
            // does nothing.
            if (auto* dialog = engine::SceneManager::FindObjectOfType<Confirm>()) {
                (confirm ? dialog->btnEnter : dialog->btnCancel)->onClick.Invoke();
            } else if (auto* alert = engine::SceneManager::FindObjectOfType<AlertBox>()) {
                alert->btnEnter->onClick.Invoke();
            }
        };
    };
    // Each tab switch comes half a second before the first click in that tab, leaving frames for
    // its content to load and be wired. The mask opened at 11.5 closes after 2.5 seconds, at about
    // 14.0, ahead of the switch at 14.5.
    return {{1.0f, click("confirm")}, {3.0f, answer(true)},   {3.5f, click("adConfirm")},
            {5.5f, answer(false)},    {6.0f, click("alert")}, {8.0f, answer(true)},
            {8.5f, tab(1)},           {9.0f, click("toast")}, {11.5f, click("mask")},
            {14.5f, tab(2)},          {15.0f, click("scene")}};
}
