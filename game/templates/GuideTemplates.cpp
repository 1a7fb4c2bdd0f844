#include "game/templates/GuideTemplates.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "game/config/LocalizationConfig.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/GuideHighlightMask.h"
#include "game/level/GuideProcessor.h"
#include "game/level/GuideSingleGameLayer.h"
#include "game/level/UIGuideForceTips.h"
#include "game/level/UIGuideMask.h"
#include "game/level/UIGuideTargetFrame.h"
#include "game/templates/UIKit.h"
#include "game/ui/UICloseButtonDelay.h"

using namespace engine;

namespace {

const std::string ART = "UI/guide/";

constexpr Vec2 DIALOG_SIZE{600.0f, 430.0f};
// Low on the screen, so the target pattern above the board stays in view.
constexpr float DIALOG_Y = -120.0f;
// Margins of the highlighted hole around its target.
constexpr float HOLE_MARGIN = 14.0f;
// From the pointer to the arrow's tip.
constexpr Vec2 ARROW_PLACE{70.0f, 150.0f};
// From the pointer to the fingertip, and the finger's turn (degrees, anticlockwise) from its art,
// which points up and a little left.
constexpr Vec2 FINGER_PLACE{52.0f, 38.0f};
constexpr float FINGER_TURN = 60.0f;

std::shared_ptr<AnimationClip> Clip(const std::string& name) {
    return Resources::Load<AnimationClip>(ART + name);
}

void Loop(GameObject* go, const std::string& clip) {
    go->AddComponent<Animation>()->clip = Clip(clip);
}

// An element of no size at the parent's centre: the point its children are drawn around.
RectTransform* Point(const std::string& name, Transform* parent) {
    return UIKit::Centered(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// An image whose pivot is the given point of its art (fractions from the bottom-left).
Image* PivotImage(const std::string& name, Transform* parent, const std::string& art, Vec2 size, Vec2 pivot) {
    RectTransform* rt = UIKit::Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0.0f, 0.0f}, size);
    return UIKit::AddImage(rt, ART + art);
}

}  // namespace

void GuideTemplates::Register() {
    Resources::RegisterPrefab(std::string(GuideProcessor::UI_GUIDE_TIPS), BuildForceTips);
    Resources::RegisterPrefab(std::string(GuideForceHintStep::GUIDE_MASK_PATH), BuildGuideMask);
}

