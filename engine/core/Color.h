#pragma once

#include <string>
#include <string_view>

namespace engine {

// RGBA colour, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional). Malformed text logs one line and gives white.
    static Color FromHex(std::string_view hex);
    // Same parse without the log line; false (and `out` untouched) when malformed.
    static bool TryParseHex(std::string_view hex, Color& out);
    // "#RRGGBBAA".
    std::string ToHex() const;

    static Color Lerp(Color a, Color b, float t);

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace engine
