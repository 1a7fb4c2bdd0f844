/*
 * Builds the level editor's scene in code and wires its parts to one MobileEditorCenter. Build
 * creates the centre's object switched off, makes the camera, the two boards, the placing editor,
 * the test game and the UI, hands them to the centre, its layout or the test game, and switches
 * the centre on last. Editing and testing work on the same player's board, while the target board,
 * its panel, the success badge and the file panel start hidden. A UI prefab that cannot be loaded
 * is skipped and the rest of the scene still gets built.
 */
#include "game/scenes/EditorScene.h"

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/editor/EditorCamera.h"
#include "game/editor/MobileEditorCenter.h"
#include "game/config/LocalizationConfig.h"
#include "game/editor/MobileEditorLayout.h"
#include "game/framework/GlobalData.h"
#include "game/scenes/BoardScene.h"
#include "game/startup/GameInit.h"
#include "game/templates/MobileEditorFilePanelTemplate.h"
#include "game/templates/MobileEditorGameBarTemplate.h"

using namespace engine;

namespace {

// Path prefix of the scene's art: AddSprite adds it to the name it is given, MakeBoard joins it by
// hand for sprites and materials.
constexpr const char* ART = "display/board/";

// Higher orders draw over lower ones, so the panels cover the background and the success badge
// lies above the first pin's ring.
constexpr int ORDER_BACKGROUND = -100;
constexpr int ORDER_PANEL = -50;
constexpr int ORDER_FIRST_PIN = 99;  // a ring just under the pin head
constexpr int ORDER_BADGE = 120;

// Returns the renderer rather than the object, since the callers store renderers; a null parent
// leaves the object at the top of the scene.
SpriteRenderer* AddSprite(const std::string& name, GameObject* parent, const std::string& art, int order,
                          bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Resources::Load<Sprite>(ART + art);
    sprite->sortingOrder = order;
    go->SetActive(active);
    return sprite;
}

// A board with its pins and ropes containers, its settings in place before its creation step.
Pinboard* MakeBoard(const char* name, bool target, int side) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    auto* board = root->AddComponent<Pinboard>();
    Transform* pins = GameObject::Create("pins", root)->transform();
    board->transPins = pins;
    board->transRopes = GameObject::Create("ropes", root)->transform();
    board->intervalX = BoardScene::INTERVAL;
    board->intervalY = BoardScene::INTERVAL;
    // Two different widths: a rope can be picked up to 0.4 from its centre line, but is drawn only
    // 0.1 wide, which is 0.05 to each side.
    board->ropeWidth = BoardScene::ROPE_TOUCH_HALF_WIDTH;
    board->ropeRendererWidth = BoardScene::ROPE_WIDTH;
    board->pinArtScale = BoardScene::PIN_ART_SCALE;
    board->colliderSize = BoardScene::PIN_TOUCH_RADIUS;
    board->spPin = Resources::Load<Sprite>(std::string(ART) + "pin");
    board->spPinNone = Resources::Load<Sprite>(std::string(ART) + "slot");
    // The crossing material, the drag cursor and a first size go to the player's board alone; the
    // target gets only the materials it is drawn with.
    if (target) {
        board->matRope = Resources::Load<Material>(std::string(ART) + "target_rope");
        board->matPin = Resources::Load<Material>(std::string(ART) + "target_pin");
    } else {
        board->matRope = Resources::Load<Material>(std::string(ART) + "rope");
        board->matRopeCross = Resources::Load<Material>(std::string(ART) + "rope_cross");
        board->goCursor =
            AddSprite("cursor", pins->gameObject(), "cursor", board->sortCursor, false)->gameObject();
        board->SetSize(side, side);
    }
    // The root goes on only after the settings and SetSize, and only for the player's board. The
    // target stays off until other code activates it.
    root->SetActive(!target);
    return board;
}

// Gives null when no prefab loads from the path, which Build tests before it touches the bar or
// the panel.
GameObject* Instantiate(std::string_view path, GameObject* parent) {
    auto prefab = Resources::Load<Prefab>(std::string(path));
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

// A reference that is unset or whose field is gone is passed over, so a panel without one of the
// inputs still opens with the others filled.
void SetField(const Ref<InputField>& field, const std::string& text) {
    if (InputField* f = field.get()) f->SetText(text);
}

}  // namespace

