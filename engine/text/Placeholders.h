#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `pattern` with "{0}", "{1}", ... replaced by the values in order, in one pass: a value is never
// read as a placeholder itself, and a placeholder without a value stays as written.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace engine
