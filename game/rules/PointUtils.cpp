/*
 * Measures distances and the angles of offsets, and reads points from comma-separated text.
 * Parsing splits the text at commas, trims each part and accepts it only if the number uses it up
 * completely. If either of the first two parts fails, the whole point becomes (0,0).
 */
#include "game/rules/PointUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace TolkLib::Utils {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

// Empty parts are kept, so "1,,2" gives three parts and text without a comma gives one.
std::vector<std::string> Split(const std::string& str) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = str.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(str.substr(start, comma - start));
    }
    parts.push_back(str.substr(start));
    return parts;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool ParseInt(const std::string& word, int& out) {
    std::string s = Trim(word);
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Text left behind the number refuses the word; errno catches values beyond long, the INT
    // tests those beyond int where long is wider.
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& word, float& out) {
    std::string s = Trim(word);
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return *end == '\0' && errno == 0;
}

}  // namespace

double PointUtils::GetDistance(engine::Vec2 p, engine::Vec2 p2) {
    double dx = static_cast<double>(p.x) - p2.x;
    double dy = static_cast<double>(p.y) - p2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float PointUtils::GetAngleByOffset(float offsetX, float offsetY) {
    // The angle between (1,0) and the offset; the cross product (1,0) x offset has z = offsetY.
    float length = std::sqrt(offsetX * offsetX + offsetY * offsetY);
    float angle = 0.0f;
    // Rounding can push the ratio slightly past 1, where acos returns NaN, hence the clamp; a
    // near-zero offset keeps angle 0.
    if (length >= 1e-15f) angle = std::acos(std::clamp(offsetX / length, -1.0f, 1.0f)) * RAD_TO_DEG;
    // (0,1) gives 90 and (0,-1) gives -90, while (-1,0) has offsetY 0 and gives -180.
    return offsetY > 0.0f ? angle : -angle;
}

Vector2Int PointUtils::ParseStringToPoint(const std::string& str) {
    std::vector<std::string> parts = Split(str);
    Vector2Int p;
    if (parts.size() < 2 || !ParseInt(parts[0], p.x) || !ParseInt(parts[1], p.y)) return {};
    return p;
}

engine::Vec2 PointUtils::ParseStringToVector2(const std::string& str) {
    std::vector<std::string> parts = Split(str);
    engine::Vec2 p;
    if (parts.size() < 2 || !ParseFloat(parts[0], p.x) || !ParseFloat(parts[1], p.y)) return {};
    return p;
}

}  // namespace TolkLib::Utils
