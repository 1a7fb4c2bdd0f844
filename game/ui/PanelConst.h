/*
 * Holds the panel names as compile-time string views, each value spelled like its constant, so
 * that users share one spelling of every name.
 */
#pragma once

#include <string_view>

// The names of the event-driven panels.
struct PanelConst {
    static constexpr std::string_view LEVEL_SELECT = "LEVEL_SELECT";
    static constexpr std::string_view LEVEL_SUB_SELECT = "LEVEL_SUB_SELECT";
    static constexpr std::string_view LEVEL_CLEAR = "LEVEL_CLEAR";
    static constexpr std::string_view LEVEL_STAGE_CLEAR = "LEVEL_STAGE_CLEAR";
    static constexpr std::string_view GUIDE_FORCE_TIPS = "GUIDE_FORCE_TIPS";
};
