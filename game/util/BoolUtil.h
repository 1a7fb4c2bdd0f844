#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace TolkLib::Utils {

// Truth of a loose value: a bool as it is; a text unless it is "", "false" or "False"; a number
// unless it is 0; an object unless it is none.
class BoolUtil {
public:
    static bool IsTure(bool value) { return value; }
    static bool IsTure(std::string_view text) {
        return !(text.empty() || text == "false" || text == "False");
    }
    static bool IsTure(const std::string& text) { return IsTure(std::string_view(text)); }
    static bool IsTure(const char* text) { return text != nullptr && IsTure(std::string_view(text)); }
    static bool IsTure(std::nullptr_t) { return false; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static bool IsTure(T number) { return number != 0; }
    template <class T>
    static bool IsTure(const T* object) {
        return object != nullptr;
    }
    template <class T>
    static bool IsTure(const std::shared_ptr<T>& object) {
        return object != nullptr;
    }

    template <class T>
    static bool IsFalse(const T& value) {
        return !IsTure(value);
    }
};

}  // namespace TolkLib::Utils
