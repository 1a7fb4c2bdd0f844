/*
 * Fills the pattern's placeholders with the values through the engine's text helper.
 */
#include "game/rules/RuleText.h"

#include "engine/text/Placeholders.h"

std::string RuleText::English() const {
    return engine::FillPlaceholders(pattern, values);
}
