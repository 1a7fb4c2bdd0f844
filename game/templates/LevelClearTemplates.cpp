/*
 * Builds the screens shown after a cleared level and after a completed chapter, and registers both
 * under the paths PinboardUIProcessor names. BuildFrame makes the parts they share and returns
 * them with the root still inactive. Each builder then adds its own component, logos and buttons,
 * and activates the root as its last step. The level screen is laid out from the card's centre
 * first and then re-anchored to the top, so that UICardFit can work with a card of changing
 * height.
 */
#include "game/templates/LevelClearTemplates.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/pinboard/PinboardUIProcessor.h"
#include "game/pinboard/UIPinboardSingleClear.h"
#include "game/pinboard/UIPinboardStageClear.h"
#include "game/templates/UIKit.h"
#include "game/ui/UIAnimationEffect.h"
#include "game/ui/UICardFit.h"

using namespace engine;
using Style = UIKit::ButtonStyle;

namespace {

// A plain character pointer: joining it to a string literal needs std::string(ART) first, while
// ART + name works because name is already a std::string.
constexpr const char* ART = "UI/level/";
constexpr Vec2 PANEL_SIZE{600.0f, 800.0f};
constexpr Vec2 WIDE_BUTTON{380.0f, 104.0f};

std::shared_ptr<AnimationClip> Clip(const std::string& name) {
    return Resources::Load<AnimationClip>(ART + name);
}

Button* PanelButton(Transform* parent, const char* name, const std::string& label, Style style, float y) {
    return UIKit::MakeEffectButton(parent, name, label, style, {0.0f, y}, WIDE_BUTTON);
}

// Keeps the element where it is, measured from the top of its parent instead of its centre.
void AnchorToTop(RectTransform* rt) {
    const auto* parent = dynamic_cast<const RectTransform*>(rt->parent());
    // Stretched elements are left alone, because a single offset from one anchor point does not
    // describe them.
    if (!parent || rt->anchorMin != rt->anchorMax) return;
    const Vec2 at = rt->anchoredPosition();
    // The distance from the old anchor up to the parent's top. A button at y = -150 in the
    // 800-unit card has rise 0.5 * 800 = 400 and ends at -550 from the top, the same place. An
    // element already anchored to the top has rise 0 and keeps its position.
    const float rise = (1.0f - rt->anchorMin.y) * parent->rect().height;
    rt->anchorMin.y = rt->anchorMax.y = 1.0f;
    rt->SetAnchoredPosition({at.x, at.y - rise});
}

// The dimmed blocker, the paper card with its ribbon and the fixed clear text, and the open and
// close clips on the root. The root is built inactive: its screen component wakes up with every
// field in place.
struct ClearParts {
    // Still inactive when handed over; the builder has to activate it.
    RectTransform* root;
    RectTransform* panel;
    Animation* anim;
    Text* textClear;
};

ClearParts BuildFrame(const std::string& name, GameObject* parent, const std::string& clearText) {
    RectTransform* root = UIKit::Root(name, parent);
    root->gameObject()->SetActive(false);
    UIKit::AddBlocker(root, 0.5f);
    RectTransform* panel = UIKit::Centered("panel", root, {0.0f, 30.0f}, PANEL_SIZE);
    UIKit::AddImage(panel, "UI/Common/dialog", Color::white(), true);
    RectTransform* ribbon = UIKit::Element("ribbon", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                                           {0.0f, -6.0f}, {520.0f, 128.0f});
    UIKit::AddImage(ribbon, std::string(ART) + "clear_ribbon");
    RectTransform* label = UIKit::Stretched("textClear", ribbon, 70.0f, 30.0f, 70.0f, 22.0f);
    Text* textClear = UIKit::AddText(label, clearText, 40, Color::white(), TextAnchor::MiddleCenter);

    auto* anim = root->gameObject()->AddComponent<Animation>();
    // Each clip is stored under its own file name, the same constant BuildLevelClear gives to
    // UIAnimationEffect, so the names must stay equal.
    anim->AddClip(Clip(LevelClearTemplates::OPEN_CLIP), LevelClearTemplates::OPEN_CLIP);
    anim->AddClip(Clip(LevelClearTemplates::CLOSE_CLIP), LevelClearTemplates::CLOSE_CLIP);
    // The open clip is also the component's default clip.
    anim->clip = anim->GetClip(LevelClearTemplates::OPEN_CLIP);
    return {root, panel, anim, textClear};
}

// A soft turning glow behind a cork plate; the logo sits on the plate.
Image* BuildLogo(Transform* parent, const std::string& name, Vec2 position, float plateSize) {
    // Sizes follow the plate: for 220 the glow is 418 and the logo 154. Glow and plate are
    // siblings, so the spin on the glow does not turn the plate or the logo, which is the plate's
    // child.
    RectTransform* glow =
        UIKit::Centered(name + "Glow", parent, position, {plateSize * 1.9f, plateSize * 1.9f});
    UIKit::AddImage(glow, std::string(ART) + "clear_glow");
    auto* spin = glow->gameObject()->AddComponent<Animation>();
    spin->clip = Clip("ClearGlowSpin");
    RectTransform* plate = UIKit::Centered(name + "Plate", parent, position, {plateSize, plateSize});
    UIKit::AddImage(plate, std::string(ART) + "clear_plate");
    RectTransform* logo = UIKit::Centered(name, plate, {0.0f, 0.0f}, {plateSize * 0.7f, plateSize * 0.7f});
    // Shown once the level's logo is in place.
    logo->gameObject()->SetActive(false);
    return UIKit::AddImage(logo, "");
}

}  // namespace

