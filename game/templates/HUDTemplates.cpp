/*
 * Builds the in-game HUD, the credits panel and the developer panel as trees of UI elements, and
 * registers each builder under the path its screen is loaded by. Each builder makes a root, puts
 * the screen's component on it and stores the created buttons and texts in that component's
 * fields. The helpers hold the shared parts: round corner buttons, charge buttons, and the card
 * that both side panels stand on. Positions are in canvas units, measured from the anchor given
 * with them.
 */
#include "game/templates/HUDTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/level/HUDProcessor.h"
#include "game/level/UICheat.h"
#include "game/level/UICredits.h"
#include "game/level/UIHUD.h"
#include "game/templates/UIKit.h"
#include "game/ui/UIButtonEffect.h"

using namespace engine;

namespace {

constexpr Vec2 CHARGE_BUTTON{280.0f, 112.0f};
constexpr Vec2 DIALOG{600.0f, 560.0f};

// The one anchor serves as both minimum and maximum, so the position is an offset from that point
// to the button's centre. With anchor {0, 1} and position {78, -78}, the 104-unit button starts 78
// - 52 = 26 units from the left and top edges.
Button* RoundButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    const std::string& face) {
    RectTransform* rt = UIKit::Element(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {104, 104});
    UIKit::AddImage(rt, face, Color::white(), true);
    rt->gameObject()->AddComponent<UIButtonEffect>();
    return rt->gameObject()->AddComponent<Button>();
}

// An undo or reset button: icon, label and the charge display below the label.
template <class Show>
Button* ChargeButton(Transform* parent, const std::string& name, float x, const std::string& icon,
                     const std::string& label, Ref<Show>& show) {
    // Anchored by its bottom centre. At x = -154 and 154 the 280-unit buttons span -294 to -14 and
    // 14 to 294, which leaves a gap of 28 between them.
    RectTransform* rt = UIKit::Element(name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 28}, CHARGE_BUTTON);
    Image* face = UIKit::AddImage(rt, "UI/Common/btn_secondary", Color::white(), true);
    rt->gameObject()->AddComponent<UIButtonEffect>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    Image* iconImage = UIKit::AddImage(
        UIKit::Element("icon", rt, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {62, 6}, {58, 58}), icon);
    // The anchors stretch across the button, so the width is a difference: 280 - 124 = 156, from
    // 108 to 264. The icon ends at 62 + 29 = 91, left of the text. The label covers 2 to 42 above
    // the middle and the charge line below runs from 1 down to -33, so they do not overlap.
    RectTransform* text = UIKit::Element("Text", rt, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {108, 22}, {-124, 40});
    Text* labelText = UIKit::AddText(text, label, 32, UIKit::Palette("brown"), TextAnchor::MiddleLeft);
    RectTransform* desc =
        UIKit::Element("charge", rt, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {108, -16}, {-124, 34});
    Text* descText = UIKit::AddText(desc, "", 25, UIKit::Palette("inkSoft"), TextAnchor::MiddleLeft);
    // Show is deduced from the Ref passed in, so the type of the HUD field decides which component
    // is added here.
    Show* component = desc->gameObject()->AddComponent<Show>();
    component->textDesc = descText;
    // The component sits on the charge line; this list gives it the rest of the button's graphics
    // as well.
    component->emptyLook = {face, iconImage, labelText, descText};
    show = component;
    return button;
}

// A side panel: the dimmed blocker, a paper card with a title, and the card's body below it.
RectTransform* SidePanel(RectTransform* root, const std::string& title) {
    UIKit::AddBlocker(root, 0.45f);
    RectTransform* dialog = UIKit::Centered("dialog", root, {0, 20}, DIALOG);
    UIKit::AddImage(dialog, "UI/Common/dialog", Color::white(), true);
    // Centred 14 below the card's top edge, the 60-unit emblem rises 16 above the edge and reaches
    // 44 below it, clear of the title that starts at 52.
    UIKit::AddImage(UIKit::Element("emblem", dialog, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -14}, {60, 60}),
                    "UI/Common/pin");
    RectTransform* heading = UIKit::Element("title", dialog, {0, 1}, {1, 1}, {0.5f, 1}, {0, -52}, {-80, 52});
    UIKit::AddText(heading, title, 38, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    auto* animator = root->gameObject()->AddComponent<Animator>();
    animator->AddState("DialogOpen", Resources::Load<AnimationClip>("UI/Common/DialogOpen"));
    return dialog;
}

