/*
 * Builds a showcase screen in two layers: BuildWorld places the camera, a sample board with ropes
 * and pins, and a springing rope in world space, then BuildUI lays a canvas of panels, text,
 * buttons, an input field and a recycled list over it. The board is a fixed picture with no game
 * logic behind it; movement comes from tweens, the GalleryTwang component and the widgets
 * themselves. The small helpers at the top create one element each and return it for further
 * settings. World and canvas positions are chosen to fit each other on a 720x1280 screen.
 */
#include "game/scenes/GalleryScene.h"

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DebugConsole.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopVerticalScrollRect.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"
#include "game/scenes/GalleryRowSource.h"
#include "game/scenes/GalleryTwang.h"
#include "game/templates/UIKit.h"

using namespace engine;

namespace {

const Color INK = Color::FromHex("#4E3B2C");
const Color INK_SOFT = Color::FromHex("#8A7563");
const Color SAGE = Color::FromHex("#ADC998");
// GalleryRowSource writes the same green as a literal colour tag for cleared rows, so a change
// here needs one there to keep them matching.
const Color SAGE_DEEP = Color::FromHex("#7E9E6B");
// The text card repeats this red as a literal tag around "cross!".
const Color CROSS = Color::FromHex("#D9544D");

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

// Sliced images keep their borders unstretched, so one picture can serve panels of different
// sizes. The image is returned because most callers go on to switch off its raycastTarget.
Image* AddImage(RectTransform* rt, const std::string& sprite, bool sliced) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = LoadSprite(sprite);
    image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    return image;
}

// Text takes no touches; otherwise a label lying over a button or the input field would catch the
// tap meant for it.
Text* AddText(RectTransform* rt, const std::string& content, int size, Color color, TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = anchor;
    text->raycastTarget = false;
    return text;
}

// The text box covers the whole parent, less the inset at the left and right, so the anchor alone
// decides where the words sit.
Text* Label(Transform* parent, const char* name, const std::string& content, int size, Color color,
            TextAnchor anchor, float inset = 0) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch(inset, 0, inset, 0);
    return AddText(rt, content, size, color, anchor);
}

void BuildWorld() {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;  // 100 canvas units per world unit on the 720x1280 reference
    cam->transform()->localPosition = {0, 0, -10};

    auto* bg = GameObject::Create("background")->AddComponent<SpriteRenderer>();
    bg->sprite = LoadSprite("display/gallery/background");
    bg->sortingOrder = -100;

    const Vec2 boardCenter{0.0f, 1.5f};
    const float spacing = 1.2f, rowSpacing = 1.1f;
    // Columns run from 1 to 4 and rows from 1 to 3, centred on the board: pin (1, 1) lies at
    // (-1.8, 0.4) and pin (4, 3) at (1.8, 2.6).
    auto pinAt = [&](int x, int y) {
        return Vec2(boardCenter.x + (float(x) - 2.5f) * spacing,
                    boardCenter.y + (float(y) - 2.0f) * rowSpacing);
    };
    GameObject* board = GameObject::Create("board");
    auto* boardSprite = board->AddComponent<SpriteRenderer>();
    boardSprite->sprite = LoadSprite("display/gallery/board");
    boardSprite->sortingOrder = 0;
    board->transform()->localPosition = boardCenter;

    // The loaded material is shared by the three resting ropes and the springing one; the held and
    // crossing colours are made here with the same kind of shading.
    auto rope = Resources::Load<Material>("display/gallery/rope");
    auto held = Material::Create(Color::FromHex("#C6DDB3"), Material::Shading::Rope);
    auto crossing = Material::Create(CROSS, Material::Shading::Rope);
    // Line positions are world positions even though the line is a child of the board, so the ends
    // come straight from pinAt without taking off the board's centre.
    auto addRope = [&](const char* name, Vec2 a, Vec2 b, const std::shared_ptr<Material>& m, int order) {
        auto* line = GameObject::Create(name, board)->AddComponent<LineRenderer>();
        line->sharedMaterial = m;
        line->SetWidth(0.24f);
        line->positions = {a, b};
        line->sortingOrder = order;
    };
    // Start ropes, one held rope drawn as its two halves through the finger, one half crossing.
    addRope("rope1", pinAt(1, 1), pinAt(1, 3), rope, 50);
    addRope("rope2", pinAt(1, 3), pinAt(3, 2), rope, 50);
    addRope("rope3", pinAt(3, 2), pinAt(4, 1), rope, 50);
    Vec2 finger = pinAt(3, 1) + Vec2(0.35f, 0.45f);
    addRope("half1", pinAt(2, 1), finger, held, 105);
    addRope("half2", finger, pinAt(4, 3), crossing, 105);

    // One larger than the grid each way, so that the 1-based pin numbers index it directly.
    bool hasPin[5][4] = {};
    // These six positions are the end points of the ropes above and have to be kept in step with
    // them, or a rope would end on an empty slot.
    for (auto [x, y] : {std::pair{1, 1}, {1, 3}, {3, 2}, {4, 1}, {2, 1}, {4, 3}}) hasPin[x][y] = true;
    auto pin = LoadSprite("display/gallery/pin");
    auto slot = LoadSprite("display/gallery/slot");
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 3; ++y) {
            auto* r = GameObject::Create("pin" + std::to_string(x) + "_" + std::to_string(y), board)
                          ->AddComponent<SpriteRenderer>();
            r->sprite = hasPin[x][y] ? pin : slot;
            r->sortingOrder = hasPin[x][y] ? 100 : 20;
            // Set in world space because pinAt already includes the board's centre; as a local
            // position it would move the pins up by a further 1.5.
            r->transform()->SetPosition(pinAt(x, y));
        }
    }
    auto* cross = GameObject::Create("cross", board)->AddComponent<SpriteRenderer>();
    cross->sprite = LoadSprite("display/gallery/cross");
    cross->sortingOrder = 110;
    // Halfway along the red half, at (1.375, 1.725); the point is not worked out from where the
    // ropes meet.
    cross->transform()->SetPosition((finger + pinAt(4, 3)) * 0.5f);

    // The fields are set right after the component is added, because its Start builds the line and
    // the joints from them. The rope lies level, below the lowest pin row at 0.4.
    auto* twang = GameObject::Create("twang")->AddComponent<GalleryTwang>();
    twang->material = rope;
    twang->from = {-3.0f, -0.85f};
    twang->to = {3.0f, -0.85f};
}

