/*
 * Builds the editor's frame in code: a header card at the top and a tool card at the bottom, both
 * limited to COLUMN_WIDTH by FitWidth. Build adds the bar component first, since the status text
 * reads its font size from it, and then stores the texts, the button row and the buttons in its
 * fields. Listeners are not attached here.
 */
#include "game/templates/MobileEditorGameBarTemplate.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/editor/UIMobileEditorGameBar.h"
#include "game/templates/UIKit.h"

using namespace engine;
using Style = UIKit::ButtonStyle;

namespace {

// Holds three blocks, measured from the top: the title from 26 to 62, the guide from 66 to 150 and
// the status well from 154 to 220. A taller guide needs a taller header.
constexpr float HEADER_HEIGHT = 244.0f;
constexpr float CARD_MARGIN = 14.0f;
// The button row is inset by 30 below and 28 above, which leaves 158 - 58 = 100, the height of a
// button.
constexpr float BAR_HEIGHT = 158.0f;
constexpr Vec2 BUTTON_SIZE{150.0f, 100.0f};

}  // namespace

void MobileEditorGameBarTemplate::Register() {
    Resources::RegisterPrefab(std::string(PATH), &MobileEditorGameBarTemplate::Build);
}

GameObject* MobileEditorGameBarTemplate::Build(GameObject* parent) {
    RectTransform* root = UIKit::Root("MobileEditorGameBar", parent);
    auto* bar = root->gameObject()->AddComponent<UIMobileEditorGameBar>();

    RectTransform* header =
        UIKit::Element("header", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-2 * CARD_MARGIN, HEADER_HEIGHT});
    UIKit::FitWidth(header, COLUMN_WIDTH, CARD_MARGIN);
    UIKit::AddImage(header, "UI/Common/dialog", Color::white(), true);
    RectTransform* title = UIKit::Element("title", header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-96, 36});
    UIKit::AddText(title, "关卡编辑器", 22, UIKit::Palette("brown"), TextAnchor::MiddleCenter);
    RectTransform* guide = UIKit::Element("guide", header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -66}, {-84, 84});
    bar->textGuide = UIKit::AddText(guide, "", 28, UIKit::Palette("ink"), TextAnchor::MiddleCenter);
    // Two lines: a saved file's name with the rules' verdict on it.
    RectTransform* well = UIKit::Element("statusWell", header, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-64, 66});
    UIKit::AddImage(well, "UI/Common/well");
    RectTransform* status = UIKit::Stretched("status", well, 18, 3, 18, 3);
    Text* statusText =
        UIKit::AddText(status, "", bar->statusFontSize, UIKit::Palette("sageDeep"), TextAnchor::MiddleCenter);
    statusText->lineSpacing = 1.0f;
    bar->textContent = statusText;

    RectTransform* tools =
        UIKit::Element("tools", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-2 * CARD_MARGIN, BAR_HEIGHT});
    UIKit::FitWidth(tools, COLUMN_WIDTH, CARD_MARGIN);
    UIKit::AddImage(tools, "UI/Common/dialog", Color::white(), true);
    RectTransform* row = UIKit::Stretched("buttons", tools, 26, 30, 26, 28);
    bar->buttonRow = row;
    // Every button is made at {0, 0}. Their spacing is not decided here; the bar gets the row
    // itself through buttonRow.
    auto button = [row](const char* name, const char* label, Style style) {
        return UIKit::MakeButton(row, name, label, style, {0, 0}, BUTTON_SIZE);
    };
    bar->btnReset = button("btnReset", "重置", Style::Secondary);
    bar->btnRedo = button("btnRedo", "撤销", Style::Secondary);
    bar->btnGoSetRope = button("btnGoSetRope", "拖动", Style::Primary);
    bar->btnEditor = button("btnEditor", "编辑", Style::Primary);
    bar->btnGoToSave = button("btnGoToSave", "文件", Style::Secondary);
    // Starts hidden while btnGoSetRope shows, so four of the five buttons are visible at first.
    bar->btnEditor->gameObject()->SetActive(false);
    return root->gameObject();
}