void LevelClearTemplates::Register() {
    Resources::RegisterPrefab(std::string(PinboardUIProcessor::LEVEL_CLEAR_PATH), BuildLevelClear);
    Resources::RegisterPrefab(std::string(PinboardUIProcessor::LEVEL_STAGE_CLEAR_PATH), BuildStageLevelClear);
}

GameObject* LevelClearTemplates::BuildLevelClear(GameObject* parent) {
    ClearParts parts = BuildFrame("LevelClear", parent, "过关啦!");
    auto* screen = parts.root->gameObject()->AddComponent<UIPinboardSingleClear>();
    auto* effect = parts.root->gameObject()->AddComponent<UIAnimationEffect>();
    effect->animObj = parts.anim;
    effect->animOpenName = OPEN_CLIP;
    effect->animCloseName = CLOSE_CLIP;
    screen->effectAnim = effect;
    screen->textClear = parts.textClear;

    // Laid out from the card's top: the card is as tall as the buttons it shows need.
    screen->imageLogo = BuildLogo(parts.panel, "imageLogo", {0.0f, 150.0f}, 220.0f);
    RectTransform* name = UIKit::Centered("textLevel", parts.panel, {0.0f, -20.0f}, {480.0f, 64.0f});
    screen->textLevel = UIKit::AddText(name, "", 46, UIKit::Palette("ink"), TextAnchor::MiddleCenter);

    Button* next = PanelButton(parts.panel, "btnNext", "下一关", Style::Primary, -150.0f);
    screen->btnNext = next;
    // Centred near the button's top right corner, the 64-unit marker sticks out 32 - 14 = 18 to
    // the right and 32 - 10 = 22 above.
    RectTransform* marker = UIKit::Element("objAD", next->transform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                                           {0.5f, 0.5f}, {-14.0f, -10.0f}, {64.0f, 64.0f});
    UIKit::AddImage(marker, "UI/Common/badge_ad");
    screen->objAD = marker->gameObject();
    screen->btnReturn = PanelButton(parts.panel, "btnReturn", "返回", Style::Secondary, -276.0f);
    // Has to run after the last child of the card is added, since a later one would stay tied to
    // the centre. Only direct children are visited: the marker keeps its anchor on the button, and
    // the ribbon is at the top already.
    for (int i = 0; i < parts.panel->childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(parts.panel->GetChild(i))) AnchorToTop(child);
    auto* fit = parts.panel->gameObject()->AddComponent<UICardFit>();
    fit->buttons = {static_cast<RectTransform*>(next->transform()),
                    static_cast<RectTransform*>(screen->btnReturn->transform())};
    // The three values restate the layout above, measured from the card's top. The first button's
    // centre is at 400 + 150 = 550, the next is 276 - 150 = 126 lower, and 400 - 276 - 52 = 72
    // remains below the last one. Moving either button means changing these too.
    fit->firstY = PANEL_SIZE.y * 0.5f + 150.0f;
    fit->spacing = 126.0f;
    fit->bottomMargin = PANEL_SIZE.y * 0.5f - 276.0f - WIDE_BUTTON.y * 0.5f;

    parts.root->gameObject()->SetActive(true);
    return parts.root->gameObject();
}

