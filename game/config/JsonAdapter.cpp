/*
 * Reads JSON values leniently into the field types the adapters serve. The integer adapters share
 * ReadInteger, which turns a number or text into 64 bits and then checks the target's limits; the
 * floating-point ones share ReadDecimal; the string adapter turns numbers into text. Each picks
 * its branch by the stored kind, and a value that no branch accepts ends in an exception carrying
 * its JSON text.
 */
#include "game/config/JsonAdapter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/CharConv.h"

namespace {

[[noreturn]] void Refuse(const Json& j, const char* type) {
    throw Json::type_error::create(302, "cannot read " + j.dump() + " as " + type, &j);
}

[[noreturn]] void OutOfRange(const Json& j, const char* type) {
    throw Json::out_of_range::create(406, j.dump() + " is out of range for " + type, &j);
}

// Nearest integer, exact halves to the even one, independent of the floating-point rounding mode.
double RoundHalfEven(double d) {
    // 2.5 has low 2, which is even, so it gives 2; 3.5 gives 4; -2.5 has low -3, which is odd, so
    // it gives -2. NaN and infinity come out non-finite, and ReadInteger refuses them afterwards.
    double low = std::floor(d);
    double diff = d - low;
    if (diff > 0.5) return low + 1.0;
    if (diff < 0.5) return low;
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    size_t begin = s.find_first_not_of(space);
    // Blank text becomes an empty view, which both parsers reject. The view points into the
    // caller's text and must not outlive it.
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

// Whole text as a decimal integer with an optional sign.
bool ParseInteger(std::string_view text, std::int64_t& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requiring end to reach the last character refuses "12abc" and "2.5"; a fraction is rounded
    // only when it arrives as a JSON number.
    return ec == std::errc() && end == s.data() + s.size();
}

// Whole text as a finite decimal number with "." as the decimal point.
template <typename F>
bool ParseDecimal(std::string_view text, F& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Any JSON number or decimal text as a 64-bit integer within [lo, hi].
std::int64_t ReadInteger(const Json& j, std::int64_t lo, std::int64_t hi, const char* type) {
    std::int64_t v = 0;
    if (const auto* i = j.get_ptr<const Json::number_integer_t*>()) {
        v = *i;
    } else if (const auto* u = j.get_ptr<const Json::number_unsigned_t*>()) {
        if (*u > static_cast<std::uint64_t>(hi)) OutOfRange(j, type);
        v = static_cast<std::int64_t>(*u);
    } else if (const auto* f = j.get_ptr<const Json::number_float_t*>()) {
        double r = RoundHalfEven(*f);
        // 2^63 is exactly representable; anything at or above it does not fit.
        if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0) {
            OutOfRange(j, type);
        }
        // Casting an out-of-range double is undefined, so the test has to come first; -2^63 itself
        // passes it.
        v = static_cast<std::int64_t>(r);
    } else if (const auto* s = j.get_ptr<const Json::string_t*>()) {
        // Text too large for 64 bits fails the parse, so it is reported as a type error, not as
        // out of range.
        if (!ParseInteger(*s, v)) Refuse(j, type);
    } else {
        Refuse(j, type);
    }
    // Applies the target's own limits: 3000000000 fits 64 bits but is refused for an int.
    if (v < lo || v > hi) OutOfRange(j, type);
    return v;
}

template <typename F>
F ReadDecimal(const Json& j, const char* type) {
    if (const auto* i = j.get_ptr<const Json::number_integer_t*>()) return static_cast<F>(*i);
    if (const auto* u = j.get_ptr<const Json::number_unsigned_t*>()) return static_cast<F>(*u);
    if (const auto* f = j.get_ptr<const Json::number_float_t*>()) {
        F v = static_cast<F>(*f);
        // 1e300 is a finite double but becomes infinite as a float.
        if (!std::isfinite(v)) OutOfRange(j, type);
        return v;
    }
    if (const auto* s = j.get_ptr<const Json::string_t*>()) {
        F v{};
        if (ParseDecimal(*s, v)) return v;
    }
    // Unparsable text lands here along with null, booleans, arrays and objects. Refuse never
    // returns, so no return statement follows.
    Refuse(j, type);
}

}  // namespace

void JsonAdapter<int>::from_json(const Json& j, int& value) {
    value = static_cast<int>(
        ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "int"));
}

void JsonAdapter<std::int64_t>::from_json(const Json& j, std::int64_t& value) {
    value = ReadInteger(j, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        "64-bit int");
}

void JsonAdapter<float>::from_json(const Json& j, float& value) {
    value = ReadDecimal<float>(j, "float");
}

void JsonAdapter<double>::from_json(const Json& j, double& value) {
    value = ReadDecimal<double>(j, "double");
}

void JsonAdapter<std::string>::from_json(const Json& j, std::string& value) {
    if (const auto* s = j.get_ptr<const Json::string_t*>()) {
        value = *s;
    } else if (const auto* i = j.get_ptr<const Json::number_integer_t*>()) {
        value = std::to_string(*i);
    } else if (const auto* u = j.get_ptr<const Json::number_unsigned_t*>()) {
        value = std::to_string(*u);
    } else if (const auto* f = j.get_ptr<const Json::number_float_t*>()) {
        // Shortest text that reads back as the same double, always with "." as the point.
        value = engine::ShortestText(*f);
    } else if (j.is_null()) {
        // Null reads as empty text here, whereas the number readers refuse it.
        value.clear();
    } else {
        Refuse(j, "string");
    }
}
