#pragma once

// Scripted input for headless runs (--script FILE). One command per line; '#' starts a comment,
// blank lines are ignored:
//
//   WHEN COMMAND ARGUMENTS...
//
// WHEN is a frame number (1 = the first frame) or virtual seconds with an 's' suffix ("0.5s"
// = the first frame whose clock has reached 0.5 s; frame N's clock is N/60 s).
// X Y are window pixels, origin top-left, y down (as in screenshots); the engine sees them
// with the origin bottom-left. FINGER is optional, default 0 (finger 0 is also the mouse).
//
//   tap X Y [FINGER]                   down at WHEN, up at the same place one frame later
//   press X Y [FINGER]                 finger down
//   move X Y [FINGER]                  finger moves
//   release X Y [FINGER]               finger up
//   cancel [FINGER]                    touch cancelled by the system
//   drag X1 Y1 X2 Y2 FRAMES [FINGER]   down at WHEN, FRAMES even moves in the next FRAMES
//                                      frames ending on X2 Y2, up the frame after
//                                      (FRAMES from 1 to 3600)
//   key NAME                           key down at WHEN, up one frame later (Escape = back key)
//   keydown NAME | keyup NAME
//   text WORDS...                      text typed (the rest of the line)
//   scroll DY                          mouse wheel, positive = away from the user
//   pause | resume                     the app goes to the background / comes back
//   quit                               quit request, as when the window is closed
//
// Key names: Escape Return Backspace Tab Space Delete LeftArrow RightArrow UpArrow DownArrow
// F1..F12 A..Z Alpha0..Alpha9 and the others of KeyCode.h. A bad line is logged as one line
// ("script FILE:LINE: ...") and skipped; the rest of the script still runs.

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class InputScript {
public:
    struct Event {
        enum class Kind { Press, Move, Release, Cancel, KeyDown, KeyUp, Text, Scroll, Pause, Resume, Quit };
        Kind kind = Kind::Press;
        int frame = -1;            // frame number, or -1 when timed
        double seconds = 0.0;      // virtual time when frame is -1
        int frameOffset = 0;       // frames after WHEN (second half of tap, key, drag)
        float x = 0.0f, y = 0.0f;  // window pixels, origin top-left
        int finger = 0;
        KeyCode key = KeyCode::None;
        std::string text;
    };

    // Parses script text; bad lines are logged with `sourceName` and skipped.
    static InputScript Parse(const std::string& text, const std::string& sourceName);
    // Reads and parses a file; an unreadable file logs one line and gives an empty script.
    static InputScript Load(const std::string& path);

    const std::vector<Event>& events() const { return _events; }
    int errorCount() const { return _errors; }

private:
    std::vector<Event> _events;
    int _errors = 0;
};

}  // namespace engine
