/*
 * Converts colours between hex text and float channels, and blends them. FromHex wraps
 * TryParseHex, adding the log line and the white fallback.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::TryParseHex(std::string_view hex, Color& out) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1, so six-digit text gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Each pair becomes one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color Color::FromHex(std::string_view hex) {
    Color c = white();
    if (!TryParseHex(hex, c)) Log::Write("Bad colour text: " + std::string(hex));
    return c;
}

std::string Color::ToHex() const {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, written "80". The clamp keeps
    // every channel to two digits, so the text fits the buffer exactly.
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
