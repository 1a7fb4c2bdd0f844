/*
 * Tests a line against a rope's segment; touching counts as meeting.
 */
#include "game/rules/GridRope.h"

int GridRope::MAX_ID = 1;

bool GridRope::IsCrossLine(const TolkLib::Utils::Line& line) const {
    return !TolkLib::Utils::Line::CheckInvalid(line.GetItPoint(soulLine));
}
