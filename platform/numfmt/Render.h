// Renderers for each kind of section. Each appends the section's text for a
// non-negative value and returns whether the shown number differs from zero
// (the caller puts a minus sign in front only then).
#pragma once

#include <string>

#include "platform/numfmt/FormatCode.h"

namespace orvanel::numfmt {

// Plain numbers and scientific notation.
bool renderNumber(const Section& s, double value, std::string& out);
// "# ?/?" and friends.
bool renderFraction(const Section& s, double value, std::string& out);
// General sections and sections of literals only.
bool renderGeneralOrLiteral(const Section& s, double value, std::string& out);
// Dates and times; value is the signed serial. Returns false when the serial
// is outside the calendar (the caller shows a row of '#').
bool renderDateTime(const Section& s, double value, bool date1904, std::string& out);
// A section formatting text: '@' and General stand for the text.
void renderText(const Section& s, std::string_view text, std::string& out);

}  // namespace orvanel::numfmt
