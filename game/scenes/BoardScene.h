#pragma once

#include <memory>

namespace engine {
class Camera;
class Prefab;
class Scene;
class SpriteRenderer;
}  // namespace engine
class BoardLayout;
class Pinboard;
class PinboardSingleGame;

// The board scene for play-testing one level ("pinboard --scene board --level FILE"): the
// player's board, the target board above it, the cross and hint symbols, and a BoardPlaytest
// that runs it.
class BoardScene {
public:
    static constexpr const char* SCENE_PATH = "board";

    // Board values, in world units of one pin spacing: a touch radius just under half the
    // spacing keeps positions apart; the rope is drawn a tenth of the spacing wide and can be
    // picked a good deal further off. A pin head is a fifth of the spacing across, so a rope
    // that passes a pin at the closest a 4x5 board allows (a fifth of the spacing, centre to
    // centre) is seen to miss it, with a clear gap of board between.
    static constexpr float INTERVAL = 1.0f;
    static constexpr float ROPE_WIDTH = 0.1f;
    static constexpr float PIN_ART_SCALE = 0.6f;
    static constexpr float ROPE_TOUCH_HALF_WIDTH = 0.4f;
    static constexpr float PIN_TOUCH_RADIUS = 0.47f;
    // The hint's star is drawn this far up and right of the point the hint symbol travels, and
    // at this scale: it ends its trip beside the hinted pin, leaving the pin's head in view
    // (left of or below it on the board's right column and top row).
    static constexpr float HINT_STAR_OFFSET = 0.28f;
    static constexpr float HINT_STAR_SCALE = 0.8f;

    // The play area the game's scenes share: the camera, the background, the player's board and
    // the target on their panels, "CoreGame" with its controller, disabled until a puzzle is
    // ready, and the layout that fits them to the screen (no UI bands until the scene sets them).
    struct Game {
        engine::Camera* camera = nullptr;
        engine::SpriteRenderer* background = nullptr;
        Pinboard* pinboardGame = nullptr;
        Pinboard* pinboardLoad = nullptr;
        PinboardSingleGame* singleGame = nullptr;
        BoardLayout* layout = nullptr;
    };
    static Game BuildGame();
    // The controller's pin effects on the player's board, copies of `ring` in the level's rope
    // colour (its effect colour): rings on a held rope's end pins and a press on a new corner,
    // under the ropes. Nothing without `ring`.
    static void AddPinEffects(PinboardSingleGame* singleGame, Pinboard* board,
                              const std::shared_ptr<engine::Prefab>& ring);

    static void Register();
    static void Build(engine::Scene& scene);
};
