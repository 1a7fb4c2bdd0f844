/*
 * Drives one level from loading to the solved screen. Start hooks the controller's callbacks and
 * picks a level, and Play fills both boards from it; Restart goes through Play again with the
 * stored copy. A match reaches OnMatched, which freezes the controller and notes the time, and
 * Update then plays two delayed sounds from that time. The note and the solved flag are the shared
 * state: callbacks and key actions write them, and LateUpdate turns them into the status line.
 */
#include "game/scenes/BoardPlaytest.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/file/ReadFile.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/SfxUtils.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/OutsideLevel.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardReplay.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "game/scenes/BoardLayout.h"

using engine::Vec3;
using PinboardGame::Mode::ModePinboardControl;

namespace {

// Both delays are real-time seconds counted from the match, not from each other: solved at 10.0,
// the sounds are due at 10.8 and 11.8.
constexpr float SUCCESS_SOUND_DELAY = 0.8f;
constexpr float FINISH_SOUND_DELAY = 1.8f;

// The file's text; none when nothing is there (the next place is tried). A file that is there but
// cannot be used gives an empty text and the reason.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string& reason) {
    engine::FileRead read = engine::ReadFile(path.string(), OutsideLevel::MAX_BYTES);
    // Only a missing file lets the search go on. Other failures fill in the reason, and a
    // non-empty reason is how LoadLevel recognises them.
    if (read.status == engine::FileRead::Status::Missing) return std::nullopt;
    if (!read.ok()) reason = read.error;
    return std::move(read.bytes);
}

}  // namespace

// The first candidate that exists decides the result: if it cannot be read or decoded, the later
// ones are not tried and the reason goes to the log.
std::optional<PinboardConfigData> BoardPlaytest::LoadLevel(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path root(engine::Resources::root());
    // For "lvl7" these are lvl7 in the working directory, then under the asset root lvl7,
    // level_byte/lvl7 and level_byte/lvl7.bytes. An absolute path replaces the root when joined,
    // so it stays itself.
    const fs::path candidates[] = {fs::path(file), root / file, root / "level_byte" / file,
                                   root / "level_byte" / (file + ".bytes")};
    // Stays as it is when every candidate is missing.
    std::string reason = "not found";
    for (const fs::path& candidate : candidates) {
        std::string readError;
        std::optional<std::string> text = ReadSmallFile(candidate, readError);
        if (!text) continue;
        if (!readError.empty()) {
            reason = readError;
            break;
        }
        std::optional<PinboardConfigData> level = OutsideLevel::Decode(*text, reason);
        if (level) return level;
        break;
    }
    // A hostile name must not break the log line.
    std::string shown = file;
    // The unsigned parameter matters: bytes from 0x80 up, as in UTF-8 names, would be negative in
    // a signed char and be replaced too.
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7F; }, '?');
    engine::Log::Write("Board scene : cannot play level " + shown + " (" + reason +
                       "); playing the built-in level");
    return std::nullopt;
}

PinboardConfigData BoardPlaytest::DemoLevel() {
    auto rope = [](int x1, int y1, int x2, int y2) {
        RopeRecord r;
        r.firstPos = {x1, y1};
        r.secondPos = {x2, y2};
        return r;
    };
    auto move = [](int x1, int y1, int x2, int y2, int cx, int cy) {
        RopeChangeRecord m;
        m.port1 = {x1, y1};
        m.port2 = {x2, y2};
        m.finalPort = {cx, cy};
        return m;
    };
    // Coordinates run from 1 to 5 here. Each move pulls one rope over a pin and so splits it in
    // two: (1,1)-(5,1) over (3,3) becomes (1,1)-(3,3) and (3,3)-(5,1). Three ropes and two moves
    // thus give the five end ropes, which must be changed together with the moves.
    PinboardConfigData level;
    level.pinboardData.size = {5, 5};
    level.ropes = {rope(1, 1, 5, 1), rope(1, 5, 5, 5), rope(1, 2, 1, 4)};
    level.changeRopes = {move(1, 1, 5, 1, 3, 3), move(1, 5, 5, 5, 3, 4)};
    level.endRopes = {rope(1, 2, 1, 4), rope(1, 1, 3, 3), rope(3, 3, 5, 1), rope(1, 5, 3, 4),
                      rope(3, 4, 5, 5)};
    return level;
}

void BoardPlaytest::Start() {
    PinboardSingleGame* game = singleGame.get();
    // The callbacks are set once, before the first Play, and stay in force through restarts.
    if (game != nullptr) {
        game->OnDragRope = [](Vector2Int, Vector2Int) { SfxUtils::Play("sfx_line", false); };
        game->OnRopeSpring = [](Vector2Int, Vector2Int, bool) { SfxUtils::Play("sfx_springs", false); };
        game->OnRopeSetPin = [this](const RopeChangeRecord&) {
            SfxUtils::Play("sfx_anchor", false);
            _note.clear();
        };
        game->OnBreakHint = [this] { _note = "left the hint"; };
        game->OnMatchGame = [this] { OnMatched(); };
    }
    const std::string& file = engine::LaunchOptions::current().level;
    std::optional<PinboardConfigData> level;
    // Without a name the built-in level is used and nothing is logged; a failed load logs its
    // reason first.
    if (!file.empty()) level = LoadLevel(file);
    Play(level ? *level : DemoLevel());
}

