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
    // The editor's texts, written in Chinese and shown through the translation table; a count of
    // one has its own text, so that English reads "1 move" and "2 moves".
    static constexpr const char* STATUS_DRAG = "拖动绳子，记录解法";
    static constexpr const char* STATUS_TESTING = "试玩中：把棋盘摆成目标的样子";
    static constexpr const char* STATUS_BAD_CONFIG = "剪贴板里没有关卡";
    static constexpr const char* STATUS_BAD_BOARD = "请检查棋盘大小和钉子间距！";
    static constexpr const char* STATUS_NOT_PLAYABLE = "还不能玩：{0}";
    static constexpr const char* STATUS_NAME_REFUSED = "文件名不可用：{0}";
    static constexpr const char* STATUS_SAVE_FAILED = "{0} 保存失败，详见日志";
    static constexpr const char* STATUS_SAVED = "已保存 {0} · {1}";
    static constexpr const char* STATUS_COPIED = "已复制 · {0}";
    static constexpr const char* NAME_EMPTY = "名字是空的";
    static constexpr const char* NAME_TOO_LONG = "名字超过了 {0} 字节";
    static constexpr const char* NAME_SEPARATOR = "名字里有路径分隔符";
    static constexpr const char* NAME_DOTS = "名字里有“..”";
    static constexpr const char* NAME_CONTROL = "名字里有控制字符";
    static constexpr const char* GUIDE_SET_ROPE = "第 1 步 · 点两颗钉子，拉一根绳子\n已有 {0}，再点“拖动”记录解法";
    static constexpr const char* GUIDE_RECORD = "第 2 步 · 把绳子拖到钉子上，解出这一关\n已记录 {0}，点“文件”保存";
    static constexpr const char* GUIDE_TEST = "试玩 · 弯折绳子，直到棋盘\n和目标一样 · {0}";
    static constexpr const char* GUIDE_SOLVED = "用 {0}解开了！\n点“重置”再玩一次，点“编辑”回去";
    // The puzzle's size, start ropes and moves.
    static constexpr const char* LEVEL_SUMMARY = "{0}x{1}，{2}，{3}";
    static constexpr const char* MOVES = "{0} 步";
    static constexpr const char* MOVES_ONE = "1 步";
    static constexpr const char* ROPES = "{0} 根绳子";
    static constexpr const char* ROPES_ONE = "1 根绳子";
    static constexpr const char* START_ROPES = "{0} 根起始绳子";
    static constexpr const char* START_ROPES_ONE = "1 根起始绳子";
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
