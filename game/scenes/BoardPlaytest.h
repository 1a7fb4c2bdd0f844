#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/PinboardConfigData.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Text;
}  // namespace engine

class BoardLayout;
class PinboardSingleGame;

// Runs the board scene: one level played on its own, for level design and testing. It loads
// the level given on the command line (or a small built-in one), builds the player's board and
// the target, plays the move sounds, and answers the keys Z or Backspace (undo), H (hint) and
// R (restart). Its BoardLayout lays the boards out for the screen.
//
// Undo and hint rebuild the board from the start ropes as the game does; they cost nothing here.
class BoardPlaytest : public engine::Component {
public:
    // Screen bands kept free of the boards for the texts, in canvas units (720x1280 reference).
    static constexpr float TOP_BAND_UI = 170.0f;
    static constexpr float BOTTOM_BAND_UI = 100.0f;

    engine::Ref<PinboardSingleGame> singleGame;
    engine::Ref<engine::Camera> camera;
    engine::Ref<BoardLayout> layout;
    engine::Ref<engine::SpriteRenderer> solvedBadge;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> solvedText;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Builds both boards for the level and starts play.
    void Play(const PinboardConfigData& level);
    void Undo();
    void Hint();
    void Restart();
    bool solved() const { return _solved; }

    // The level in a file (a path, or a name under the assets' level folder); nothing, with one
    // log line, when it is missing, unreadable or not a playable level.
    static std::optional<PinboardConfigData> LoadLevel(const std::string& file);
    static PinboardConfigData DemoLevel();

private:
    void OnMatched();
    void ShowStatus();
    int MoveCount() const;

    std::optional<PinboardConfigData> _level;
    bool _solved = false;
    float _solvedAt = -1.0f;
    bool _successPlayed = false;
    bool _finishPlayed = false;
    std::string _note;  // shown after the keys, cleared by the next move
};