void BoardPlaytest::Play(const PinboardConfigData& level) {
    // Restart passes the stored level itself, so this can be a self-assignment. Resetting _level
    // beforehand would leave the parameter dangling.
    _level = level;
    _solved = false;
    _solvedAt = -1.0f;
    _note.clear();
    PinboardSingleGame* game = singleGame.get();
    if (game == nullptr) return;
    const CustomVector2Int size = level.pinboardData.size;
    // Both boards begin with the same ropes. Release comes first because on a restart they still
    // hold the previous round.
    for (Pinboard* board : {game->pinboardGame.get(), game->pinboardLoad.get()}) {
        if (board == nullptr) continue;
        board->Release();
        board->SetSize(size.x, size.y);
        board->InitMap();
        board->SetStartRopes(level.ropes);
    }
    if (Pinboard* target = game->pinboardLoad.get()) {
        // The goal shape comes from replaying the level's moves on the target; endRopes is not
        // read here.
        target->SetRopeChange(level.changeRopes);
        // The target is only shown: no touch areas to keep in step with the physics world.
        target->SetPinCollider(false);
        for (const auto& rope : target->ropeList) rope->collider->SetEnabled(false);
    }
    // Also reverses what OnMatched switched off, so a solved board can be played again.
    game->SetModeStart();
    game->SetEnabled(true);
    // Done at once rather than at the next LateUpdate, because the pixel positions logged below
    // depend on the fitted camera.
    if (BoardLayout* place = layout.get()) place->Layout(engine::Screen::width(), engine::Screen::height());
    if (const Pinboard* board = game->pinboardGame.get(); board != nullptr && camera) {
        const Vec3 first = camera->WorldToScreenPoint(board->GetPinPosition(1, 1));
        const Vec3 second = camera->WorldToScreenPoint(board->GetPinPosition(2, 1));
        // Screen y is subtracted from the height to count from the window's top: y 300 in a 1280
        // high window is logged as 980.
        engine::Log::Write("Board scene : " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                           " board, pin (1,1) at window pixel (" + std::to_string(static_cast<int>(first.x)) +
                           ", " + std::to_string(engine::Screen::height() - static_cast<int>(first.y)) +
                           "), spacing " + std::to_string(static_cast<int>(second.x - first.x)) + " px");
    }
}

void BoardPlaytest::Undo() {
    PinboardSingleGame* game = singleGame.get();
    if (game == nullptr || !_level || _solved) return;
    if (MoveCount() == 0) {
        _note = "no move to undo";
        return;
    }
    PinboardReplay::UndoLastMove(*game, _level->ropes);
    _note.clear();
}

void BoardPlaytest::Hint() {
    PinboardSingleGame* game = singleGame.get();
    if (game == nullptr || !_level || _solved) return;
    // When no hint step is made, the earlier note stays.
    if (PinboardReplay::StepHint(*game, *_level)) _note = "hint";
}

void BoardPlaytest::Restart() {
    if (_level) Play(*_level);
}

void BoardPlaytest::OnMatched() {
    PinboardSingleGame* game = singleGame.get();
    // Counted before the mode is switched off, since MoveCount reads the records of the current
    // mode control.
    const int moves = MoveCount();
    if (game != nullptr) {
        game->SetEnabled(false);
        game->SetModeDisable();
    }
    // From here Undo and Hint do nothing until Play clears the flag; Restart still works.
    _solved = true;
    _solvedAt = engine::Time::realtimeSinceStartup;
    _successPlayed = false;
    _finishPlayed = false;
    _note = "solved in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    engine::Log::Write("Board scene : " + _note);
}

// Gives 0 when there is no controller or its current mode is not a ModePinboardControl, so Undo
// then reports that there is no move.
int BoardPlaytest::MoveCount() const {
    const PinboardSingleGame* game = singleGame.get();
    const auto* control =
        game != nullptr ? dynamic_cast<const ModePinboardControl*>(game->modeControl.get()) : nullptr;
    return control != nullptr ? static_cast<int>(control->changeRecords.size()) : 0;
}

void BoardPlaytest::Update() {
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
    using engine::Input;
    using engine::KeyCode;
    // Keys are handled before the sounds, so a restart in this frame cancels those still due. Z
    // and Backspace together make one undo.
    if (Input::GetKeyDown(KeyCode::Z) || Input::GetKeyDown(KeyCode::Backspace)) Undo();
    if (Input::GetKeyDown(KeyCode::H)) Hint();
    if (Input::GetKeyDown(KeyCode::R)) Restart();
    if (Input::GetKeyDown(KeyCode::Escape)) engine::Application::Quit();
    if (_solved) {
        const float since = engine::Time::realtimeSinceStartup - _solvedAt;
        if (!_successPlayed && since >= SUCCESS_SOUND_DELAY) {
            _successPlayed = true;
            SfxUtils::Play("sfx_success", true);
        }
        if (!_finishPlayed && since >= FINISH_SOUND_DELAY) {
            _finishPlayed = true;
            SfxUtils::Play("sfx_finish", true);
        }
    }
}

void BoardPlaytest::LateUpdate() {
    // Runs after the frame's updates, so the line already shows moves and notes made in this
    // frame.
    ShowStatus();
}

void BoardPlaytest::ShowStatus() {
    if (engine::Text* solvedLabel = solvedText.get()) solvedLabel->gameObject()->SetActive(_solved);
    if (engine::SpriteRenderer* badge = solvedBadge.get()) badge->gameObject()->SetActive(_solved);
    engine::Text* status = statusText.get();
    if (status == nullptr) return;
    // The space after each \xB7 also ends the hex escape; a hex digit directly behind it would be
    // taken into the escape.
    std::string text = _solved ? "R play again" : "Z undo  \xC2\xB7  H hint  \xC2\xB7  R restart";
    if (!_solved) text += "  \xC2\xB7  moves " + std::to_string(MoveCount());
    if (!_note.empty()) text += "  \xC2\xB7  " + _note;
    status->text = text;
}
