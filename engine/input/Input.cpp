/*
 * Turns fed pointer, key, text and scroll events into a snapshot that can be read until the next
 * frame. One static state lies between the two sides: BeginFrame retires the last frame's edges,
 * the Feed functions then write, and the queries only read. A pointer's life is kept in its touch
 * phase; an up or cancel that arrives in the same frame as the down waits on the finger until the
 * next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>

#include "engine/core/Screen.h"

namespace engine {

namespace {

struct Finger {
    Touch touch;
    Vec2 framePosition;  // where the frame began, for deltaPosition
    bool releaseHeld = false;
    bool cancelHeld = false;
    Vec2 releasePosition;
};

constexpr std::size_t KEYS = std::size_t(KeyCode::Count);

struct State {
    std::vector<Finger> fingers;  // in the order they went down
    std::bitset<KEYS> held, down, up;
    std::string text;
    Vec2 scroll;
    Vec2 mouse;
};

State& S() {
    static State state;
    return state;
}

// Passes over fingers that have ended or were cancelled, so an id used again in the same frame
// gets a new entry. The pointer goes into the vector and does not outlast a push_back or erase.
Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled)
            return &f;
    return nullptr;
}

// Unlike FindFinger this also gives a finished finger, without which GetMouseButtonUp could not
// see the release.
const Touch* Pointer0() {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == 0) return &f.touch;
    return nullptr;
}

}  // namespace

int Input::touchCount() {
    int n = int(S().fingers.size());
    // Only the count is capped: further fingers are still tracked, and GetTouch hides them by
    // checking its index against this value.
    return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return S().fingers[index].touch;
}

bool Input::GetKeyDown(KeyCode key) {
    return S().down.test(std::size_t(key));
}
bool Input::GetKey(KeyCode key) {
    return S().held.test(std::size_t(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.test(std::size_t(key));
}
const std::string& Input::inputString() {
    return S().text;
}

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* t = button == 0 ? Pointer0() : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
    const Touch* t = button == 0 ? Pointer0() : nullptr;
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* t = button == 0 ? Pointer0() : nullptr;
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}

void Input::BeginFrame() {
    State& s = S();
    // Finished fingers have been visible for a frame. They go before the held releases are applied
    // below, so that those get a frame of their own.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        f.framePosition = f.touch.position;
        // A tap down at (10, 10) and up at (14, 10) within one frame was reported as Began at (10,
        // 10); here it becomes Ended at (14, 10) with a delta of (4, 0). A cancel brings no
        // position, so the finger stays where it was.
        if (f.releaseHeld || f.cancelHeld) {
            f.touch.phase = f.cancelHeld ? TouchPhase::Canceled : TouchPhase::Ended;
            if (f.releaseHeld) {
                f.touch.deltaPosition = f.releasePosition - f.touch.position;
                f.touch.position = f.releasePosition;
            }
            f.releaseHeld = f.cancelHeld = false;
        }
    }
    s.down.reset();
    s.up.reset();
    s.text.clear();
    s.scroll = {};
}

void Input::FeedPointerDown(int fingerId, Vec2 position) {
    State& s = S();
    if (fingerId == 0) s.mouse = position;
    // A second down of a finger that is still down counts as a move, which keeps one live entry
    // per id.
    if (FindFinger(fingerId)) {
        FeedPointerMove(fingerId, position);
        return;
    }
    Finger f;
    f.touch = {fingerId, TouchPhase::Began, position, {}};
    f.framePosition = position;
    s.fingers.push_back(f);
}

void Input::FeedPointerMove(int fingerId, Vec2 position) {
    if (fingerId == 0) S().mouse = position;
    Finger* f = FindFinger(fingerId);
    if (!f || f->releaseHeld || f->cancelHeld) return;
    // Began outlasts a move in the same frame, or the press would never be seen.
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
    f->touch.position = position;
    // Measured from the start of the frame, not from the last event: moves from x = 0 to 3 and on
    // to 5 give a delta of 5.
    f->touch.deltaPosition = position - f->framePosition;
}

void Input::FeedPointerUp(int fingerId, Vec2 position) {
    if (fingerId == 0) S().mouse = position;
    Finger* f = FindFinger(fingerId);
    if (!f || f->releaseHeld || f->cancelHeld) return;
    if (f->touch.phase == TouchPhase::Began) {
        // Went down this frame: report Began now and Ended next frame.
        f->releaseHeld = true;
        f->releasePosition = position;
        return;
    }
    f->touch.phase = TouchPhase::Ended;
    f->touch.position = position;
    f->touch.deltaPosition = position - f->framePosition;
}

void Input::FeedPointerCancel(int fingerId) {
    Finger* f = FindFinger(fingerId);
    if (!f || f->releaseHeld || f->cancelHeld) return;
    if (f->touch.phase == TouchPhase::Began)
        f->cancelHeld = true;
    else
        f->touch.phase = TouchPhase::Canceled;
}

void Input::FeedKeyDown(KeyCode key) {
    State& s = S();
    auto i = std::size_t(key);
    // Repeats of a held key are dropped, so the down edge marks only the real press.
    if (key == KeyCode::None || i >= KEYS || s.held.test(i)) return;
    s.held.set(i);
    s.down.set(i);
}

void Input::FeedKeyUp(KeyCode key) {
    State& s = S();
    auto i = std::size_t(key);
    if (key == KeyCode::None || i >= KEYS || !s.held.test(i)) return;
    s.held.reset(i);
    s.up.set(i);
}

void Input::FeedText(const std::string& utf8) {
    S().text += utf8;
}

void Input::FeedScroll(Vec2 delta) {
    S().scroll += delta;
}

Vec2 Input::FromWindowPixels(float x, float y) {
    // With a screen height of 600, a window y of 590 becomes 10.
    return {x, float(Screen::height()) - y};
}

void Input::Reset() {
    S() = State{};
    // This flag lives outside the state, so it needs its own reset.
    multiTouchEnabled = true;
}

}  // namespace engine
