/*
 * Builds the whole board scene in code, with no scene file. Register ties the scene path to Build,
 * which creates the playtest object, lets BuildGame make the camera, boards, controller and
 * layout, and then connects these and adds the labels. Objects whose components need settings or
 * references are created inactive, filled in and only then activated. The controller itself stays
 * disabled until BoardPlaytest::Play has put a level on the boards.
 */
#include "game/scenes/BoardScene.h"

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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pinboard/BoardCelebration.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/BoardPlaytest.h"
#include "game/templates/PinEffectTemplates.h"
#include "game/ui/AnimeOncePlayer.h"
#include "game/ui/EffectColor.h"

using namespace engine;

namespace {

// Prefix of the names given to Art and ArtMaterial: "rope" is loaded as display/board/rope.
constexpr const char* ART = "display/board/";

// Draw orders of the scene's own decorations, around the board's.
constexpr int ORDER_BACKGROUND = -100;
constexpr int ORDER_PANEL = -50;
// The orders only have meaning against each other and against the board's own sort fields; moving
// one means checking its neighbours, such as 98 for the held rope and 99 for the hint ring.
constexpr int ORDER_CROSS = 108;  // over the held rope's halves
// The held rope's halves draw over the other ropes but under the pin heads they run from.
constexpr int ORDER_HELD_ROPE = 98;
constexpr int ORDER_HINT_MARKER = 99;  // a ring just under the pin head
constexpr int ORDER_HINT_SYMBOL = 115;
// Highest of these orders, so the badge covers the target's corner and anything the scene draws
// there.
constexpr int ORDER_BADGE = 120;

const Color INK_SOFT = Color::FromHex("#8A7563");
const Color SAGE_DEEP = Color::FromHex("#6F8F5C");
// The held rope's halves are a little brighter than the rope at rest.
const Color HELD_TINT{1.16f, 1.12f, 1.18f, 1.0f};

std::shared_ptr<Sprite> Art(const std::string& name) {
    return Resources::Load<Sprite>(ART + name);
}

std::shared_ptr<Material> ArtMaterial(const std::string& name) {
    return Resources::Load<Material>(ART + name);
}

// The sprite and order are set before the active state is applied. Position and scale stay at
// their defaults, for the caller or BoardLayout to set.
SpriteRenderer* AddSprite(const std::string& name, GameObject* parent, const std::string& art, int order,
                          bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Art(art);
    sprite->sortingOrder = order;
    go->SetActive(active);
    return sprite;
}

// Plain pointers to objects in the scene. The pins container is handed out so that BuildGame can
// hang the hint symbol in it.
struct BoardParts {
    Pinboard* board = nullptr;
    Transform* pins = nullptr;
};

// A board with its pins and ropes containers; the board's settings are in place before its
// creation step runs.
BoardParts MakeBoard(const char* name, bool target) {
    GameObject* root = GameObject::Create(name);
    // Held inactive until all fields below are set; a field added after the activation at the end
    // would come too late for the creation step.
    root->SetActive(false);
    auto* board = root->AddComponent<Pinboard>();
    Transform* pins = GameObject::Create("pins", root)->transform();
    Transform* ropes = GameObject::Create("ropes", root)->transform();
    board->transPins = pins;
    board->transRopes = ropes;
    board->intervalX = BoardScene::INTERVAL;
    board->intervalY = BoardScene::INTERVAL;
    // Despite its name, ropeWidth takes the half width of the touch area; the drawn width is
    // ropeRendererWidth.
    board->ropeWidth = BoardScene::ROPE_TOUCH_HALF_WIDTH;
    board->ropeRendererWidth = BoardScene::ROPE_WIDTH;
    board->pinArtScale = BoardScene::PIN_ART_SCALE;
    board->colliderSize = BoardScene::PIN_TOUCH_RADIUS;
    board->sortCrossSymbol = ORDER_CROSS;
    board->sortLinePart = ORDER_HELD_ROPE;
    board->spPin = Art("pin");
    board->spPinNone = Art("slot");
    // The target is only looked at, so it gets no cursor, cross marks, crossing material or held
    // tint, and those fields keep their defaults.
    if (target) {
        board->matRope = ArtMaterial("target_rope");
        board->matPin = ArtMaterial("target_pin");
    } else {
        board->matRope = ArtMaterial("rope");
        board->matRopeCross = ArtMaterial("rope_cross");
        board->ropeHeldTint = HELD_TINT;
        // Uses the board's own sortCursor, unlike the cross marks, whose order is set by this
        // scene. All three start hidden.
        board->goCursor =
            AddSprite("cursor", pins->gameObject(), "cursor", board->sortCursor, false)->gameObject();
        board->transCross1 =
            AddSprite("cross1", pins->gameObject(), "cross", ORDER_CROSS, false)->transform();
        board->transCross2 =
            AddSprite("cross2", pins->gameObject(), "cross", ORDER_CROSS, false)->transform();
    }
    root->SetActive(true);
    return {board, pins};
}

// The ring that marks the hinted corner; it breathes gently.
std::shared_ptr<Prefab> HintMarker() {
    // The function runs for each instance, so every marker gets its own ring and its own endless
    // tween.
    return std::make_shared<Prefab>([](GameObject* parent) {
        SpriteRenderer* ring = AddSprite("hintPin", parent, "hint_marker", ORDER_HINT_MARKER);
        // The ring grows to 1.14 in 0.55 s and shrinks back in the same time, so one breath takes
        // 1.1 s; -1 repeats it without end.
        Tween::Scale(ring->transform(), 1.14f, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        return ring->gameObject();
    });
}

// A line of text across the canvas, `offset` canvas units in from its top (edge 1) or bottom
// (edge 0).
Text* AddLabel(Transform* canvas, const char* name, float edge, float offset, float height, int size,
               Color color) {
    RectTransform* rt = RectTransform::Create(name, canvas);
    // Both anchors lie on the same edge and stretch across the full width, so the -48 in sizeDelta
    // leaves 24 units free on each side. The pivot lies on that edge too, which makes the offset
    // run to the label's near side, not to its centre.
    rt->anchorMin = {0.0f, edge};
    rt->anchorMax = {1.0f, edge};
    rt->pivot = {0.5f, edge};
    rt->sizeDelta = {-48.0f, height};
    // Canvas y points up: a top label moves down by a negative offset, a bottom label up by a
    // positive one.
    rt->SetAnchoredPosition({0.0f, edge > 0.5f ? -offset : offset});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    // Keeps the label from catching touches meant for what lies under it.
    text->raycastTarget = false;
    return text;
}

}  // namespace

void BoardScene::Register() {
    // Only stores the builder; it has to be registered before the scene is asked for by its path.
    SceneManager::RegisterScene(SCENE_PATH, &BoardScene::Build);
}

// Makes three separate instances of one ring template, so the effects for both pins and for
// setting a pin can run at the same time. Without a template nothing is added and the controller's
// effect fields stay unset.
void BoardScene::AddPinEffects(PinboardSingleGame* singleGame, Pinboard* board, const std::shared_ptr<Prefab>& ring) {
    if (!ring) return;
    auto* colour = singleGame->gameObject()->AddComponent<EffectColor>();
    singleGame->effectColor = colour;
    auto add = [&]() -> AnimeOncePlayer* {
        GameObject* go = ring->Instantiate(board->transPins->gameObject());
        if (auto* art = go->GetComponentInChildren<SpriteRenderer>(true)) {
            art->sortingOrder = board->sortPinVfx;
            // Each instance's sprite joins one shared list, which lets a single EffectColor reach
            // all three.
            colour->spriteList.emplace_back(art);
        }
        // Looked up on the instance's root only, so the template must carry its AnimeOncePlayer
        // there, while the sprite may sit deeper.
        return go->GetComponent<AnimeOncePlayer>();
    };
    singleGame->pin1Anim = add();
    singleGame->pin2Anim = add();
    singleGame->pinSetAnim = add();
}

BoardScene::Game BoardScene::BuildGame() {
    Game out;
    out.camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // Set back along z, since the boards and panels lie at z = 0.
    out.camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    out.background = AddSprite("background", nullptr, "background", ORDER_BACKGROUND);
    SpriteRenderer* boardPanel = AddSprite("boardPanel", nullptr, "panel", ORDER_PANEL);
    SpriteRenderer* targetPanel = AddSprite("targetPanel", nullptr, "panel", ORDER_PANEL);

    BoardParts game = MakeBoard("PinboardGame", false);
    // One template serves both the celebration and the pin effects.
    std::shared_ptr<Prefab> ring = Resources::Load<Prefab>(std::string(PinEffectTemplates::RING_PATH));
    game.board->gameObject()->AddComponent<BoardCelebration>()->ringTemplate = ring;
    BoardParts target = MakeBoard("PinboardLoad", true);
    out.pinboardGame = game.board;
    out.pinboardLoad = target.board;

    GameObject* core = GameObject::Create("CoreGame");
    // Inactive while the controller is filled in, so it does not wake up with half of its
    // references.
    core->SetActive(false);
    auto* singleGame = core->AddComponent<PinboardSingleGame>();
    singleGame->pinboardGame = game.board;
    singleGame->pinboardLoad = target.board;
    GameObject* hintSymbol = GameObject::Create("hintSymbol", game.pins->gameObject());
    hintSymbol->SetActive(false);
    Transform* star = AddSprite("star", hintSymbol, "hint_symbol", ORDER_HINT_SYMBOL)->transform();
    // The offset sits on the child, so the parent, which the controller gets as transHint, can be
    // put exactly on a point.
    star->localPosition = Vec3(HINT_STAR_OFFSET, HINT_STAR_OFFSET, 0.0f);
    star->localScale = Vec3(HINT_STAR_SCALE, HINT_STAR_SCALE, 1.0f);
    singleGame->transHint = hintSymbol->transform();
    singleGame->matHint = ArtMaterial("rope_hint");
    singleGame->hintPinTemplate = HintMarker();
    singleGame->srBackground = out.background;
    AddPinEffects(singleGame, game.board, ring);
    core->SetActive(true);
    // The boards have no level yet. BoardPlaytest::Play enables the controller once they are
    // filled.
    singleGame->SetEnabled(false);
    out.singleGame = singleGame;

    // A component of its own beside the controller, so disabling the controller after a match does
    // not stop the layout.
    out.layout = core->AddComponent<BoardLayout>();
    out.layout->singleGame = singleGame;
    out.layout->camera = out.camera;
    out.layout->targetRoot = target.board->transform();
    out.layout->background = out.background;
    out.layout->boardPanel = boardPanel;
    out.layout->targetPanel = targetPanel;
    return out;
}

void BoardScene::Build(Scene&) {
    // First object of the scene: its frame callback refreshes the shared clock before the
    // controller and the ropes read it.
    GameObject* runner = GameObject::Create("BoardPlaytest");
    // Kept inactive so that Start, which begins play at once, finds the game, camera and layout
    // references already set.
    runner->SetActive(false);
    auto* playtest = runner->AddComponent<BoardPlaytest>();

    Game game = BuildGame();
    playtest->camera = game.camera;
    playtest->singleGame = game.singleGame;
    playtest->layout = game.layout;
    // The labels below are sized from the same constants, so a changed band moves the text and the
    // boards together.
    game.layout->topBandUI = BoardPlaytest::TOP_BAND_UI;
    game.layout->bottomBandUI = BoardPlaytest::BOTTOM_BAND_UI;
    playtest->solvedBadge = AddSprite("solvedBadge", nullptr, "solved", ORDER_BADGE, false);
    // Shared by two components: the layout places the badge and the playtest shows or hides it.
    game.layout->badge = playtest->solvedBadge;

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // With a band of 170 the label starts 34 units in and is 119 high, so it ends at 153, inside
    // the band. The status label likewise fills 20 to 80 of its 100.
    playtest->solvedText = AddLabel(canvas->transform(), "solved", 1.0f, BoardPlaytest::TOP_BAND_UI * 0.2f,
                                    BoardPlaytest::TOP_BAND_UI * 0.7f, 64, SAGE_DEEP);
    playtest->solvedText->text = "solved";
    playtest->solvedText->gameObject()->SetActive(false);
    playtest->statusText = AddLabel(canvas->transform(), "status", 0.0f, BoardPlaytest::BOTTOM_BAND_UI * 0.2f,
                                    BoardPlaytest::BOTTOM_BAND_UI * 0.6f, 26, INK_SOFT);

    runner->SetActive(true);
}
