/*
 * Plays scripted pointer and keyboard input through an engine on a headless backend and checks
 * which UI elements react. A test builds elements on the fixture's canvas, hands over a script
 * with frame numbers relative to the present, runs enough frames to play it and then reads
 * counters or component state. Tests that must look at a moment in the middle of a gesture
 * schedule the script and run the frames in separate steps. Direct raycasts take canvas
 * coordinates with y up, unlike the scripts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A 720x1280 screen, so canvas units are screen pixels. Script coordinates are window pixels
// (y down): canvas y = 1280 - window y.
class PointerEventsTest : public ::testing::Test {
protected:
    PointerEventsTest() : backend(720, 1280), engine(backend) {
        engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
        canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    }

    // Anchoring to the bottom-left corner makes center a plain position in the parent's units. The
    // listener keeps the clicks pointer, so the counter must live as long as the button can be
    // clicked.
    Button* MakeButton(const char* name, Transform* parent, Vec2 center, Vec2 size, int* clicks) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(center);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Scripts count frames from the next one (1 = the next frame to run).
    void Schedule(const std::string& script) {
        // Rewrites the leading number of each line by adding the current frame count: at frame 5,
        // "1 tap 350 680" becomes "6 tap 350 680". Each line must start with a number followed by
        // a space, since stoi throws when it finds no number.
        std::string shifted;
        size_t pos = 0;
        while (pos < script.size()) {
            size_t end = script.find('\n', pos);
            std::string line = script.substr(pos, end - pos);
            size_t space = line.find(' ');
            shifted += std::to_string(std::stoi(line.substr(0, space)) + Time::frameCount) +
                       line.substr(space) + "\n";
            // The last line may lack a newline. find then returns npos, substr has already taken
            // the rest, and the loop ends here.
            pos = end == std::string::npos ? script.size() : end + 1;
        }
        backend.SetScript(InputScript::Parse(shifted, "test"));
    }
    // The frame count must reach past the last scripted event, or that event is still pending when
    // the checks run.
    void Run(const std::string& script, int frames) {
        Schedule(script);
        engine.RunFrames(frames);
    }

    // Declared before engine so that it is built first and destroyed last; the engine is
    // constructed on top of it.
    HeadlessBackend backend;
    Engine engine;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(PointerEventsTest, TheElementDrawnLastTakesTheTap) {
    int under = 0, over = 0;
    MakeButton("under", canvas->transform(), {300, 600}, {200, 200}, &under);
    MakeButton("over", canvas->transform(), {400, 600}, {200, 200}, &over);
    // (350, 600) is inside both; (220, 600) only inside "under".
    Run("1 tap 350 680\n4 tap 220 680\n", 8);
    // Exactly one click each: the tap in the overlap went to the upper button and was not passed
    // down, and the second tap reached the lower one.
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // RaycastAll lists both overlapping elements, while RaycastTop picks the one drawn last and
    // gives null where nothing is hit.
    EXPECT_EQ(EventSystem::RaycastAll({350, 600}).size(), 2u);
    EXPECT_EQ(EventSystem::RaycastTop({350, 600})->name, "over");
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}), nullptr);
}

// The button covers 210 to 510 across, so the move to x = 400 ends inside it and fails to click
// purely because 40 pixels count as a drag. The wobble of 5 and 4 pixels, about 6.4 in all, stays
// below the threshold.
TEST_F(PointerEventsTest, ClickNeedsReleaseOverTheButtonWithoutADrag) {
    int clicks = 0;
    Button* b = MakeButton("b", canvas->transform(), {360, 640}, {300, 300}, &clicks);
    struct Case {
        const char* script;
        int clicks;
    } cases[] = {
        {"1 press 360 640\n2 move 365 644\n3 release 365 644\n", 1},  // a small wobble is still a tap
        {"1 press 360 640\n2 move 400 640\n3 release 400 640\n", 0},  // dragged past the threshold
        {"1 press 360 640\n2 move 700 100\n3 release 700 100\n", 0},  // released elsewhere
        {"1 press 360 640\n2 cancel\n", 0},
        {"1 tap 360 640\n", 1},
    };
    // The cases share one button and one counter, so the counter is reset, and five frames let
    // each script finish before the next begins.
    for (auto& c : cases) {
        clicks = 0;
        Run(c.script, 5);
        EXPECT_EQ(clicks, c.clicks) << c.script;
    }
    clicks = 0;
    b->SetInteractable(false);
    Run("1 tap 360 640\n", 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, PressTargetDestroyedBeforeReleaseIsForgotten) {
    int clicks = 0;
    Button* b = MakeButton("b", canvas->transform(), {360, 640}, {300, 300}, &clicks);
    // The release comes two frames after the press, which leaves time to destroy the button in
    // between while the press is still held.
    Schedule("1 press 360 640\n3 release 360 640\n");
    engine.RunFrames(1);
    EXPECT_TRUE(b->isPressed());
    Destroy(b->gameObject());
    // These four frames include the scheduled release, which must cope with a pressed object that
    // is gone.
    engine.RunFrames(4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, PointerOverUiFollowsMasksAndRaycastTargets) {
    int clicks = 0;
    RectTransform* view = RectTransform::Create("view", canvas->transform());
    view->anchorMin = view->anchorMax = {0, 0};
    view->sizeDelta = {200, 200};
    view->SetAnchoredPosition({360, 640});
    view->gameObject()->AddComponent<RectMask2D>();
    // Half of the button lies outside the mask: that half cannot be touched.
    Button* b = MakeButton("b", view, {200, 100}, {200, 100}, &clicks);
    (void)b;
    // The mask covers x 260 to 460 and the button 360 to 560. So 400 lies in both, while 500 is on
    // the button but cut off by the mask.
    EXPECT_NE(EventSystem::RaycastTop({400, 640}), nullptr);
    EXPECT_EQ(EventSystem::RaycastTop({500, 640}), nullptr);

    // Covers the whole screen but does not take raycasts, so the press at (100, 100) must count as
    // being over nothing.
    auto* decor = RectTransform::Create("decor", canvas->transform());
    decor->Stretch();
    decor->gameObject()->AddComponent<Image>()->raycastTarget = false;
    Schedule("1 press 100 100\n2 release 100 100\n");
    // One frame plays the press alone, so the question is asked while the pointer is down; the
    // later frames play the release.
    engine.RunFrames(1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    engine.RunFrames(2);
    Schedule("1 press 400 640\n2 release 400 640\n");
    engine.RunFrames(1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    // Pointer 3 has not been used, so it is over nothing even while pointer 0 is over the button.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3));
    engine.RunFrames(2);
}

TEST_F(PointerEventsTest, DraggingAListScrollsItAndDoesNotClickTheRowUnderTheFinger) {
    RectTransform* view = RectTransform::Create("view", canvas->transform());
    view->Stretch();
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create("content", view);
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 4000};
    scroll->content = content;
    // Without inertia the content stops where the drag leaves it, so the final offset can be
    // compared with the finger's travel.
    scroll->inertia = false;
    int clicks = 0;
    RectTransform* row = RectTransform::Create("row", content);
    row->anchorMin = row->anchorMax = {0.5f, 1};
    row->sizeDelta = {600, 200};
    row->SetAnchoredPosition({0, -300});
    row->gameObject()->AddComponent<Image>();
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // The press at y = 300 lands on the row's centre. The finger goes up 200 and the content
    // follows by 200, so the row is still under the finger at release, and it is the drag alone
    // that prevents a click.
    Run("1 drag 360 300 360 100 10\n", 14);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1.0f);
}

TEST_F(PointerEventsTest, IntegerFieldTakesDigitsAndALeadingMinusUntilReturn) {
    RectTransform* rt = RectTransform::Create("field", canvas->transform());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {300, 80};
    rt->SetAnchoredPosition({360, 640});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    Run("1 text 12\n", 2);  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    // From "-4a-5" the letter and the second minus are dropped, which leaves "-45". Backspace
    // makes it "-4", and of "中7" only the digit is taken, giving "-47".
    Run("1 tap 360 640\n3 text -4a-5\n4 key Backspace\n5 text 中7\n6 key Return\n", 8);
    EXPECT_EQ(field->text(), "-47");
    EXPECT_FALSE(field->isFocused());
    // Return ends the edit and reports the final text once; the single keystrokes before it cause
    // no end event.
    EXPECT_EQ(ended, std::vector<std::string>{"-47"});

    // The limit applies to text set from code as well as typed text: the first two characters stay
    // and the rest is cut.
    field->characterLimit = 2;
    field->SetText("98765");
    EXPECT_EQ(field->text(), "98");
}
