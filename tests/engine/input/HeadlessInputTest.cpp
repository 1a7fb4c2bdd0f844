/*
 * Feeds pointer, key, text and pause input into the headless engine and checks what game code
 * reads back from Input. The scripted tests parse text into events, give them to a backend, and
 * let a logging component write what it sees in each frame, so a whole session is compared as a
 * list of log lines. The last tests skip the script and feed Input by hand, where BeginFrame opens
 * each frame and has to come before that frame's feeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

const char* PHASES[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

// Logs the frame's input as one line per touch/key, the way game code would observe it.
class InputLogger : public Component {
public:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            Log::Write(std::to_string(Time::frameCount) + " touch " + std::to_string(t.fingerId) + " " +
                       PHASES[int(t.phase)] + " " + std::to_string(int(t.position.x)) + "," +
                       std::to_string(int(t.position.y)));
        }
        if (Input::GetKeyDown(KeyCode::Escape)) Log::Write(std::to_string(Time::frameCount) + " back");
        if (!Input::inputString().empty()) Log::Write("text " + Input::inputString());
    }
    void OnApplicationPause(bool paused) { Log::Write(std::string("pause ") + (paused ? "on" : "off")); }
    int fixedSteps = 0;
};

// A step starts at a frame number or at a time; 0.1 s falls on frame 6, so the run steps at 60
// frames a second.
const char* SCRIPT = R"(# a small session
1 tap 100 900          # bottom-left area of a 540x960 window
3 press 10 10 1
4 move 20 10 1
0.1s release 20 10 1   # frame 6
8 key Escape
9 text hello world
10 pause
11 resume
12 drag 0 960 100 860 2
)";

// Builds a new backend and engine for each call, so two runs share no objects. The backend is
// declared first because the engine is built on it and must be destroyed before it. The capture
// starts after the setup, so the result holds just the lines written while the frames run.
std::vector<std::string> RunScript(const std::string& script, int frames) {
    HeadlessBackend backend;
    backend.SetScript(InputScript::Parse(script, "test"));
    Engine engine(backend);
    GameObject::Create("logger")->AddComponent<InputLogger>();
    LogCapture log;
    engine.RunFrames(frames);
    return log.lines();
}

}  // namespace

TEST(HeadlessInputTest, ScriptDrivesTouchesKeysAndPauseInWindowPixelsFromTopLeft) {
    // Script y counts from the top and touch y from the bottom. The drag starts at 960 - 960 = 0
    // and ends at 960 - 860 = 100; its 2 frames of movement pass 50,50 on frame 13 and reach
    // 100,100 on frame 14, and the finger lifts on frame 15.
    std::vector<std::string> expected = {
        "1 touch 0 Began 100,60",  // y = 960 - 900
        "2 touch 0 Ended 100,60",
        "3 touch 1 Began 10,950",
        "4 touch 1 Moved 20,950",
        "5 touch 1 Stationary 20,950",
        "6 touch 1 Ended 20,950",
        "8 back",
        "text hello world",
        "pause on",
        "pause off",
        "12 touch 0 Began 0,0",
        "13 touch 0 Moved 50,50",
        "14 touch 0 Moved 100,100",
        "15 touch 0 Ended 100,100",
    };
    EXPECT_EQ(RunScript(SCRIPT, 16), expected);
}

TEST(HeadlessInputTest, SameScriptGivesTheSameLog) {
    auto first = RunScript(SCRIPT, 40);
    auto second = RunScript(SCRIPT, 40);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(HeadlessInputTest, BadScriptLinesAreLoggedAndSkipped) {
    LogCapture log;
    InputScript script = InputScript::Parse("1 tap 5\nx tap 1 2\n2 jump\n3 key Nope\n4 tap 1 2\n", "bad.txt");
    // The bad lines lack a y, have no valid start, name an unknown command and name an unknown
    // key. Parsing goes on after each of them.
    EXPECT_EQ(script.errorCount(), 4);
    EXPECT_EQ(script.events().size(), 2u);  // the good tap: down and up
    EXPECT_EQ(log.Count("script bad.txt:"), 4);
    EXPECT_TRUE(log.Contains("script bad.txt:3: unknown command 'jump'"));
}

TEST(HeadlessInputTest, DownAndUpInOneFrameStillReportsBeganThenEnded) {
    HeadlessEngine engine;
    Input::BeginFrame();
    Input::FeedPointerDown(0, {5, 5});
    // The end is held back one frame, so code that polls once a frame can't miss the touch.
    Input::FeedPointerUp(0, {6, 5});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6, 5));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(HeadlessInputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
    HeadlessEngine engine;
    Input::BeginFrame();
    Input::FeedPointerDown(3, {1, 1});
    Input::FeedPointerDown(4, {2, 2});
    EXPECT_EQ(Input::touchCount(), 2);
    // Takes effect at once for fingers already down, with no new frame.
    Input::multiTouchEnabled = false;
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "out of range gives a default touch";
}
