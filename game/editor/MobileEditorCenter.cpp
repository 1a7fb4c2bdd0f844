/*
 * Holds the state of the level editor: it builds the boards, moves between placing, recording and
 * testing, and turns the current puzzle into text. Start wires the buttons to the Handle methods;
 * those that rebuild go through CreateNew, then put the ropes back and choose a touch mode.
 * _startRopeList keeps the start ropes and _changeRopeList the moves read from the clipboard,
 * while moves being made live in the dragging mode's changeRecords. CreateNew branches on
 * isTestingGame, so the flag must be changed before it is called. LateUpdate refreshes the guide
 * and the buttons from this state each frame.
 */
#include "game/editor/MobileEditorCenter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DebugConsole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/config/FileManager.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/OutsideLevel.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "game/pinboard/mode/ModeSetRope.h"
#include "game/rules/LevelCheck.h"

using PinboardGame::Mode::ModePinboardControl;
using PinboardGame::Mode::ModeSetRope;

namespace {

constexpr int FRAME_RATE = 60;

// The name as one log line: control characters shown as \xNN.
std::string Printable(const std::string& name) {
    // A line feed comes out as \x0A. Bytes from 0x80 up pass unchanged, so names with non-ASCII
    // letters stay readable in the log.
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two hex digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Sets the spacing of a board's positions; its touch areas and rope widths follow, so the
// board looks and feels the same at any spacing once the camera has fitted it.
void ApplySpacing(Pinboard* board, engine::Vec2 interval) {
    // Must be read before the intervals are overwritten. The smaller axis counts: going from 1x1
    // to 1.5x2 gives a ratio of 1.5, so a collider size of 0.4 becomes 0.6. The sizes are
    // multiplied in place, so an interval changed elsewhere would leave them out of step. An old
    // spacing of zero or less gives no usable ratio, and the sizes then stay as they are.
    const float before = std::min(board->intervalX, board->intervalY);
    const float ratio = before > 0.0f ? std::min(interval.x, interval.y) / before : 1.0f;
    board->intervalX = interval.x;
    board->intervalY = interval.y;
    board->colliderSize *= ratio;
    board->ropeWidth *= ratio;
    board->ropeRendererWidth *= ratio;
}

// The pin art is drawn for a spacing of one unit; it grows with the spacing as the touch areas do.
void ScalePinArt(Pinboard* board) {
    // Set outright, not multiplied, so scaling the same pins twice does no harm. A 2x1.5 spacing
    // gives 1.5 on both axes, which keeps the art from being stretched.
    const float unit = std::min(board->intervalX, board->intervalY);
    const engine::Vec3 scale{unit, unit, 1.0f};
    if (engine::GameObject* cursor = board->goCursor.get()) cursor->transform()->localScale = scale;
    const engine::Transform* pins = board->transPins.get();
    if (pins == nullptr) return;
    for (int i = 0; i < pins->childCount(); ++i) {
        const engine::Transform* position = pins->GetChild(i);
        if (position->gameObject()->GetComponent<PinObj>() == nullptr) continue;
        for (const char* part : {"pin", "none"}) {
            if (engine::Transform* art = position->Find(part)) art->localScale = scale;
        }
    }
}

std::string Text(const char* source, const std::vector<std::string>& values = {}) {
    return LocalizationConfig::Instance().GetFormatted(source, values);
}

// A count with its noun, from the text for one or the text for any other number.
std::string Counted(size_t n, const char* many, const char* one) {
    // Zero takes the text for many, filled in with "0".
    return n == 1 ? Text(one) : Text(many, {std::to_string(n)});
}

// ScalePinArt comes last because it reaches only the pins present when it runs. It also reads the
// board's intervals, so a new spacing has to be applied before this is called.
void RebuildEmpty(Pinboard* board, Vector2Int size) {
    board->Release();
    board->SetSize(size.x, size.y);
    board->InitMap();
    ScalePinArt(board);
}

}  // namespace

// ---- Start-up and frames ----

void MobileEditorCenter::Start() {
    // JSON conversions are compile-time here (JsonAdapter): nothing needs registering.
    engine::DebugConsole::Init();
    engine::Application::targetFrameRate = FRAME_RATE;
    // Update sets the clock too; setting it here gives it a value before the first Update.
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
    auto wire = [](const auto& ref, auto handler) {
        if (engine::Button* button = ref.get()) button->onClick.AddListener(handler);
    };
    // The panel, the bar and each button are optional: whatever is missing is skipped, and the
    // rest still gets wired.
    if (UIMobileEditorFilePanel* panel = filePanel.get()) {
        wire(panel->btnCopy, [this] { HandleCopy(); });
        wire(panel->btnSave, [this] { HandleSave(); });
        wire(panel->btnRead, [this] { HandleRead(); });
    }
    if (UIMobileEditorGameBar* bar = gameBar.get()) {
        wire(bar->btnGoSetRope, [this] { HandleSetRope(); });
        wire(bar->btnGoToSave, [this] { HandleGotoSave(); });
        wire(bar->btnRedo, [this] { HandleRedo(); });
        wire(bar->btnReset, [this] { HandleReset(); });
        wire(bar->btnEditor, [this] { HandleSetEditor(); });
    }
    SetStatus("");
}

void MobileEditorCenter::Update() {
    // The editor scene has no start-up object of the game: the ropes' twang reads this clock.
    TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup;
}

void MobileEditorCenter::LateUpdate() {
    RefreshBar();
}

// ---- Helpers ----

void MobileEditorCenter::SetStatus(const std::string& text) {
    if (UIMobileEditorGameBar* bar = gameBar.get()) bar->SetStatus(text);
}

void MobileEditorCenter::ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(show);
}

