#pragma once

#include <string>

namespace engine {

// The system clipboard. Without a video system (headless) it is a process-local text.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

}  // namespace engine
