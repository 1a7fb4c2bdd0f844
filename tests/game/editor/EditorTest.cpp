/*
 * Takes the level editor through its whole round by touch: start ropes are placed, Drag switches
 * to recording a solution, and the file panel saves the puzzle or reads one from the clipboard to
 * be played. Outcomes are checked on the board, in the recorded moves, in the status text and in
 * the files written. Each test gets a fresh scene and folder from the fixture, but the clipboard
 * is static, so a test sets its text before relying on it. The last part repeats the round in two
 * languages and scans the editor's texts for words of the wrong one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "EditorFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/OutsideLevel.h"
#include "game/pinboard/mode/ModeSetRope.h"
#include "game/rules/LevelCheck.h"

using engine::Vec2;

namespace {

// Binary mode keeps the bytes as written, so the result can be compared with the clipboard text. A
// file that can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The worked example of the level format: a 3x2 board, the bottom rope bent onto (2,2).
constexpr const char* EXAMPLE = "[3,2,1,1,1,3,1,1,1,1,3,1,2,2,2,1,1,2,2,2,2,3,1]";
// The same on a 4x2 board, bent onto (3,2).
constexpr const char* WIDER = "[4,2,1,1,1,4,1,1,1,1,4,1,3,2,2,1,1,3,2,3,2,4,1]";

}  // namespace

TEST_F(EditorFixture, DrawnPuzzleIsSavedAsALevelThatTheRulesAccept) {
    // Start ropes: the bottom row, and a rope up from (3,1), which puts a pin on the first.
    TapPin(1, 1);
    TapPin(5, 1);
    TapPin(3, 1);
    TapPin(3, 3);
    EXPECT_EQ(BoardRopes(), (std::vector<std::string>{"(1,1)-(5,1)", "(3,1)-(3,3)"}));
    // A marker text: if Copy wrote anything while ropes are still being placed, the marker would
    // be gone.
    engine::Clipboard::SetText("untouched");
    Click(bar()->btnGoToSave);
    Click(panel()->btnCopy);  // nothing to copy while placing
    Click(panel()->btnClose);
    EXPECT_EQ(engine::Clipboard::GetText(), "untouched");

    Click(bar()->btnGoSetRope);
    EXPECT_EQ(status(), Shown(MobileEditorCenter::STATUS_DRAG));
    EXPECT_FALSE(bar()->btnGoSetRope->gameObject()->activeSelf());
    // The solution is recorded on the board the game builds: the bottom rope is split at (3,1).
    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    DragRope({4.0f, 1.0f}, {4.0f, 2.0f});
    // Picks up the rope (3,1)-(3,3) between two pins, at row 2.5.
    DragRope({3.0f, 2.5f}, {2.0f, 4.0f});
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(dragging()->changeRecords.size(), 3u);
    EXPECT_EQ(dragging()->changeRecords[0].ToString(), "(1,1) | (3,1) | (2,2)");

    // Two undos leave the first move.
    Click(bar()->btnRedo);
    Click(bar()->btnRedo);
    ASSERT_EQ(dragging()->changeRecords.size(), 1u);
    // The board starts recording with three ropes, the bottom one counting as two. The remaining
    // move replaces (1,1)-(3,1) by two ropes that meet at (2,2), which makes four, the new ones
    // last.
    EXPECT_EQ(BoardRopes(),
              (std::vector<std::string>{"(3,1)-(3,3)", "(3,1)-(5,1)", "(1,1)-(2,2)", "(2,2)-(3,1)"}));

    SaveAs("first level");
    const std::filesystem::path file = storage / "first level.bytes";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = ReadFile(file);
    const LevelCheck check = LevelCheck::FromFile(file.string());
    EXPECT_TRUE(check.ok()) << check.problem.English();
    // The level keeps the two start ropes as they were drawn, not the three pieces they form on
    // the board. The end ropes below are the four left after the move.
    EXPECT_EQ(check.Summary(), "5x5, 2 start ropes, 1 move");
    ASSERT_EQ(check.config.changeRopes.size(), 1u);
    EXPECT_EQ(check.config.changeRopes[0].ToString(), "(1,1) | (3,1) | (2,2)");
    EXPECT_EQ(check.config.endRopes.size(), 4u);
    EXPECT_EQ(status(), "saved first level.bytes \xC2\xB7 5x5, 2 start ropes, 1 move");

    Click(bar()->btnGoToSave);
    Click(panel()->btnCopy);
    // Once there is a solution, Copy gives the same text that was saved, byte for byte.
    EXPECT_EQ(engine::Clipboard::GetText(), text);
}

TEST_F(EditorFixture, ALongStatusIsShownWholeInASmallerSize) {
    engine::Text* status = bar()->textContent.get();
    const float room = status->rectTransform()->rect().height;
    bar()->SetStatus("saved 7.bytes");
    EXPECT_EQ(status->fontSize, bar()->statusFontSize);
    // A long name, and the rules' verdict on a puzzle saved before a move.
    const std::string text =
        "saved stage-two-the-long-way-round-past-the-crossing-ropes-draft-3.bytes · not playable yet: the "
        "start board already equals the target";
    // Size and text are set directly, without SetStatus, to measure the text at full size. Only a
    // text too tall for its box there can show that SetStatus shrinks it.
    status->fontSize = bar()->statusFontSize;
    status->text = text;
    ASSERT_GT(status->preferredHeight(), room) << "fits at full size: no test";
    bar()->SetStatus(text);
    EXPECT_LT(status->fontSize, bar()->statusFontSize);
    EXPECT_LE(status->preferredHeight(), room);
    // A short text after a long one must return to full size, so the shrinking may not carry over.
    bar()->SetStatus("saved 7.bytes");
    EXPECT_EQ(status->fontSize, bar()->statusFontSize);
}

TEST_F(EditorFixture, HostileFileNamesAreRefusedWithOneMessage) {
    TapPin(1, 1);
    TapPin(3, 3);
    Click(bar()->btnGoSetRope);
    DragRope({2.0f, 2.0f}, {1.0f, 3.0f});
    // An empty name, climbing out of the folder, a subfolder, the parent itself, a backslash and
    // an absolute path.
    for (const char* name : {"", "../escape", "sub/level", "..", "a\\b", "/etc/level"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count of one belongs to this attempt alone.
        engine::LogCapture log;
        SaveAs(name);
        EXPECT_EQ(log.Count("Editor file name refused"), 1);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(status().rfind("file name refused: ", 0), 0u) << status();
    }
    EXPECT_TRUE(std::filesystem::is_empty(storage));
    // The place where "../escape" would land if it were joined to the storage folder with the
    // extension added.
    EXPECT_FALSE(std::filesystem::exists(storage.parent_path() / "escape.bytes"));
    // Typed fields drop control characters; a name from anywhere else is checked as well.
    for (const char* name : {"a\nb", "tab\there", "del\x7f"})
        EXPECT_NE(MobileEditorCenter::CheckFileName(name), "");
    // One byte over the limit: 121 letters against 120.
    EXPECT_EQ(
        MobileEditorCenter::CheckFileName(std::string(MobileEditorCenter::MAX_FILE_NAME_BYTES + 1, 'a')),
        "the name is longer than 120 bytes");
    // Characters outside ASCII, a space and an inner dot are all allowed. The extension is added
    // after ".v2" and does not replace it.
    SaveAs("\xE5\x85\xB3\xE5\x8D\xA1 1.v2");
    EXPECT_TRUE(std::filesystem::exists(storage / "\xE5\x85\xB3\xE5\x8D\xA1 1.v2.bytes"));
}

TEST_F(EditorFixture, ClipboardPuzzleIsPlayedAgainstItsTargetUntilSolved) {
    // The clipboard passes the limits of a level file: cut short, no start ropes, too large.
    Click(bar()->btnGoToSave);
    // The last text is a good puzzle followed by spaces, so its length is all that is wrong with
    // it. The panel is opened once before the loop, as each failed read must leave it up for the
    // next.
    for (const std::string& bad : {std::string("[3,2]"), std::string("[3,2,0,0,0]"),
                                   std::string(EXAMPLE) + std::string(OutsideLevel::MAX_BYTES, ' ')}) {
        engine::LogCapture log;
        engine::Clipboard::SetText(bad);
        Click(panel()->btnRead);
        EXPECT_EQ(status(), Shown(MobileEditorCenter::STATUS_BAD_CONFIG)) << bad.size();
        EXPECT_FALSE(center->isTestingGame);
        EXPECT_TRUE(panel()->gameObject()->activeSelf()) << "a failed read leaves the panel up";
        EXPECT_EQ(log.Count("Editor clipboard is not a puzzle"), 1);
    }

    // One start rope, (1,1)-(3,1), and a target of two ropes that meet at (2,2), so a single drag
    // solves it.
    engine::Clipboard::SetText(EXAMPLE);
    Click(panel()->btnRead);
    ASSERT_TRUE(center->isTestingGame);
    EXPECT_FALSE(panel()->gameObject()->activeSelf()) << "the test starts with the panel closed";
    EXPECT_EQ(status(), Shown(MobileEditorCenter::STATUS_TESTING));
    EXPECT_EQ(panel()->inputWidthCount->text(), "3");
    // Kept so that, back in the editor, this same board can be checked to be hidden.
    const Pinboard* target = center->testGame->pinboardLoad.get();
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(target->grid().ropeList().size(), 2u);
    EXPECT_EQ(BoardRopes(), std::vector<std::string>{"(1,1)-(3,1)"});
    const engine::SpriteRenderer* success = center->testGame->rendererSuccess.get();

    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    EXPECT_TRUE(success->gameObject()->activeSelf());

    Click(bar()->btnReset);
    EXPECT_FALSE(success->gameObject()->activeSelf());
    EXPECT_EQ(BoardRopes(), std::vector<std::string>{"(1,1)-(3,1)"});
    EXPECT_TRUE(dragging()->changeRecords.empty());

    // Another puzzle read while testing starts a new test of it.
    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    // The sign has to be up here, or finding it hidden after the next read would prove nothing.
    ASSERT_TRUE(success->gameObject()->activeSelf());
    engine::Clipboard::SetText(WIDER);
    Click(bar()->btnGoToSave);
    Click(panel()->btnRead);
    EXPECT_FALSE(panel()->gameObject()->activeSelf());
    EXPECT_FALSE(success->gameObject()->activeSelf());
    EXPECT_EQ(BoardRopes(), std::vector<std::string>{"(1,1)-(4,1)"});
    EXPECT_TRUE(dragging()->changeRecords.empty());

    // Back in the editor the solution is on the board, recording goes on from it, and Drag
    // starts the solution over from the start ropes.
    Click(bar()->btnEditor);
    EXPECT_FALSE(center->isTestingGame);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    // The start rope (1,1)-(4,1) with the puzzle's one move already made: it is bent onto (3,2),
    // and that move counts as recorded.
    EXPECT_EQ(BoardRopes(), (std::vector<std::string>{"(1,1)-(3,2)", "(3,2)-(4,1)"}));
    EXPECT_EQ(dragging()->changeRecords.size(), 1u);
    Click(bar()->btnGoSetRope);
    EXPECT_EQ(BoardRopes(), std::vector<std::string>{"(1,1)-(4,1)"});
    EXPECT_TRUE(dragging()->changeRecords.empty());
}

namespace {

// Every text of the tool bar and the file panel, shown or not.
std::vector<std::string> EditorTexts(const UIMobileEditorGameBar* bar, const UIMobileEditorFilePanel* panel) {
    std::vector<std::string> texts;
    // The casts give both pointers one type, which the braced list needs in order to be looped
    // over.
    for (const engine::Component* root : {static_cast<const engine::Component*>(bar),
                                          static_cast<const engine::Component*>(panel)})
        for (const engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>(true))
            texts.push_back(text->text);
    return texts;
}

// In UTF-8 a byte from 0xE0 up begins a character of three bytes or more, as Chinese characters
// are. The middle dot of the status line is C2 B7 and stays below that. The cast matters where
// char is signed, since such bytes would be negative.
bool HasChinese(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
}

// Two letters in a row, once the level file extension is left out.
bool HasLatinWord(std::string text) {
    // Works on its own copy of the text and removes each occurrence, so "7.bytes" is left as "7"
    // and counts as no word.
    for (std::size_t at = text.find(".bytes"); at != std::string::npos; at = text.find(".bytes"))
        text.erase(at, 6);
    // Starting at 1 leaves empty and one-letter texts without a pair to compare. "5x5" passes too,
    // as its letter stands between digits.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i - 1])) && std::isalpha(static_cast<unsigned char>(text[i])))
            return true;
    return false;
}

class EditorInLanguage : public EditorFixture, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    // GetParam is static in GoogleTest, so it can be called before the bases are built, and the
    // language is there when the scene loads.
    EditorInLanguage() : EditorFixture(GetParam()) {}
    bool chinese() const { return GetParam() == engine::SystemLanguage::ChineseSimplified; }
    // Each text now is in the chosen language.
    void ExpectTextsInLanguage(const char* when) {
        // The texts are collected again on each call, since every step of the test may change
        // them.
        for (const std::string& text : EditorTexts(bar(), panel())) {
            if (chinese())
                EXPECT_FALSE(HasLatinWord(text)) << when << ": " << text;
            else
                EXPECT_FALSE(HasChinese(text)) << when << ": " << text;
        }
    }
};

}  // namespace

// The names saved here are digits, so a file name shown in the status can't itself count as a
// Latin word in the Chinese run.
TEST_P(EditorInLanguage, EveryTextOfTheEditorIsInTheDevicesLanguage) {
    ExpectTextsInLanguage("at the start");
    TapPin(1, 1);
    TapPin(3, 1);
    EXPECT_EQ(guide(), chinese() ? "第 1 步 · 点两颗钉子，拉一根绳子\n已有 1 根绳子，再点“拖动”记录解法"
                                 : "Step 1 · tap two pins to stretch a rope\n1 rope, then Drag to record the solution");
    ExpectTextsInLanguage("placing");
    Click(bar()->btnGoSetRope);
    ExpectTextsInLanguage("recording");
    // Saved before a move: the rules' problem in the editor's language.
    SaveAs("7");
    // The file is written even though the puzzle has no move yet; the status adds the reason it
    // can't be played.
    EXPECT_EQ(status(), chinese() ? "已保存 7.bytes · 还不能玩：起始棋盘已经和目标一样"
                                  : "saved 7.bytes · not playable yet: the start board already equals the target");
    ExpectTextsInLanguage("not playable yet");
    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    EXPECT_EQ(guide(), chinese() ? "第 2 步 · 把绳子拖到钉子上，解出这一关\n已记录 1 步，点“文件”保存"
                                 : "Step 2 · drag ropes onto pins to solve it\n1 move recorded, File saves them");
    SaveAs("");
    ExpectTextsInLanguage("a name refused");
    SaveAs("12");
    EXPECT_EQ(status(), chinese() ? "已保存 12.bytes · 5x5，1 根起始绳子，1 步" : "saved 12.bytes · 5x5, 1 start rope, 1 move");

    engine::Clipboard::SetText("[3,2]");
    Click(bar()->btnGoToSave);
    Click(panel()->btnRead);
    ExpectTextsInLanguage("a bad clipboard");
    engine::Clipboard::SetText(EXAMPLE);
    // The panel is still up after the failed read, so Read can be clicked again without opening
    // it.
    Click(panel()->btnRead);
    ExpectTextsInLanguage("testing");
    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    EXPECT_EQ(guide(), chinese() ? "用 1 步解开了！\n点“重置”再玩一次，点“编辑”回去"
                                 : "Solved in 1 move!\nReset plays it again, Editor goes back");
    ExpectTextsInLanguage("solved");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorInLanguage,
                         ::testing::Values(engine::SystemLanguage::English,
                                           engine::SystemLanguage::ChineseSimplified),
                         [](const auto& language) {
                             // Names the two runs in the test report, which would otherwise be
                             // numbered 0 and 1.
                             return std::string(language.param == engine::SystemLanguage::English ? "English"
                                                                                                   : "Chinese");
                         });
