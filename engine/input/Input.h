#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Pointer, key and text state of the current frame. Mouse and touch are one pointer stream:
// the mouse's left button is finger 0. Positions are screen pixels with the origin bottom-left.
//
// Backends (and tests) feed events between BeginFrame and the frame's callbacks with the
// Feed* functions. A finger that goes down and up within one frame reports Began this frame
// and Ended the next, so no tap is lost.
class Input {
public:
    // With multi-touch off only the first finger down is reported (touchCount <= 1).
    static inline bool multiTouchEnabled = true;

    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range

    static bool GetKeyDown(KeyCode key);      // went down this frame
    static bool GetKey(KeyCode key);          // held
    static bool GetKeyUp(KeyCode key);        // went up this frame
    static const std::string& inputString();  // text typed this frame (UTF-8)

    // Pointer 0 as a mouse: position of the last pointer event, button 0 = left.
    static Vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    // Frame start: drops ended touches, turns Began/Moved into Stationary, clears key edges,
    // text and scroll, then applies releases held back from the previous frame.
    static void BeginFrame();
    static void FeedPointerDown(int fingerId, Vec2 position);
    static void FeedPointerMove(int fingerId, Vec2 position);
    static void FeedPointerUp(int fingerId, Vec2 position);
    static void FeedPointerCancel(int fingerId);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    static void FeedText(const std::string& utf8);
    static void FeedScroll(Vec2 delta);
    // Window pixels (origin top-left, as SDL and screenshots use) to screen pixels.
    static Vec2 FromWindowPixels(float x, float y);
    static void Reset();
};

}  // namespace engine