// The casts give both branches one type, as the two drivers share only their base class here.
// While ropes are being placed the dynamic_cast yields nullptr, which callers take as "no moves
// yet".
ModePinboardControl* MobileEditorCenter::DraggingMode() const {
    const PinboardTouchDriver* driver = isTestingGame
                                            ? static_cast<const PinboardTouchDriver*>(testGame.get())
                                            : static_cast<const PinboardTouchDriver*>(editor.get());
    return driver != nullptr ? dynamic_cast<ModePinboardControl*>(driver->GetMode()) : nullptr;
}

// A missing panel gives nothing without a word; an unreadable size or spacing also puts a message
// on the status line. Callers that set a status of their own do so beforehand, so that this
// message is the one that stays.
std::optional<MobileEditorCenter::BoardSettings> MobileEditorCenter::ReadPanel() {
    const UIMobileEditorFilePanel* panel = filePanel.get();
    if (panel == nullptr) return std::nullopt;
    const std::optional<Vector2Int> size = panel->GetSizeCount();
    const std::optional<engine::Vec2> interval = panel->GetInterval();
    if (!size || !interval) {
        SetStatus(Text(STATUS_BAD_BOARD));
        return std::nullopt;
    }
    return BoardSettings{*size, *interval};
}

// Checks the written text itself, not the config it came from, so the verdict covers what a reader
// of the level will get. A 5x6 puzzle with one start rope and four moves fills the summary with 5,
// 6, the text for one start rope and the text for many moves with 4. A failed check is logged in
// English and returned translated.
std::string MobileEditorCenter::LevelNote(const std::string& text) const {
    const LevelCheck check = LevelCheck::FromText(text);
    if (check.ok()) {
        const CustomVector2Int size = check.config.pinboardData.size;
        return Text(LEVEL_SUMMARY, {std::to_string(size.x), std::to_string(size.y),
                                    Counted(check.config.ropes.size(), START_ROPES, START_ROPES_ONE),
                                    Counted(check.config.changeRopes.size(), MOVES, MOVES_ONE)});
    }
    engine::Log::Write("Editor level check : " + check.problem.English());
    return Text(STATUS_NOT_PLAYABLE, {LocalizationConfig::Instance().GetFormattedFromEnglish(
                                         check.problem.pattern, check.problem.values)});
}

// The first rule broken decides the answer. Length is counted in bytes, not characters: 40
// characters of three UTF-8 bytes each make exactly 120 and still pass, a 41st is refused.
std::string MobileEditorCenter::CheckFileName(const std::string& name) {
    if (name.empty()) return Text(NAME_EMPTY);
    if (name.size() > MAX_FILE_NAME_BYTES) return Text(NAME_TOO_LONG, {std::to_string(MAX_FILE_NAME_BYTES)});
    if (name.find_first_of("/\\") != std::string::npos) return Text(NAME_SEPARATOR);
    if (name.find("..") != std::string::npos) return Text(NAME_DOTS);
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20;
        // without the cast every non-ASCII name would be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control) return Text(NAME_CONTROL);
    return "";
}