// Build instantiates both templates by their PATH, so they have to be registered before the scene
// is loaded.
void EditorScene::Register() {
    SceneManager::RegisterScene(SCENE_PATH, &EditorScene::Build);
    MobileEditorGameBarTemplate::Register();
    MobileEditorFilePanelTemplate::Register();
}

void EditorScene::Build(Scene&) {
    // The editor starts without the game's start-up: it chooses the language the same way and
    // reads the translation table itself.
    GlobalData::Instance()->Language = GameInit::ChooseLanguage();
    // A table that is already built is kept. This has to come before the tool bar and the file
    // panel are made, because their texts are replaced from it below.
    if (!LocalizationConfig::Instance().IsBuilt()) LocalizationConfig::Instance().Init();
    // First object of the scene: its frame callback refreshes the shared clock before the ropes
    // read it.
    GameObject* centerObject = GameObject::Create("MobileEditorCenter");
    // Kept off while the references are filled in, so that the centre, the layout and the view do
    // not start running with null cameras or boards. The last line of Build switches it on.
    centerObject->SetActive(false);
    auto* center = centerObject->AddComponent<MobileEditorCenter>();
    auto* layout = centerObject->AddComponent<MobileEditorLayout>();
    layout->center = center;

    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    layout->camera = camera;
    auto* view = centerObject->AddComponent<EditorCamera>();
    view->camera = camera;
    layout->view = view;
    layout->background = AddSprite("background", nullptr, "background", ORDER_BACKGROUND);
    layout->boardPanel = AddSprite("boardPanel", nullptr, "panel", ORDER_PANEL);
    layout->targetPanel = AddSprite("targetPanel", nullptr, "panel", ORDER_PANEL, false);

    Pinboard* board = MakeBoard("PinboardEditor", false, DEFAULT_SIDE);
    Pinboard* target = MakeBoard("PinboardLoad", true, DEFAULT_SIDE);
    center->pinboard = board;

    auto* editor = GameObject::Create("Editor")->AddComponent<PinboardEditor>();
    editor->pinboard = board;
    // The ring breathes inside a holder that the editor places and scales.
    GameObject* marker = GameObject::Create("firstPin", board->transPins->gameObject());
    marker->SetActive(false);
    SpriteRenderer* ring = AddSprite("ring", marker, "hint_marker", ORDER_FIRST_PIN);
    // One breath takes 1.1 seconds, 0.55 up to scale 1.14 and 0.55 back; -1 repeats it without
    // end.
    Tween::Scale(ring->transform(), 1.14f, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    editor->firstPinMarker = marker->transform();
    center->editor = editor;

    auto* test = GameObject::Create("TestGame")->AddComponent<PinboardTestGame>();
    test->pinboardLoad = target;
    // The same board the editor works on, so a test plays directly on what was drawn; only the
    // target is a board of its own.
    test->pinboardGame = board;
    test->rendererSuccess = AddSprite("success", nullptr, "solved", ORDER_BADGE, false);
    // Disabled as a component, so the test game does nothing while the level is being edited.
    test->SetEnabled(false);
    center->testGame = test;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    if (GameObject* bar = Instantiate(MobileEditorGameBarTemplate::PATH, canvas)) {
        LocalizationConfig::Instance().ReplaceUIString(bar);
        center->gameBar = bar->GetComponent<UIMobileEditorGameBar>();
    }
    if (GameObject* panelObject = Instantiate(MobileEditorFilePanelTemplate::PATH, canvas)) {
        LocalizationConfig::Instance().ReplaceUIString(panelObject);
        auto* panel = panelObject->GetComponent<UIMobileEditorFilePanel>();
        // The fields start with the values the first board was built with, "5" for both sides and
        // "1" for both spacings. The cast to int avoids "1.000000" but drops any fraction: an
        // INTERVAL of 1.5 would also show as "1".
        const std::string side = std::to_string(DEFAULT_SIDE);
        const std::string spacing = std::to_string(static_cast<int>(BoardScene::INTERVAL));
        SetField(panel->inputWidthCount, side);
        SetField(panel->inputHeightCount, side);
        SetField(panel->inputWidthInterval, spacing);
        SetField(panel->inputHeightInterval, spacing);
        panelObject->SetActive(false);
        center->filePanel = panel;
    }
    centerObject->SetActive(true);
}
