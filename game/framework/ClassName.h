#pragma once

#include <concepts>
#include <string_view>

// Classes that the framework creates by class (modules, processors, singletons)
// state their own name: it names their scene objects and keys their registries,
// the same on every compiler.
//   static constexpr std::string_view CLASS_NAME = "SaveProcessor";
template <class T>
concept NamedClass = requires {
    { T::CLASS_NAME } -> std::convertible_to<std::string_view>;
};
