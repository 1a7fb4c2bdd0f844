#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. "Default" always exists; scenes may define more.
class SortingLayer {
public:
    static constexpr std::string_view DEFAULT = "Default";

    // Back to front; "Default" is added at the front when missing.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // Position of the layer back to front; an unknown name sorts as "Default" (one log line).
    static int ValueOf(std::string_view name);
    // Changes with each SetLayers (never 0), for those that keep a value.
    static unsigned version() { return _version; }

private:
    static inline unsigned _version = 1;
};

}  // namespace engine