// ---- Building the boards ----

bool MobileEditorCenter::CreateNew() {
    // In test mode the panel still has to be valid, though only its spacing is used; the size then
    // comes from the puzzle.
    const std::optional<BoardSettings> settings = ReadPanel();
    Pinboard* board = pinboard.get();
    if (!settings || board == nullptr) return false;
    if (!isTestingGame) {
        ApplySpacing(board, settings->interval);
        RebuildEmpty(board, settings->size);
        return true;
    }
    PinboardTestGame* test = testGame.get();
    Pinboard* target = test != nullptr ? test->pinboardLoad.get() : nullptr;
    // All the checks stand before the first rebuild, so a call that returns false leaves both
    // boards as they were.
    if (target == nullptr || !_configData) return false;
    const CustomVector2Int size = _configData->pinboardData.size;
    // The target keeps the spacing the scene gave it.
    RebuildEmpty(target, {size.x, size.y});
    ApplySpacing(board, settings->interval);
    RebuildEmpty(board, {size.x, size.y});
    // Both boards get the same start ropes, but only the target is given the moves as well: it
    // shows the solved position that the playable board has to reach.
    target->SetStartRopes(_startRopeList);
    board->SetStartRopes(_startRopeList);
    target->SetRopeChange(_changeRopeList);
    target->SetPinCollider(false);
    return true;
}

bool MobileEditorCenter::IsRecording() const {
    const PinboardEditor* driver = editor.get();
    return !isTestingGame && driver != nullptr && pinboard &&
           dynamic_cast<const ModePinboardControl*>(driver->GetMode()) != nullptr;
}

std::optional<PinboardConfigData> MobileEditorCenter::BuildConfig() const {
    // IsRecording has already established the driver, the board and the mode's type, which is why
    // the pointers below go unchecked and a static_cast is enough.
    if (!IsRecording()) return std::nullopt;
    const PinboardEditor* driver = editor.get();
    const Pinboard* board = pinboard.get();
    const auto* dragging = static_cast<const ModePinboardControl*>(driver->GetMode());
    PinboardConfigData config;
    const Vector2Int size = board->GetSize();
    config.pinboardData.size = {size.x, size.y};
    // These are the ropes as they were placed, before OrderAllRopes split them; the end ropes
    // below are read from the board as it now stands.
    config.ropes = _startRopeList;
    config.changeRopes = dragging->changeRecords;
    config.endRopes = driver->GetCurrentRopes();
    return config;
}

// ---- Buttons ----

void MobileEditorCenter::HandleSetRope() {
    PinboardEditor* driver = editor.get();
    Pinboard* board = pinboard.get();
    if (isTestingGame || driver == nullptr || board == nullptr) return;
    if (auto* placing = dynamic_cast<ModeSetRope*>(driver->GetMode())) {
        SetStatus(Text(STATUS_DRAG));
        // Copied before SetMode ends the placing mode that holds the list.
        _startRopeList = placing->startRopeList;
        // Placing does not split ropes lying over pins; the game does when it places the start
        // ropes, so the solution must be recorded on the split board to name the same ropes.
        board->OrderAllRopes();
        driver->SetMode<ModePinboardControl>();
        if (UIMobileEditorGameBar* bar = gameBar.get()) ShowButton(bar->btnGoSetRope, false);
        return;
    }
    if (dynamic_cast<ModePinboardControl*>(driver->GetMode()) != nullptr) {
        SetStatus(Text(STATUS_DRAG));
        // Pressed while already dragging, the button starts the recording over: same start ropes,
        // and a new mode with its own move list. With no start ropes nothing is rebuilt.
        if (_startRopeList.empty() || !CreateNew()) return;
        board->SetStartRopes(_startRopeList);
        driver->SetMode<ModePinboardControl>();
    }
}

void MobileEditorCenter::HandleRedo() {
    ModePinboardControl* mode = DraggingMode();
    Pinboard* board = pinboard.get();
    if (mode == nullptr || mode->changeRecords.empty() || board == nullptr) return;
    // Undo works by replay: the board is rebuilt and every move but the last is applied again.
    // With three moves recorded, the first two are replayed.
    std::vector<RopeChangeRecord> shortened(mode->changeRecords.begin(), mode->changeRecords.end() - 1);
    if (!CreateNew()) return;
    // In test mode CreateNew has already placed the start ropes; on the editor board it leaves
    // none.
    if (!isTestingGame) board->SetStartRopes(_startRopeList);
    board->SetRopeChange(shortened);
    // CreateNew keeps the touch mode, so its list has to be cut to match the board. This comes
    // last, so a failed rebuild loses no move.
    mode->changeRecords = std::move(shortened);
}

