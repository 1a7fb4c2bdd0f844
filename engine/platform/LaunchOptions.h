#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The pinboard command line.
struct LaunchOptions {
    struct Screenshot {
        int frame = 0;
        std::string file;
    };

    bool headless = false;
    int frames = -1;  // < 0: run until quit
    std::string script;
    std::vector<Screenshot> screenshots;
    int width = 0, height = 0;  // headless screen size; 0: the default
    bool drawEveryFrame = false;  // headless draws only screenshotted frames unless asked
    bool frameTimes = false;      // window: print the frame work while a finger is down, at exit
    std::string dataDir;
    std::string lang;   // "" = system language
    std::string scene;  // "" = the game's first scene
    std::string level;  // level file to open directly
    bool editor = false;
    bool help = false;
    bool version = false;

    // Parses argv. On a bad argument returns nullopt and sets `error` to one line.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();

    // The options of this run (set by main), for scenes that read --scene/--level/--editor.
    static const LaunchOptions& current();
    static void SetCurrent(const LaunchOptions& options);
};

}  // namespace engine
