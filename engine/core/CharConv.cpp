/*
 * Converts floating-point numbers to and from text through one set of functions with two
 * implementations behind it. Where the library has floating-point charconv the helpers wrap it;
 * otherwise they are built on strtof, strtod and snprintf and imitate its results. The public
 * functions at the end only forward to whichever set was compiled.
 */
#include "engine/core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

#if defined(__cpp_lib_to_chars)

template <typename F>
std::from_chars_result Parse(const char* first, const char* last, F& out) {
    return std::from_chars(first, last, out, std::chars_format::general);
}

template <typename F>
std::string Shortest(F value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // If the conversion fails, the end is taken as the start of the buffer, which gives an empty
    // string.
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so 400 characters leave room for a sign,
    // the point and 89 decimals.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, ec == std::errc() ? end : buf);
}

#else

// The unnamed last parameter exists only to pick the overload by type, so a float is rounded once,
// straight from the text.
float ToNumber(const char* s, char** end, float) {
    return std::strtof(s, end);
}
double ToNumber(const char* s, char** end, double) {
    return std::strtod(s, end);
}

// strtod in the C locale (the browser build has no other), kept to what from_chars takes: an
// optional '-' and no leading space or '+'; hexadecimal stops after its "0" as from_chars does.
template <typename F>
std::from_chars_result Parse(const char* first, const char* last, F& out) {
    std::string text(first, last);
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size() || text[start] == '+' || text[start] == '-' ||
        std::isspace(static_cast<unsigned char>(text[start])))
        return {first, std::errc::invalid_argument};
    // "0x1F" is cut to "0", so it parses as zero and the returned pointer stops at the 'x'.
    text = text.substr(0, text.find_first_of("xX"));
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would be mistaken for this call's.
    errno = 0;
    const F value = ToNumber(text.c_str(), &end, F());
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The end pointer lies in the local copy, so its offset is carried over to the caller's
    // buffer.
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    out = value;
    return {ptr, std::errc()};
}

// The fewest significant digits that read back the same; %g also picks the shorter notation.
template <typename F>
std::string Shortest(F value) {
    char buf[64];
    // 17 significant digits identify any double, so the loop needs no more. For 0.1f one digit
    // already reads back equal and gives "0.1"; a NaN equals nothing and runs to the last pass.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        F back{};
        if (Parse(buf, buf + std::strlen(buf), back).ec == std::errc() && back == value) break;
    }
    return buf;
}

std::string Fixed(double value, int decimals) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

#endif

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& out) {
    return Parse(first, last, out);
}

std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    return Parse(first, last, out);
}

std::string ShortestText(float value) {
    return Shortest(value);
}

std::string ShortestText(double value) {
    return Shortest(value);
}

std::string FixedText(double value, int decimals) {
    return Fixed(value, decimals);
}

}  // namespace engine
