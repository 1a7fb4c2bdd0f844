/*
 * Builds the file panel in code: a dimming blocker over the screen, then a dialog card with number
 * rows, a name field and four buttons. Build adds the panel component first and stores the created
 * fields and buttons in it; it attaches no listeners and fills in no values. NumberRow and Field
 * do the repeated work. Positions inside the dialog run from its centre, with y upwards.
 */
#include "game/templates/MobileEditorFilePanelTemplate.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/editor/UIMobileEditorFilePanel.h"
#include "game/templates/UIKit.h"

using namespace engine;
using Style = UIKit::ButtonStyle;

namespace {

constexpr Vec2 DIALOG_SIZE{640.0f, 820.0f};
// Fields of this width at x = 0 and x = 168 end at 68 and start at 100, which leaves 32 units for
// the sign between them.
constexpr Vec2 NUMBER_SIZE{136.0f, 84.0f};
// Placed at x = -138 and 138, two buttons have 276 - 256 = 20 units between them.
constexpr Vec2 BUTTON_SIZE{256.0f, 100.0f};
constexpr float FIELD_X = 0.0f;  // centre of a row's first field
constexpr float SECOND_FIELD_X = 168.0f;
constexpr float LABEL_X = -170.0f;

Text* Label(RectTransform* parent, const char* name, const std::string& content, Vec2 position, Vec2 size,
            int fontSize, const std::string& color, TextAnchor anchor) {
    return UIKit::AddText(UIKit::Centered(name, parent, position, size), content, fontSize,
                          UIKit::Palette(color), anchor);
}

// The image takes the touches that open the field. Text and hint have the same insets and
// alignment, so typed text appears where the hint stood. Whole numbers are centred, other text
// starts at the left.
InputField* Field(RectTransform* parent, const char* name, Vec2 position, Vec2 size, const std::string& hint,
                  InputField::ContentType type, int limit) {
    RectTransform* rt = UIKit::Centered(name, parent, position, size);
    UIKit::AddImage(rt, "UI/editor/field", Color::white(), true);
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->contentType = type;
    field->characterLimit = limit;
    const TextAnchor anchor =
        type == InputField::ContentType::IntegerNumber ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
    field->textComponent =
        UIKit::AddText(UIKit::Stretched("text", rt, 22, 4, 22, 0), "", 32, UIKit::Palette("ink"), anchor);
    field->placeholder = UIKit::AddText(UIKit::Stretched("placeholder", rt, 22, 4, 22, 0), hint, 28,
                                        UIKit::Palette("inkSoft"), anchor);
    return field;
}

// A row of two whole numbers: "label  [a] x [b]".
void NumberRow(RectTransform* dialog, const char* name, const char* label, float y, Ref<InputField>& first,
               Ref<InputField>& second) {
    // The joined name is a temporary that lives until the call ends, so its c_str() must not be
    // kept beyond it.
    Label(dialog, (std::string(name) + "Label").c_str(), label, {LABEL_X, y}, {170, 60}, 30, "ink",
          TextAnchor::MiddleLeft);
    constexpr auto NUMBER = InputField::ContentType::IntegerNumber;
    // Writes straight into the caller's Ref. The limit of 2 characters caps the number at 99.
    first = Field(dialog, (std::string(name) + "X").c_str(), {FIELD_X, y}, NUMBER_SIZE, "", NUMBER, 2);
    Label(dialog, (std::string(name) + "By").c_str(), "\xC3\x97", {(FIELD_X + SECOND_FIELD_X) * 0.5f, y},
          {60, 60}, 32, "inkSoft", TextAnchor::MiddleCenter);
    second =
        Field(dialog, (std::string(name) + "Y").c_str(), {SECOND_FIELD_X, y}, NUMBER_SIZE, "", NUMBER, 2);
}

}  // namespace

void MobileEditorFilePanelTemplate::Register() {
    Resources::RegisterPrefab(std::string(PATH), &MobileEditorFilePanelTemplate::Build);
}

GameObject* MobileEditorFilePanelTemplate::Build(GameObject* parent) {
    RectTransform* root = UIKit::Root("MobileEditorFilePanel", parent);
    auto* panel = root->gameObject()->AddComponent<UIMobileEditorFilePanel>();
    // Added before the dialog, so it lies behind the card and over whatever is below the panel.
    UIKit::AddBlocker(root, 0.45f);
    RectTransform* dialog = UIKit::Centered("dialog", root, {0, 20}, DIALOG_SIZE);
    UIKit::AddImage(dialog, "UI/Common/dialog", Color::white(), true);

    Label(dialog, "title", "关卡文件", {0, 346}, {520, 56}, 36, "ink", TextAnchor::MiddleCenter);
    // Drawn behind the rows that follow. It spans y = 34 to 322 and so frames both number rows and
    // the hint at 70.
    RectTransform* boardWell = UIKit::Centered("boardWell", dialog, {0, 178}, {560, 288});
    UIKit::AddImage(boardWell, "UI/Common/well");
    NumberRow(dialog, "size", "钉子", 250, panel->inputWidthCount, panel->inputHeightCount);
    NumberRow(dialog, "spacing", "间距", 150, panel->inputWidthInterval, panel->inputHeightInterval);
    Label(dialog, "boardHint", "“重置”按这些数值建新棋盘", {0, 70}, {520, 40}, 24, "inkSoft",
          TextAnchor::MiddleCenter);

    Label(dialog, "nameLabel", "名字", {LABEL_X, -36}, {170, 60}, 30, "ink", TextAnchor::MiddleLeft);
    panel->inputFileName = Field(dialog, "name", {40, -36}, {290, 84}, "关卡名",
                                 InputField::ContentType::Standard, FILE_NAME_LIMIT);
    // A label of its own, 12 units after the field's right edge at 185: the ending is not part of
    // the text in inputFileName.
    Label(dialog, "extension", ".bytes", {242, -36}, {90, 60}, 26, "inkSoft", TextAnchor::MiddleLeft);

    panel->btnSave = UIKit::MakeButton(dialog, "btnSave", "保存", Style::Primary, {-138, -170}, BUTTON_SIZE);
    panel->btnCopy = UIKit::MakeButton(dialog, "btnCopy", "复制", Style::Primary, {138, -170}, BUTTON_SIZE);
    panel->btnRead =
        UIKit::MakeButton(dialog, "btnRead", "读取并试玩", Style::Secondary, {-138, -290}, BUTTON_SIZE);
    panel->btnClose =
        UIKit::MakeButton(dialog, "btnClose", "关闭", Style::Secondary, {138, -290}, BUTTON_SIZE);

    // Sits on the root, and the state has the same name as its clip.
    auto* animator = root->gameObject()->AddComponent<Animator>();
    animator->AddState("DialogOpen", Resources::Load<AnimationClip>("UI/Common/DialogOpen"));
    return root->gameObject();
}
