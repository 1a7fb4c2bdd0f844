#pragma once

namespace engine {

// std::bit_cast, which the browser build's C++ library lacks; both compilers have the builtin.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace engine