void MobileEditorCenter::HandleReset() {
    // Cleared first, so that a complaint from ReadPanel during the rebuild remains visible.
    SetStatus("");
    if (isTestingGame) {
        RestartTest();
        return;
    }
    PinboardEditor* driver = editor.get();
    if (driver == nullptr || !CreateNew()) return;
    driver->SetMode<ModeSetRope>();
    if (UIMobileEditorGameBar* bar = gameBar.get()) ShowButton(bar->btnGoSetRope, true);
}

void MobileEditorCenter::HandleSave() {
    // Nothing is written unless a solution is being recorded; RefreshBar greys the button out
    // under the same condition.
    const std::optional<PinboardConfigData> config = BuildConfig();
    if (!config) return;
    const std::string enteredName = filePanel ? filePanel->GetFileName() : std::string();
    const std::string refused = CheckFileName(enteredName);
    if (!refused.empty()) {
        engine::Log::Write("Editor file name refused : \"" + Printable(enteredName) + "\" : " + refused);
        SetStatus(Text(STATUS_NAME_REFUSED, {refused}));
        return;
    }
    const std::string text = config->ToText();
    const std::string fileName = enteredName + LEVEL_FILE_EXTENSION;
    // The file manager logs why a write failed.
    if (!FileManager::Instance().SaveString(fileName, text)) {
        SetStatus(Text(STATUS_SAVE_FAILED, {fileName}));
        return;
    }
    engine::Log::Write("Editor saved " + fileName + " : " + text);
    // The level check does not hold up the save: an unfinished puzzle is stored too, and the note
    // says why it cannot be played yet.
    SetStatus(Text(STATUS_SAVED, {fileName, LevelNote(text)}));
}

void MobileEditorCenter::HandleCopy() {
    const std::optional<PinboardConfigData> config = BuildConfig();
    if (!config) return;
    const std::string text = config->ToText();
    engine::Clipboard::SetText(text);
    engine::Log::Write("Editor copied : " + text);
    SetStatus(Text(STATUS_COPIED, {LevelNote(text)}));
}

void MobileEditorCenter::HandleRead() {
    const std::string text = engine::Clipboard::GetText();
    if (text.empty()) return;
    std::string error;
    // The clipboard is outside text, as a level file is: the same limits.
    std::optional<PinboardConfigData> config = OutsideLevel::Decode(text, error);
    if (!config) {
        engine::Log::Write("Editor clipboard is not a puzzle : " + error);
        SetStatus(Text(STATUS_BAD_CONFIG));
        return;
    }
    // Replaced only after decoding has succeeded, so text that is no puzzle leaves the current
    // ropes alone.
    _startRopeList = config->ropes;
    _changeRopeList = config->changeRopes;
    // The panel follows the puzzle, so leaving the test rebuilds the editor board at its size.
    if (UIMobileEditorFilePanel* panel = filePanel.get()) {
        if (engine::InputField* width = panel->inputWidthCount.get())
            width->SetText(std::to_string(config->pinboardData.size.x));
        if (engine::InputField* height = panel->inputHeightCount.get())
            height->SetText(std::to_string(config->pinboardData.size.y));
    }
    // Moved last, once the ropes and the size have been read from it, and before SetTestMode,
    // whose CreateNew needs the size. If a test is already running, SetTestMode restarts it with
    // the new puzzle.
    _configData = std::move(config);
    SetStatus(Text(STATUS_TESTING));
    SetTestMode(true);
    // The test is played on the board: the panel that started it goes.
    if (UIMobileEditorFilePanel* panel = filePanel.get()) panel->OnClickClose();
}

void MobileEditorCenter::HandleGotoSave() {
    if (UIMobileEditorFilePanel* panel = filePanel.get()) panel->Show();
}

void MobileEditorCenter::HandleSetEditor() {
    if (isTestingGame) SetTestMode(false);
}

// ---- Test mode ----