// Anchor and pivot are both at the middle of the left edge, so position.x is the gap between the
// parent's left side and the button.
Button* MakeButton(Transform* parent, const char* name, Vec2 position, const std::string& label) {
    RectTransform* rt = UIKit::Element(name, parent, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, position, {156, 72});
    AddImage(rt, "UI/gallery/button", true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    Label(rt, "label", label, 23, INK, TextAnchor::MiddleCenter);
    return b;
}

// Builder for the list's prefab, run whenever a new row is needed, with or without a parent. The
// names "title", "state" and "thumb/pattern" are the ones GalleryRowSource looks up, and the texts
// start empty because it fills them.
GameObject* BuildRow(GameObject* parent) {
    RectTransform* row = RectTransform::Create("row", parent ? parent->transform() : nullptr);
    row->sizeDelta = {0, 96};
    AddImage(row, "UI/gallery/row", true);
    RectTransform* thumb = UIKit::Element("thumb", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {76, 76});
    AddImage(thumb, "UI/gallery/thumb", true)->raycastTarget = false;
    RectTransform* pattern =
        UIKit::Element("pattern", thumb, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    auto* line = pattern->gameObject()->AddComponent<UILineRenderer>();
    line->color = SAGE_DEEP;
    line->lineThickness = 7;
    line->raycastTarget = false;
    // The text starts at 110, which is 20 past the thumbnail's right edge at 90; a width of 130
    // less than the row leaves 20 free on the right.
    RectTransform* title =
        UIKit::Element("title", row, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {110, 12}, {-130, 40});
    AddText(title, "", 26, INK, TextAnchor::MiddleLeft);
    RectTransform* state =
        UIKit::Element("state", row, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {110, -20}, {-130, 30});
    AddText(state, "", 20, INK_SOFT, TextAnchor::MiddleLeft);
    row->gameObject()->AddComponent<Button>();
    return row->gameObject();
}

// Panels are stacked from both ends of the screen. From the top, the title takes 14 to 98 and the
// card 108 to 304; from the bottom, the list takes 20 to 396 and the tools 404 to 540. At a height
// of 1280 this leaves 540 to 976 open for the board behind.
void BuildUI() {
    auto* canvas = GameObject::Create("__UIContainer")->AddComponent<Canvas>();
    Transform* root = canvas->transform();

    // Title bar with an icon drawn from a raw texture.
    RectTransform* bar = UIKit::Element("title", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-40, 84});
    AddImage(bar, "UI/gallery/panel", true)->raycastTarget = false;
    RectTransform* icon = UIKit::Element("icon", bar, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {52, 52});
    auto* raw = icon->gameObject()->AddComponent<RawImage>();
    if (auto pin = LoadSprite("display/gallery/pin")) raw->texture = pin->texture;
    raw->raycastTarget = false;
    Label(bar, "caption", "Pinboard 图钉板 · gallery", 34, INK, TextAnchor::MiddleCenter);

    // Text card: English, Chinese that wraps without spaces, colour tags.
    RectTransform* card = UIKit::Element("card", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -108}, {-40, 196});
    AddImage(card, "UI/gallery/panel", true)->raycastTarget = false;
    RectTransform* body = UIKit::Element("body", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-56, -40});
    auto* text = AddText(body,
                         "Drag a rope onto a pin to bend it around the pin.\n"
                         "把绳子拖到图钉上，绳子就会绕着图钉弯折；会交叉的一半变成红色。\n"
                         "撤销 <color=#815d42>(3/5)</color>42s   重来 <color=#815d42>(5/5)</color>   "
                         "<color=#D9544D>cross!</color>",
                         25, INK, TextAnchor::UpperLeft);
    text->lineSpacing = 1.12f;
    // The tween starts from the current scale, so the card is shrunk first; OutBack carries it a
    // little past full size before it settles.
    card->localScale = {0.9f, 0.9f, 1};
    Tween::Scale(card, 1.0f, 0.3f).SetEase(Ease::OutBack);

    // A marker bouncing over the board.
    RectTransform* marker =
        UIKit::Element("marker", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {-180, 296}, {40, 46});
    AddImage(marker, "UI/gallery/marker", false)->raycastTarget = false;
    // The goal is measured from where the marker has just been placed, so it bounces between that
    // spot and 18 units above it.
    Tween::LocalMoveY(marker, marker->localPosition.y + 18, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    // Buttons, a status line and an integer input field.
    RectTransform* tools = UIKit::Element("tools", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 404}, {-40, 136});
    AddImage(tools, "UI/gallery/panel", true)->raycastTarget = false;
    RectTransform* status = UIKit::Element("status", tools, {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-48, 28});
    auto* statusText = AddText(status, "点按按钮 · tap a button", 20, INK_SOFT, TextAnchor::MiddleCenter);
    // The listeners can outlive the text, so they hold a Ref and check it on each click instead of
    // keeping a bare pointer.
    Ref<Text> statusRef(statusText);
    const char* labels[] = {"撤销 Undo", "重来 Reset", "提示 Hint"};
    for (int i = 0; i < 3; ++i) {
        // Buttons start at 18, 182 and 346 with 8 between them. The last ends at 502, and in a
        // panel 680 wide the field begins at 506.
        Button* b = MakeButton(tools, labels[i], {18.0f + float(i) * 164.0f, 20}, labels[i]);
        // One counter for each button, held by pointer so that it survives the loop and copies of
        // the listener go on counting together.
        auto count = std::make_shared<int>(0);
        std::string label = labels[i];
        b->onClick.AddListener([statusRef, count, label] {
            Log::Write("Gallery click : " + label);
            if (Text* t = statusRef.get())
                t->text = label + " <color=#815d42>×" + std::to_string(++*count) + "</color>";
        });
    }
    RectTransform* field =
        UIKit::Element("field", tools, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18, 20}, {156, 72});
    AddImage(field, "UI/gallery/field", true);
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->contentType = InputField::ContentType::IntegerNumber;
    input->characterLimit = 4;
    // The typed text and the placeholder cover the same area with the same inset, so both begin at
    // the same left edge.
    Text* value = Label(field, "text", "", 28, INK, TextAnchor::MiddleLeft, 22);
    Text* hint = Label(field, "placeholder", "宽 width", 24, INK_SOFT, TextAnchor::MiddleLeft, 22);
    input->textComponent = value;
    input->placeholder = hint;

    // A recycled list of 1000 rows.
    RectTransform* listPanel = UIKit::Element("list", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 376});
    AddImage(listPanel, "UI/gallery/panel", true);
    RectTransform* view =
        UIKit::Element("viewport", listPanel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -36});
    // Clips the rows that stick out at the top or bottom of the viewport while the list scrolls.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* list = view->gameObject()->AddComponent<LoopVerticalScrollRect>();
    list->content = RectTransform::Create("content", view);
    list->prefabSource = std::make_shared<Prefab>(BuildRow);
    list->dataSource = std::make_shared<GalleryRowSource>();
    list->totalCount = 1000;
    list->spacing = 8;
    // Comes last, since the first rows are made from the content, sources, count and spacing set
    // above. With 104 units from row to row and a viewport 340 high, four rows show at first, the
    // fourth cut off after 28.
    list->RefillCells();
}

}  // namespace

void GalleryScene::Register() {
    SceneManager::RegisterScene(SCENE_PATH, Build);
}

void GalleryScene::Build(Scene&) {
    DebugConsole::Init();  // F1 shows the log over the gallery
    BuildWorld();
    BuildUI();
}
