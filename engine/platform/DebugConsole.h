#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// In-game debug console model: the last log lines, and whether the overlay is shown. Lines are
// collected from start; Init() (the level editor scene calls it) arms the F1 toggle. The
// renderer draws lines() when visible(); revision() changes whenever lines or visibility do.
class DebugConsole {
public:
    static constexpr std::size_t CAPACITY = 200;

    static void Init();
    static bool initialized();
    static bool visible();
    static void SetVisible(bool visible);
    static void Toggle();  // no effect before Init()

    // Oldest first, at most CAPACITY.
    static std::vector<std::string> lines();
    static std::uint64_t revision();

    // Starts collecting log lines (the engine calls it); Reset clears lines and state.
    static void Install();
    static void Reset();
};

}  // namespace engine