Button* PanelButton(RectTransform* dialog, const std::string& name, const std::string& label,
                    UIKit::ButtonStyle style, Vec2 position) {
    return UIKit::MakeEffectButton(dialog, name, label, style, position, {236, 96});
}

}  // namespace

void HUDTemplates::Register() {
    Resources::RegisterPrefab(std::string(HUDProcessor::UI_HUD_PATH), BuildPlayHUD);
    Resources::RegisterPrefab(std::string(UICredits::UI_PATH), BuildCredits);
    Resources::RegisterPrefab(std::string(UICheat::UI_PATH), BuildCheat);
}

GameObject* HUDTemplates::BuildPlayHUD(GameObject* parent) {
    // Only the buttons take touches: the board lies under the rest.
    RectTransform* root = UIKit::Root("UIPlayHUD", parent);
    auto* hud = root->gameObject()->AddComponent<UIHUD>();

    RectTransform* bar = UIKit::Column("bar", root);
    Button* exit = RoundButton(bar, "btnExit", {0, 1}, {78, -78}, "UI/RawRes/atlas_common/level_btn_back_1");
    hud->btnExit = exit;
    // This is the face image that RoundButton put on the same object.
    hud->imageExit = exit->GetComponent<Image>();
    hud->btnHint = RoundButton(bar, "btnHint", {1, 1}, {-78, -78}, "UI/hud/btn_hint");

    // Shares its centre height and its height of 104 with the round buttons, so the row covers 26
    // to 130 units from the top and stays inside TOP_BAND.
    RectTransform* plate =
        UIKit::Element("level", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -78}, {300, 104});
    UIKit::AddImage(plate, "UI/level/name_plate");
    Text* level = UIKit::AddText(UIKit::Stretched("textLevel", plate, 16, 10, 16, 4), "", 30,
                                 UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    level->lineSpacing = 1.0f;
    hud->textLevel = level;

    hud->btnCancelOneStep =
        ChargeButton(root, "btnCancelOneStep", -154, "UI/hud/icon_undo", "撤销", hud->componentRedo);
    hud->btnAgain = ChargeButton(root, "btnAgain", 154, "UI/hud/icon_reset", "重来", hud->componentReset);

    // The tips line is the top of the bottom bar, just under the board.
    RectTransform* tips =
        UIKit::Element("textTips", root, {0, 0}, {1, 0}, {0.5f, 1}, {0, BOTTOM_BAND - 8}, {-72, 80});
    hud->textTips = UIKit::AddText(tips, "把棋盘摆成上方目标的样子就能过关", 27, UIKit::Palette("inkSoft"),
                                   TextAnchor::MiddleCenter);
    return root->gameObject();
}

GameObject* HUDTemplates::BuildCredits(GameObject* parent) {
    RectTransform* root = UIKit::Root("UICredits", parent);
    auto* credits = root->gameObject()->AddComponent<UICredits>();
    RectTransform* dialog = SidePanel(root, "制作人员");
    RectTransform* body = UIKit::Stretched("content", dialog, 56, 170, 56, 120);
    Text* text = UIKit::AddText(body, "图钉板\n关卡、美术与程序：图钉板小组\n音乐与音效：由程序合成\n谢谢你的游玩！",
                                28, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    text->lineSpacing = 1.35f;
    text->balanceLines = true;
    // The button reaches 190 + 48 = 238 below the card's centre, 42 short of the lower edge at
    // 280.
    credits->btnClose = PanelButton(dialog, "btnClose", "关闭", UIKit::ButtonStyle::Primary, {0, -190});
    return root->gameObject();
}

GameObject* HUDTemplates::BuildCheat(GameObject* parent) {
    RectTransform* root = UIKit::Root("UICheat", parent);
    auto* cheat = root->gameObject()->AddComponent<UICheat>();
    RectTransform* dialog = SidePanel(root, "调试");
    // With centres at -130 and 130 and a width of 236, the pair leaves 24 units between them and
    // 52 on either side of the card.
    cheat->btnAllClear =
        PanelButton(dialog, "btnAllClear", "全部通关", UIKit::ButtonStyle::Secondary, {-130, 40});
    cheat->btnZero = PanelButton(dialog, "btnZero", "清零", UIKit::ButtonStyle::Secondary, {130, 40});
    cheat->btnClose = PanelButton(dialog, "btnClose", "关闭", UIKit::ButtonStyle::Primary, {0, -190});
    return root->gameObject();
}
