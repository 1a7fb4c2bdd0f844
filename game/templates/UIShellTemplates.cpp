/*
 * Assembles the shell's objects from UIKit pieces and hands the parts to the component that drives
 * each one. The three dialogs share BuildDialog for blocker, card, emblem and texts; the two
 * confirmations also share BuildConfirmLike, which adds the button pair. Register ties each
 * builder to a CommonUI path, and CommonUI later loads the templates by those same paths. Texts
 * that change per use are built empty and filled through the component.
 */
#include "game/templates/UIShellTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/templates/UIKit.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"
#include "game/ui/ImageMovieClip.h"
#include "game/ui/LoadingMask.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/Toast.h"
#include "game/ui/UICover.h"

using namespace engine;
using Style = UIKit::ButtonStyle;

namespace {

constexpr Vec2 DIALOG_SIZE{600.0f, 400.0f};
constexpr Vec2 BUTTON_SIZE{236.0f, 100.0f};
// Measured from the card's centre. The buttons reach from -172 to -72, which leaves 28 above the
// card's bottom edge at -200 and 22 below the message well, whose lower edge is at -50.
constexpr float BUTTON_Y = -122.0f;

// Clip states of the templates, played by an animator from the frame the object is built.
void AddAnimator(GameObject* go, const std::string& state, const std::string& clipPath) {
    // Each call adds its own Animator, so this suits objects with a single state; BuildLoadingMask
    // needs two and sets them up itself.
    auto* animator = go->AddComponent<Animator>();
    animator->AddState(state, Resources::Load<AnimationClip>(clipPath));
}

// The turning loading wheel, frame by frame.
void AddSpinner(RectTransform* spinner) {
    auto* clip = spinner->gameObject()->AddComponent<ImageMovieClip>();
    // Frame 0 is set at once, so the wheel is visible before the first step. Eight frames at an
    // interval of 0.09 make a loop of 0.72.
    clip->image = UIKit::AddImage(spinner, "UI/loading/spinner_0");
    clip->sheetPath = "UI/loading/spinner_{0}";
    clip->totalFrame = 8;
    clip->playInterval = 0.09f;
    clip->isLoop = true;
}

// Size and height are fixed here, so dialogs differ only in x: -136 and 136 for a pair, which
// leaves a gap of 36 between buttons 236 wide, or 0 for a single one.
Button* DialogButton(Transform* parent, const char* name, const std::string& label, Style style, float x) {
    return UIKit::MakeEffectButton(parent, name, label, style, {x, BUTTON_Y}, BUTTON_SIZE);
}

// The dimmed blocker and the paper card, pinned at its top edge, with a title and a message.
struct DialogParts {
    GameObject* root;
    RectTransform* dialog;
    // Handed on by the confirmations as imageMask; BuildAlert leaves it unconnected, so there it
    // only dims and blocks.
    Button* mask;
    Text* title;
    Text* content;
};

// Builds the parts back to front: blocker, card, then the card's children. The component that uses
// the parts is added by the caller, on the returned root.
DialogParts BuildDialog(const std::string& name, GameObject* parent, const std::string& emblem) {
    RectTransform* root = UIKit::Root(name, parent);
    Button* mask = UIKit::AddBlocker(root, 0.45f);
    RectTransform* dialog = UIKit::Centered("dialog", root, {0, 24}, DIALOG_SIZE);
    // The card takes raycasts itself, so a tap on it does not fall through to the mask behind.
    UIKit::AddImage(dialog, "UI/Common/dialog", Color::white(), true);
    RectTransform* well = UIKit::Stretched("well", dialog, 36, 150, 36, 80);
    UIKit::AddImage(well, "UI/Common/well");
    // The emblem's path also picks its size and offset. The 112 badge has its centre 6 below the
    // card's top edge and rises 50 above it; any other emblem is 60, sits 14 below and rises 16.
    bool badge = emblem == "UI/Common/badge_ad";
    RectTransform* mark = UIKit::Element("emblem", dialog, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                         {0, badge ? -6.0f : -14.0f}, badge ? Vec2{112, 112} : Vec2{60, 60});
    UIKit::AddImage(mark, emblem);
    // Anchored across the full top edge, so the size is relative to the card: 600 - 80 gives a
    // width of 520, starting 30 below the top.
    RectTransform* title = UIKit::Element("title", dialog, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 44});
    Text* titleText = UIKit::AddText(title, "", 34, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    // Lies inside the well, 24 in from its sides and 8 from its top and bottom, leaving 480 by 154
    // for the message. Change it together with the well's insets.
    RectTransform* content = UIKit::Stretched("content", dialog, 60, 158, 60, 88);
    Text* contentText = UIKit::AddText(content, "", 30, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    contentText->balanceLines = true;
    AddAnimator(root->gameObject(), "DialogOpen", "UI/Common/DialogOpen");
    return {root->gameObject(), dialog, mask, titleText, contentText};
}

// The component type is the caller's choice through `add`; everything after it works on the
// Confirm base, so a derived dialog needs no wiring of its own.
GameObject* BuildConfirmLike(Confirm* (*add)(GameObject*), const std::string& name, GameObject* parent,
                             const std::string& emblem, const std::string& confirmLabel) {
    DialogParts parts = BuildDialog(name, parent, emblem);
    Confirm* confirm = add(parts.root);
    confirm->imageMask = parts.mask;
    confirm->textTitle = parts.title;
    confirm->textContent = parts.content;
    Button* cancel = DialogButton(parts.dialog, "btnCancel", "取消", Style::Secondary, -136);
    Button* enter = DialogButton(parts.dialog, "btnEnter", confirmLabel, Style::Primary, 136);
    confirm->btnCancel = cancel;
    confirm->btnEnter = enter;
    // The labels are passed along with the buttons, so the captions can be replaced without
    // searching the children again.
    confirm->textCancel = UIKit::LabelOf(cancel);
    confirm->textConfirm = UIKit::LabelOf(enter);
    return parts.root;
}

}  // namespace

// Must run before CommonUI asks for one of these paths. Both sides use the same constants, so a
// path is changed in one place.
void UIShellTemplates::Register() {
    Resources::RegisterPrefab(std::string(CommonUI::CONFIRM_PATH), BuildConfirm);
    Resources::RegisterPrefab(std::string(CommonUI::AD_CONFIRM_PATH), BuildADConfirm);
    Resources::RegisterPrefab(std::string(CommonUI::ALERT_PATH), BuildAlert);
    Resources::RegisterPrefab(std::string(CommonUI::TOAST_PATH), BuildToast);
    Resources::RegisterPrefab(std::string(CommonUI::LOADING_MASK_PATH), BuildLoadingMask);
    Resources::RegisterPrefab(std::string(CommonUI::LOADING_UI_PATH), BuildLoadingUI);
}

GameObject* UIShellTemplates::BuildConfirm(GameObject* parent) {
    return BuildConfirmLike([](GameObject* go) { return go->AddComponent<Confirm>(); }, "Confirm", parent,
                            "UI/Common/pin", "确定");
}

GameObject* UIShellTemplates::BuildADConfirm(GameObject* parent) {
    // The return type is spelled out because the lambda must convert to a function pointer
    // returning Confirm*; deduced, it would return ADConfirm* and not convert.
    return BuildConfirmLike([](GameObject* go) -> Confirm* { return go->AddComponent<ADConfirm>(); },
                            "ADConfirm", parent, "UI/Common/badge_ad", "观看广告");
}

GameObject* UIShellTemplates::BuildAlert(GameObject* parent) {
    DialogParts parts = BuildDialog("Alert", parent, "UI/Common/pin");
    auto* alert = parts.root->AddComponent<AlertBox>();
    alert->textTitle = parts.title;
    alert->textContent = parts.content;
    alert->btnEnter = DialogButton(parts.dialog, "btnEnter", "确定", Style::Primary, 0);
    return parts.root;
}

GameObject* UIShellTemplates::BuildToast(GameObject* parent) {
    // Anchor and pivot are both at the bottom centre, so the toast's lower edge stands 210 above
    // the parent's and its top at 306.
    RectTransform* root = UIKit::Element("Toast", parent ? parent->transform() : nullptr, {0.5f, 0},
                                         {0.5f, 0}, {0.5f, 0}, {0, 210}, {600, 96});
    auto* toast = root->gameObject()->AddComponent<Toast>();
    // Neither this image nor the text is a raycast target, so the toast as built lets touches
    // through.
    toast->imageBg = UIKit::AddImage(root, "UI/Common/toast");
    RectTransform* text = UIKit::Stretched("content", root, 36, 8, 36, 8);
    toast->textContent = UIKit::AddText(text, "", 28, Color::white(), TextAnchor::MiddleCenter);
    return root->gameObject();
}

GameObject* UIShellTemplates::BuildLoadingMask(GameObject* parent) {
    RectTransform* root = UIKit::Root("LoadingMaskUI", parent);
    // Covers the screen in its own proportions; it takes every touch.
    UIKit::AddImage(UIKit::Stretched("cover", root), "UI/loading/cover", Color::white(), true)
        ->gameObject()
        ->AddComponent<UICover>();
    // The column below is placed by hand from the centre: logo 30 to 270, title -52 to 12,
    // subtitle -88 to -52, content -140 to -96, spinner -228 to -164. Moving one means checking
    // its neighbours.
    RectTransform* logo = UIKit::Centered("logo", root, {0, 150}, {240, 240});
    UIKit::AddImage(logo, "UI/loading/logo");
    RectTransform* title = UIKit::Centered("title", root, {0, -20}, {600, 64});
    UIKit::AddText(title, "图钉板", 48, UIKit::Palette("brown"), TextAnchor::MiddleCenter);
    // The name in both scripts, as on the start page: the first loading comes before the
    // translations.
    UIKit::AddText(UIKit::Centered("subtitle", root, {0, -70}, {600, 36}), "P I N B O A R D", 24,
                   UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);
    RectTransform* content = UIKit::Centered("content", root, {0, -118}, {640, 44});
    auto* mask = root->gameObject()->AddComponent<LoadingMask>();
    mask->textContent = UIKit::AddText(content, "", 26, UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);
    RectTransform* spinner = UIKit::Centered("spinner", root, {0, -196}, {64, 64});
    AddSpinner(spinner);
    auto* animator = root->gameObject()->AddComponent<Animator>();
    animator->AddState("LoadingOpen", Resources::Load<AnimationClip>("UI/loading/LoadingOpen"));
    // Uses the component's own constant, so the state name here and in LoadingMask cannot drift
    // apart.
    animator->AddState(LoadingMask::CLOSE_STATE, Resources::Load<AnimationClip>("UI/loading/LoadingClose"));
    return root->gameObject();
}

GameObject* UIShellTemplates::BuildLoadingUI(GameObject* parent) {
    RectTransform* root = UIKit::Root("LoadingUI", parent);
    // Both stages block touches; only the second shows anything.
    UIKit::AddImage(root, "", Color(0, 0, 0, 0), true);
    auto* indicator = root->gameObject()->AddComponent<LoadingUI>();
    // The first stage is an empty object; touches are stopped by the clear image on the root,
    // whichever stage is active.
    indicator->objFirst = UIKit::Stretched("first", root)->gameObject();
    RectTransform* last = UIKit::Stretched("last", root);
    indicator->objLast = last->gameObject();
    UIKit::AddImage(UIKit::Stretched("dim", last), "", UIKit::Palette("shadow", 0.18f));
    RectTransform* card = UIKit::Centered("card", last, {0, 0}, {320, 240});
    UIKit::AddImage(card, "UI/Common/dialog");
    RectTransform* spinner = UIKit::Centered("spinner", card, {0, 30}, {84, 84});
    AddSpinner(spinner);
    RectTransform* content = UIKit::Element("content", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-40, 40});
    indicator->textContent =
        UIKit::AddText(content, "", 24, UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);
    // Sits on the second stage and not on the root, so the clip belongs to the part that is
    // switched on later.
    AddAnimator(last->gameObject(), "IndicatorShow", "UI/loading/IndicatorShow");
    // Starts hidden; the LoadingUI component holds the reference it needs to bring it up.
    last->gameObject()->SetActive(false);
    return root->gameObject();
}