GameObject* LevelClearTemplates::BuildStageLevelClear(GameObject* parent) {
    ClearParts parts = BuildFrame("StageLevelClear", parent, "本章完成!");
    auto* screen = parts.root->gameObject()->AddComponent<UIPinboardStageClear>();
    screen->textClear = parts.textClear;

    RectTransform* name = UIKit::Centered("textLevel", parts.panel, {0.0f, 210.0f}, {480.0f, 56.0f});
    screen->textLevel = UIKit::AddText(name, "", 40, UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);
    RectTransform* glow = UIKit::Centered("glow", parts.panel, {0.0f, 10.0f}, {480.0f, 480.0f});
    UIKit::AddImage(glow, std::string(ART) + "clear_glow");
    glow->gameObject()->AddComponent<Animation>()->clip = Clip("ClearGlowSpin");
    constexpr float SPACING = 170.0f;
    // Rounds up so that a partly filled last row counts: five logos at three to a row would give
    // (5 + 3 - 1) / 3 = 2.
    constexpr int ROWS = (STAGE_LOGO_COUNT + STAGE_LOGO_ROW - 1) / STAGE_LOGO_ROW;
    for (int i = 0; i < STAGE_LOGO_COUNT; ++i) {
        const int row = i / STAGE_LOGO_ROW;
        // The last row may hold fewer logos, and its own count is what centres it.
        const int inRow = std::min(STAGE_LOGO_ROW, STAGE_LOGO_COUNT - row * STAGE_LOGO_ROW);
        // Centres the row on x = 0: three logos stand at -170, 0 and 170, two at -85 and 85.
        const float x = (static_cast<float>(i % STAGE_LOGO_ROW) - (inRow - 1) * 0.5f) * SPACING;
        // The rows are centred on y = 10, the centre of the glow, with row 0 on top; two rows
        // would lie at 95 and -75.
        const float y = 10.0f + ((ROWS - 1) * 0.5f - static_cast<float>(row)) * SPACING;
        RectTransform* place =
            UIKit::Centered("imageLogo" + std::to_string(i + 1), parts.panel, {x, y}, {132.0f, 132.0f});
        // Shown once a level's logo is in place.
        place->gameObject()->SetActive(false);
        // Stored in order from index 0, while the object names count from 1, so imageLogos[0] is
        // "imageLogo1".
        screen->imageLogos.emplace_back(UIKit::AddImage(place, ""));
    }
    // Only one of the two is shown; they share the place.
    screen->btnToSelect = PanelButton(parts.panel, "btnToSelect", "选择关卡", Style::Primary, -250.0f);
    screen->btnReturn = PanelButton(parts.panel, "btnReturn", "返回", Style::Primary, -250.0f);

    parts.root->gameObject()->SetActive(true);
    return parts.root->gameObject();
}