GameObject* GuideTemplates::BuildForceTips(GameObject* parent) {
    RectTransform* root = UIKit::Root("GuideForceTips", parent);
    // Built inactive: the panel's component wakes up with every field in place.
    root->gameObject()->SetActive(false);
    auto* tips = root->gameObject()->AddComponent<UIGuideForceTips>();
    auto* delay = root->gameObject()->AddComponent<UICloseButtonDelay>();
    tips->delayCall = delay;

    // Catches every touch while the tip is shown, also before the close is armed.
    UIKit::AddBlocker(root, 0.45f);
    RectTransform* dialog = UIKit::Centered("dialog", root, {0.0f, DIALOG_Y}, DIALOG_SIZE);
    UIKit::AddImage(dialog, "UI/Common/dialog", Color::white(), true);
    RectTransform* well = UIKit::Stretched("well", dialog, 36.0f, 90.0f, 36.0f, 118.0f);
    UIKit::AddImage(well, "UI/Common/well");
    RectTransform* emblem = UIKit::Element("emblem", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                                           {0.0f, -6.0f}, {112.0f, 112.0f});
    UIKit::AddImage(emblem, ART + "badge_guide");
    RectTransform* title = UIKit::Element("title", dialog, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                          {0.0f, -66.0f}, {-80.0f, 40.0f});
    UIKit::AddText(title, "新手指引", 28, UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);
    RectTransform* content = UIKit::Stretched("textTips", dialog, 60.0f, 102.0f, 60.0f, 130.0f);
    tips->textTips = UIKit::AddText(content, "", 32, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    tips->textTips->balanceLines = true;

    // The third puzzle's picture sits above the card and pops in with it.
    RectTransform* picture = UIKit::Element("objGuide1003", dialog, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f},
                                            {0.0f, 48.0f}, {400.0f, 260.0f});
    UIKit::AddImage(picture, ART + "guide_1003");
    picture->gameObject()->SetActive(false);
    tips->objGuide1003 = picture->gameObject();

    // The whole screen closes the panel once armed; the line at the foot of the card, never over
    // the board, appears with it.
    RectTransform* full = UIKit::Stretched("btnMask", root);
    UIKit::AddImage(full, "", Color(1.0f, 1.0f, 1.0f, 0.0f), true);
    auto* button = full->gameObject()->AddComponent<Button>();
    button->colors.pressedColor = button->colors.normalColor;
    tips->btnMask = button;
    RectTransform* hint = UIKit::Element("textContinue", dialog, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                         {0.0f, 30.0f}, {-80.0f, 44.0f});
    UIKit::AddText(hint, "点击任意处继续", 26, UIKit::Palette("brown"), TextAnchor::MiddleCenter);
    delay->transFadeList.emplace_back(hint);

    auto* animator = root->gameObject()->AddComponent<Animator>();
    animator->AddState(OPEN_STATE, Resources::Load<AnimationClip>("UI/Common/DialogOpen"));
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* GuideTemplates::BuildGuideMask(GameObject* parent) {
    RectTransform* root = UIKit::Root("GuideUIMask", parent);
    root->gameObject()->SetActive(false);
    auto* guide = root->gameObject()->AddComponent<UIGuideMask>();

    RectTransform* maskRt = UIKit::Stretched("mask", root);
    auto* mask = maskRt->gameObject()->AddComponent<GuideHighlightMask>();
    mask->color = UIKit::Palette("shadow", 0.6f);
    mask->offsetLeft = mask->offsetRight = mask->offsetUp = mask->offsetDown = HOLE_MARGIN;
    guide->mask = mask;

    // The arrow beside the target, pointing at it; the finger taps it, a ripple under its tip.
    RectTransform* clip = UIKit::Stretched("clip", root);
    clip->gameObject()->AddComponent<RectMask2D>();
    guide->transClip = clip;
    RectTransform* arrow = Point("objArrow", clip);
    // Its clip moves the image inside "place", which keeps it off the finger, at the target's rim.
    RectTransform* place = Point("place", arrow);
    place->SetAnchoredPosition(ARROW_PLACE);
    PivotImage("image", place, "arrow", {130.0f, 110.0f}, {16.0f / 130.0f, 18.0f / 110.0f});
    Loop(arrow->gameObject(), "GuideArrowBob");
    guide->objArrow = arrow->gameObject();

    RectTransform* finger = Point("objFinger", clip);
    // Turned to point left from the target's right, its tip on the target's rim: the hand lies
    // beside the target and off the name under it.
    RectTransform* fingerPlace = Point("place", finger);
    fingerPlace->SetAnchoredPosition(FINGER_PLACE);
    fingerPlace->localEulerAngles = {0.0f, 0.0f, FINGER_TURN};
    RectTransform* ripple = UIKit::Centered("ripple", fingerPlace, {0.0f, 0.0f}, {96.0f, 96.0f});
    guide->rawImageFx = UIKit::AddImage(ripple, ART + "ripple");
    PivotImage("image", fingerPlace, "finger", {150.0f, 170.0f}, {34.0f / 150.0f, 148.0f / 170.0f});
    Loop(finger->gameObject(), "GuideFingerTap");
    guide->objFinger = finger->gameObject();

    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* GuideTemplates::BuildGameGuide(GameObject* parent) {
    RectTransform* root = RectTransform::Create(std::string(GuideSingleGameLayer::OBJECT_NAME),
                                                parent ? parent->transform() : nullptr);
    root->gameObject()->AddComponent<Canvas>()->sortingOrder = OVERLAY_SORTING_ORDER;
    auto* layer = root->gameObject()->AddComponent<GuideSingleGameLayer>();

    RectTransform* overlay = UIKit::Stretched("objPinboardLoad", root);
    overlay->gameObject()->SetActive(false);
    auto* frame = overlay->gameObject()->AddComponent<UIGuideTargetFrame>();
    // The corner art is the top-left bracket; the others are it turned.
    const float turns[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    for (int i = 0; i < 4; ++i) {
        Image* corner = PivotImage("corner" + std::to_string(i), overlay, "frame_corner", {56.0f, 56.0f},
                                   {10.0f / 56.0f, 46.0f / 56.0f});
        corner->transform()->localEulerAngles.z = turns[i];
        frame->corners[i] = corner->rectTransform();
    }
    RectTransform* tag = UIKit::Centered("tag", overlay, {0.0f, 0.0f}, {128.0f, 56.0f});
    UIKit::AddImage(tag, ART + "tag");
    RectTransform* label = UIKit::Stretched("text", tag, 10.0f, 6.0f, 10.0f, 6.0f);
    UIKit::AddText(label, "目标", 28, UIKit::Palette("white"), TextAnchor::MiddleCenter);
    frame->tag = tag;
    Loop(overlay->gameObject(), "GuideFramePulse");

    layer->objPinboardLoad = overlay->gameObject();
    LocalizationConfig::Instance().ReplaceUIString(root->gameObject());
    return root->gameObject();
}
