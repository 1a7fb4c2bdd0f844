#include "game/templates/StartPageTemplate.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/startup/StartMenuProcessor.h"
#include "game/startup/UIStartPage.h"
#include "game/templates/UIKit.h"
#include "game/util/EventTriggerComponent.h"

using namespace engine;

namespace {

// The board art's size (its pixels) and where it stands, in canvas units from the centre.
constexpr Vec2 BOARD_SIZE{540.0f, 470.0f};
constexpr Vec2 BOARD_POSITION{6.0f, -21.0f};

}  // namespace

void StartPageTemplate::Register() {
    Resources::RegisterPrefab(std::string(PATH), &StartPageTemplate::Build);
}

GameObject* StartPageTemplate::Build(GameObject* parent) {
    RectTransform* page = UIKit::Root(std::string(StartMenuProcessor::START_MENU_NAME), parent);
    auto* startPage = page->gameObject()->AddComponent<UIStartPage>();

    // The paper wash is only gradients, so it stretches to any window; the pinned board over it
    // keeps its drawn proportions at a fixed size of the reference canvas, which every window's
    // canvas holds whole.
    RectTransform* bg = UIKit::Stretched("imageBg", page);
    UIKit::AddImage(bg, "UI/start/background", Color::white(), true);
    startPage->evtImageBg = bg->gameObject()->AddComponent<TolkLib::UI::EventTriggerComponent>();
    UIKit::AddImage(UIKit::Centered("imageBoard", page, BOARD_POSITION, BOARD_SIZE), "UI/start/board");

    UIKit::AddText(UIKit::Centered("title", page, {0.0f, 420.0f}, {640.0f, 120.0f}), "图钉板", 96,
                   UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    UIKit::AddText(UIKit::Centered("subtitle", page, {0.0f, 330.0f}, {640.0f, 60.0f}), "P I N B O A R D", 34,
                   UIKit::Palette("inkSoft"), TextAnchor::MiddleCenter);

    RectTransform* hint = UIKit::Centered("tapHint", page, {0.0f, -410.0f}, {420.0f, 92.0f});
    UIKit::AddImage(hint, "UI/start/pill");
    UIKit::AddText(UIKit::Stretched("label", hint, 0.0f, 6.0f, 0.0f, 0.0f), "点击开始 · Tap to start", 30,
                   UIKit::Palette("sageDeep"), TextAnchor::MiddleCenter);
    // A slow breath draws the eye to the hint without hurrying the player.
    Tween::Scale(hint, 1.06f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    return page->gameObject();
}
