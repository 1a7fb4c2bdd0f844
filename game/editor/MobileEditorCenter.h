#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/editor/PinboardEditor.h"
#include "game/editor/PinboardTestGame.h"
#include "game/editor/UIMobileEditorFilePanel.h"
#include "game/editor/UIMobileEditorGameBar.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardConfigData.h"

namespace PinboardGame::Mode {
class ModePinboardControl;
}

// The level editor. A puzzle is made in three stages: tap pairs of pins to place the start
// ropes, drag ropes over pins to record the solution, then save the puzzle as a level file in
// private storage or copy it to the clipboard. A puzzle read back from the clipboard is played
// in test mode against its target.
//
// The playable test board is the editor board itself; the target board is shown above it only
// while testing.
class MobileEditorCenter : public engine::Component {
public:
    static constexpr const char* STATUS_DRAG = "Drag the ropes to record the solution";
    static constexpr const char* STATUS_TESTING = "Testing: make the board match the target";
    static constexpr const char* STATUS_BAD_CONFIG = "The clipboard holds no puzzle";
    static constexpr const char* LEVEL_FILE_EXTENSION = ".bytes";
    // Typed names longer than this are refused, so the file name with its extension and the
    // writer's temporary suffix stays well inside every file system's limit.
    static constexpr size_t MAX_FILE_NAME_BYTES = 120;

    engine::Ref<UIMobileEditorFilePanel> filePanel;
    engine::Ref<UIMobileEditorGameBar> gameBar;
    bool isTestingGame = false;
    engine::Ref<Pinboard> pinboard;
    engine::Ref<PinboardEditor> editor;
    engine::Ref<PinboardTestGame> testGame;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void HandleCopy();
    void HandleSave();
    void HandleRead();
    void HandleSetRope();
    void HandleGotoSave();
    void HandleRedo();
    void HandleReset();
    void HandleSetEditor();

    // Rebuilds the boards for the current mode (no ropes on the editor board). False, with the
    // reason shown and logged, when the file panel's size or spacing is not usable; nothing is
    // rebuilt then.
    bool CreateNew();
    void SetTestMode(bool val);

    // The puzzle as it would be saved now; none unless the editor is recording a solution.
    std::optional<PinboardConfigData> BuildConfig() const;
    // Why a typed file name cannot be used (empty when it can): no path separators, "..",
    // control characters, empty or overlong names.
    static std::string CheckFileName(const std::string& name);

    const std::vector<RopeRecord>& startRopeList() const { return _startRopeList; }
    const std::optional<PinboardConfigData>& configData() const { return _configData; }

private:
    struct BoardSettings {
        Vector2Int size;
        engine::Vec2 interval;
    };

    std::optional<BoardSettings> ReadPanel();
    // Not testing, and the editor board is in its dragging mode: save and copy work.
    bool IsRecording() const;
    // The dragging mode of the board being edited (the test's in test mode), or nullptr.
    PinboardGame::Mode::ModePinboardControl* DraggingMode() const;
    void SetStatus(const std::string& text);
    void ShowButton(const engine::Ref<engine::Button>& button, bool show);
    // The puzzle's level file text, with the rule core's verdict on it for the status line.
    std::string LevelNote(const std::string& text) const;
    // Both test boards from the start of the current puzzle, with a fresh play mode.
    void RestartTest();
    void RefreshBar();

    std::vector<RopeRecord> _startRopeList;
    std::vector<RopeChangeRecord> _changeRopeList;
    std::optional<PinboardConfigData> _configData;
};