void MobileEditorCenter::RestartTest() {
    PinboardTestGame* test = testGame.get();
    if (test == nullptr || !CreateNew()) return;
    // RefreshBar takes this object's active state as the sign that the puzzle is solved, so a
    // restart has to hide it.
    if (engine::SpriteRenderer* success = test->rendererSuccess.get())
        success->gameObject()->SetActive(false);
    // The moves made so far belong to the board just rebuilt: the play mode starts over too.
    test->SetMode();
}

void MobileEditorCenter::SetTestMode(bool val) {
    PinboardEditor* driver = editor.get();
    PinboardTestGame* test = testGame.get();
    Pinboard* board = pinboard.get();
    Pinboard* target = test != nullptr ? test->pinboardLoad.get() : nullptr;
    UIMobileEditorGameBar* bar = gameBar.get();
    if (driver == nullptr || test == nullptr || board == nullptr || target == nullptr) return;
    // Of the four cases, leaving while not testing does nothing and entering while testing
    // restarts; only a real change of mode goes on below.
    if (!isTestingGame && !val) return;
    if (isTestingGame && val) {
        RestartTest();
        return;
    }
    if (val) {
        // Set before CreateNew so that it builds both boards. The two drivers work on the same
        // playable board, so one is switched off as the other comes on.
        isTestingGame = true;
        driver->SetEnabled(false);
        test->SetEnabled(true);
        if (bar != nullptr) {
            ShowButton(bar->btnGoSetRope, false);
            ShowButton(bar->btnEditor, true);
        }
        target->gameObject()->SetActive(true);
        CreateNew();
        test->SetMode();
        return;
    }
    // Checked first: the editor board is only torn down when it can be built again.
    if (!ReadPanel()) return;
    isTestingGame = false;
    driver->SetEnabled(true);
    test->SetEnabled(false);
    if (bar != nullptr) {
        ShowButton(bar->btnGoSetRope, true);
        ShowButton(bar->btnEditor, false);
    }
    if (engine::SpriteRenderer* success = test->rendererSuccess.get())
        success->gameObject()->SetActive(false);
    target->Release();
    target->gameObject()->SetActive(false);
    CreateNew();
    // The editor board returns with the puzzle's own solution on it, not the moves tried in the
    // test. The new mode receives the same list, so that undo, save and the move count agree with
    // the board.
    board->SetStartRopes(_startRopeList);
    board->SetRopeChange(_changeRopeList);
    driver->SetMode<ModePinboardControl>()->changeRecords = _changeRopeList;
}

// ---- Tool bar ----

void MobileEditorCenter::RefreshBar() {
    UIMobileEditorGameBar* bar = gameBar.get();
    if (bar == nullptr) return;
    const PinboardEditor* driver = editor.get();
    const Pinboard* board = pinboard.get();
    const ModePinboardControl* dragging = DraggingMode();
    const size_t moves = dragging != nullptr ? dragging->changeRecords.size() : 0;
    const std::string movesText = Counted(moves, MOVES, MOVES_ONE);
    std::string guide;
    if (isTestingGame) {
        const PinboardTestGame* test = testGame.get();
        const engine::SpriteRenderer* success = test != nullptr ? test->rendererSuccess.get() : nullptr;
        // The test's success sprite doubles as the solved flag; without a sprite the guide stays
        // on the playing text.
        const bool solved = success != nullptr && success->gameObject()->activeSelf();
        guide = Text(solved ? GUIDE_SOLVED : GUIDE_TEST, {movesText});
    } else if (driver != nullptr && dynamic_cast<const ModeSetRope*>(driver->GetMode()) != nullptr) {
        // Counted on the board, because _startRopeList is filled only when placing ends.
        const size_t ropes = board != nullptr ? board->grid().ropeList().size() : 0;
        guide = Text(GUIDE_SET_ROPE, {Counted(ropes, ROPES, ROPES_ONE)});
    } else {
        guide = Text(GUIDE_RECORD, {movesText});
    }
    bar->SetGuide(guide);
    if (engine::Button* undo = bar->btnRedo.get()) undo->SetInteractable(moves > 0);
    if (UIMobileEditorFilePanel* panel = filePanel.get()) {
        // The same test that BuildConfig makes, so the buttons are enabled just when it would
        // return a puzzle.
        const bool canWrite = IsRecording();
        if (engine::Button* save = panel->btnSave.get()) save->SetInteractable(canWrite);
        if (engine::Button* copy = panel->btnCopy.get()) copy->SetInteractable(canWrite);
    }
}
