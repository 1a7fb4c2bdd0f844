/*
 * Builds events; a clone starts with clear stop flags and no sender.
 */
#include "game/framework/ASEvent.h"

#include <utility>

ASEvent::ASEvent(std::string type, bool bubbles) : m_type(std::move(type)), m_bubbles(bubbles) {}

std::shared_ptr<ASEvent> ASEvent::clone() const {
    return std::make_shared<ASEvent>(m_type, false);
}
