/*
 * Turns script text into a flat list of events. Load reads the file and hands its text to Parse,
 * which strips comments and gives each remaining line to ParseLine. One command may become several
 * events that share a start time and differ in frameOffset. An error text from ParseLine costs
 * only its own line, and the frame for a timed event is left to whoever plays the script.
 */
#include "engine/backend/headless/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Every drag frame is one event; a longer drag than a minute is a typo, not a script.
constexpr int MAX_DRAG_FRAMES = 3600;

bool ToFloat(const std::string& s, float& out) {
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ToDouble(const std::string& s, double& out) {
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ToInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

using Event = InputScript::Event;
using Kind = Event::Kind;

// Parses one line into events; returns an error text, empty on success.
std::string ParseLine(const std::string& line, std::vector<Event>& out) {
    std::istringstream in(line);
    std::string when, command;
    in >> when >> command;
    if (command.empty()) return "expected WHEN COMMAND";
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);

    Event base;
    // A command was read, so when has at least one character and back() is valid.
    if (when.back() == 's') {
        double seconds;
        if (!ToDouble(when.substr(0, when.size() - 1), seconds) || seconds < 0)
            return "bad time '" + when + "'";
        // base.frame stays -1, which marks the event as timed.
        base.seconds = seconds;
    } else if (!ToInt(when, base.frame) || base.frame < 0) {
        return "bad frame '" + when + "'";
    }

    auto point = [&](std::size_t at, float& x, float& y) {
        return at + 1 < args.size() && ToFloat(args[at], x) && ToFloat(args[at + 1], y);
    };
    // A missing finger is accepted and leaves f at the caller's 0. Anything after the finger makes
    // the line fail, so this also checks for surplus arguments.
    auto finger = [&](std::size_t at, int& f) {
        if (args.size() <= at) return true;
        return args.size() == at + 1 && ToInt(args[at], f) && f >= 0;
    };
    // The reference points into out and the next add may move the storage, so each event must be
    // filled in before another is added.
    auto add = [&](Kind kind, int offset = 0) -> Event& {
        Event e = base;
        e.kind = kind;
        e.frameOffset = offset;
        out.push_back(e);
        return out.back();
    };

    if (command == "tap" || command == "press" || command == "move" || command == "release") {
        float x, y;
        int f = 0;
        if (!point(0, x, y) || !finger(2, f)) return command + " needs X Y [FINGER]";
        Kind kind = command == "move" ? Kind::Move : command == "release" ? Kind::Release : Kind::Press;
        Event& e = add(kind);
        e.x = x, e.y = y, e.finger = f;
        if (command == "tap") {
            Event& up = add(Kind::Release, 1);
            up.x = x, up.y = y, up.finger = f;
        }
    } else if (command == "cancel") {
        int f = 0;
        if (!finger(0, f)) return "cancel needs [FINGER]";
        add(Kind::Cancel).finger = f;
    } else if (command == "drag") {
        float x1, y1, x2, y2;
        int frames = 0, f = 0;
        // The size test comes before args[4] is read, and at least one frame keeps the division
        // below valid.
        if (!point(0, x1, y1) || !point(2, x2, y2) || args.size() < 5 || !ToInt(args[4], frames) ||
            frames < 1 || frames > MAX_DRAG_FRAMES || !finger(5, f))
            return "drag needs X1 Y1 X2 Y2 FRAMES [FINGER], FRAMES from 1 to " +
                   std::to_string(MAX_DRAG_FRAMES);
        Event& down = add(Kind::Press);
        down.x = x1, down.y = y1, down.finger = f;
        // "10 drag 0 0 100 0 4" presses on frame 10, moves to x 25, 50, 75 and 100 on frames 11 to
        // 14, and releases on frame 15. The last move has t = 1, so it lands on the end point
        // before the release.
        for (int k = 1; k <= frames; ++k) {
            float t = float(k) / float(frames);
            Event& m = add(Kind::Move, k);
            m.x = x1 + (x2 - x1) * t, m.y = y1 + (y2 - y1) * t, m.finger = f;
        }
        Event& up = add(Kind::Release, frames + 1);
        up.x = x2, up.y = y2, up.finger = f;
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        KeyCode key = args.size() == 1 ? KeyCodeFromName(args[0].c_str()) : KeyCode::None;
        if (key == KeyCode::None) return command + " needs one key name";
        // A plain "key" passes both tests and so adds a down and an up.
        if (command != "keyup") add(Kind::KeyDown).key = key;
        if (command != "keydown") add(Kind::KeyUp, command == "key" ? 1 : 0).key = key;
    } else if (command == "text") {
        // Taken from the line itself because splitting into args would lose the spacing between
        // words. WHEN has already parsed as a number, so the first "text" found is the command.
        auto at = line.find("text");
        std::string rest = line.substr(at + 4);
        rest.erase(0, rest.find_first_not_of(" \t"));
        if (rest.empty()) return "text needs the text to type";
        add(Kind::Text).text = rest;
    } else if (command == "scroll") {
        float dy;
        if (args.size() != 1 || !ToFloat(args[0], dy)) return "scroll needs DY";
        add(Kind::Scroll).y = dy;
    } else if (command == "pause" || command == "resume" || command == "quit") {
        if (!args.empty()) return command + " takes no arguments";
        add(command == "pause" ? Kind::Pause : command == "resume" ? Kind::Resume : Kind::Quit);
    } else {
        return "unknown command '" + command + "'";
    }
    return {};
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut applies to every command, so typed text cannot contain '#'. Blank and comment
        // lines still advance the number used in the log.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Collected per line and appended only on success, so a rejected line adds no events.
        std::vector<Event> events;
        std::string error = ParseLine(line, events);
        if (!error.empty()) {
            Log::Write("script " + sourceName + ":" + std::to_string(number) + ": " + error +
                       ", line skipped");
            ++script._errors;
            continue;
        }
        script._events.insert(script._events.end(), events.begin(), events.end());
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Write("script " + path + " could not be read; running without scripted input");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace engine
