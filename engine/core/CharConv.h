#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point <charconv> with one contract everywhere, though the browser build's C++
// library has only the integer forms.

// std::from_chars in its general format.
std::from_chars_result FromChars(const char* first, const char* last, float& out);
std::from_chars_result FromChars(const char* first, const char* last, double& out);
// The shortest text that reads back as the same value ("640", "262.5", "1e-05").
std::string ShortestText(float value);
std::string ShortestText(double value);
// Fixed notation with the given number of decimals.
std::string FixedText(double value, int decimals);

}  // namespace engine
