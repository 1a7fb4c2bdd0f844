/*
 * Turns the argument list into a LaunchOptions value and keeps one process-wide copy for later
 * readers. Parse walks the arguments once, splitting "--flag=value" or taking the value from the
 * next argument, and gives up at the first bad one. It does not touch the shared copy: that
 * changes only through SetCurrent, and until then current() yields the defaults.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>

#include "engine/platform/SystemLanguage.h"

namespace engine {

static LaunchOptions& Current() {
    static LaunchOptions options;
    return options;
}

// The reference is to the shared object itself, so a later SetCurrent shows through references
// already held.
const LaunchOptions& LaunchOptions::current() {
    return Current();
}

void LaunchOptions::SetCurrent(const LaunchOptions& options) {
    Current() = options;
}

// Accepts a whole non-negative decimal int and nothing around it. "12" gives 12; "12a" fails
// because parsing stops before the end, "" and a number too large for int fail through ec, and
// "-3" fails the sign check. In that last case out has already been overwritten, so callers must
// not use it after false.
static bool ParseCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Flags may come in any order. A repeated single-value flag keeps its last value, while
// screenshots add up. Since o is returned only at the end, a bad argument after --help still makes
// the whole parse fail.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, at the first '='. "--size=540x960" becomes
        // flag "--size" and value "540x960", and a value may itself contain '='. "-h=1" stays
        // whole and ends up as an unknown option.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // Yields the inline value or consumes the next argument, whatever it looks like; advancing
        // i keeps the loop from reading that argument again as a flag. An inline value may be
        // empty, so the flags that need text check for that themselves.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "missing value for " + flag;
                return false;
            }
            value = args[++i];
            return true;
        };
        // Switches call this first, so "--headless=no" is an error and does not turn the switch
        // on.
        auto noValue = [&]() {
            if (inlineValue) error = flag + " takes no value";
            return !inlineValue;
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return std::nullopt;
            o.help = true;
        } else if (flag == "--version") {
            if (!noValue()) return std::nullopt;
            o.version = true;
        } else if (flag == "--headless") {
            if (!noValue()) return std::nullopt;
            o.headless = true;
        } else if (flag == "--draw-every-frame") {
            if (!noValue()) return std::nullopt;
            o.drawEveryFrame = true;
        } else if (flag == "--editor") {
            if (!noValue()) return std::nullopt;
            o.editor = true;
        } else if (flag == "--frame-times") {
            if (!noValue()) return std::nullopt;
            o.frameTimes = true;
        } else if (flag == "--frames") {
            if (!takeValue()) return std::nullopt;
            // Zero is accepted and differs from the default of -1, which means no limit.
            if (!ParseCount(value, o.frames)) {
                error = "bad value for --frames: '" + value + "' (a whole number of frames)";
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            if (!takeValue()) return std::nullopt;
            auto colon = value.find(':');
            Screenshot shot;
            // Splits at the first colon, so the file name may contain more of them: "30:out.png"
            // gives frame 30 and file "out.png". "30:" is refused for its empty name, and
            // "0:a.png" because frames count from 1.
            if (colon == std::string::npos || !ParseCount(value.substr(0, colon), shot.frame) ||
                shot.frame < 1 || colon + 1 == value.size()) {
                error = "bad value for --screenshot: '" + value + "' (FRAME:FILE.png, FRAME from 1)";
                return std::nullopt;
            }
            shot.file = value.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else if (flag == "--size") {
            if (!takeValue()) return std::nullopt;
            const auto x = value.find('x');
            // Splits at the first 'x': "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseCount refuses. The range test comes last because both numbers
            // must have been parsed before they are compared.
            if (x == std::string::npos || !ParseCount(value.substr(0, x), o.width) ||
                !ParseCount(value.substr(x + 1), o.height) || o.width < 1 || o.height < 1 ||
                o.width > 8192 || o.height > 8192) {
                error = "bad value for --size: '" + value + "' (WIDTHxHEIGHT pixels, 1 to 8192)";
                return std::nullopt;
            }
        } else if (flag == "--lang") {
            if (!takeValue()) return std::nullopt;
            SystemLanguage lang = SystemLanguageFromName(value);
            // The enum value serves only as a check; the text is stored as it was typed, so a
            // reader has to convert the name again.
            if (lang != SystemLanguage::English && lang != SystemLanguage::Chinese &&
                lang != SystemLanguage::ChineseSimplified && lang != SystemLanguage::ChineseTraditional) {
                error = "bad value for --lang: '" + value + "' (Chinese or English)";
                return std::nullopt;
            }
            o.lang = value;
        } else if (flag == "--script" || flag == "--data-dir" || flag == "--scene" || flag == "--level") {
            if (!takeValue()) return std::nullopt;
            if (value.empty()) {
                error = "empty value for " + flag;
                return std::nullopt;
            }
            // The four text flags share the empty check above; this picks the field to fill. A new
            // flag added to the condition needs its own branch here, or its value lands in level.
            std::string& target = flag == "--script"     ? o.script
                                  : flag == "--data-dir" ? o.dataDir
                                  : flag == "--scene"    ? o.scene
                                                         : o.level;
            target = value;
        } else {
            // Quotes the original argument, since flag has lost any "=value" part by now.
            error = "unknown option: " + args[i];
            return std::nullopt;
        }
    }
    return o;
}

std::string LaunchOptions::Usage() {
    return "usage: pinboard [options]\n"
           "  --headless               run without a window (virtual clock, offscreen drawing)\n"
           "  --frames N               stop after N frames (also with a window)\n"
           "  --script FILE            scripted touches and keys (headless)\n"
           "  --screenshot FRAME:FILE  write a PNG of frame FRAME (repeatable)\n"
           "  --size WxH               screen size of a headless run in pixels (default 540x960)\n"
           "  --draw-every-frame       headless: draw every frame, not only screenshotted ones\n"
           "  --frame-times            window: print the frame work while a finger is down, at exit\n"
           "  --data-dir DIR           private storage folder (settings, saves, log)\n"
           "  --lang Chinese|English   use this as the system language\n"
           "  --scene NAME             start in this scene\n"
           "  --level FILE             open this level file\n"
           "  --editor                 start the level editor\n"
           "  --help                   show this help\n"
           "  --version                print the version\n";
}

}  // namespace engine
