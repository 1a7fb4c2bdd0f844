#pragma once

#include <string>
#include <vector>

// A text of the rules for people: an English pattern with "{0}", "{1}", ... and the values that
// fill them. The pattern is the text's key: the game looks its words up in its translation
// table, the command-line tools print it filled as it is.
struct RuleText {
    std::string pattern;
    std::vector<std::string> values;

    bool empty() const { return pattern.empty(); }
    std::string English() const;
};
