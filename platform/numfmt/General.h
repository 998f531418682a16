// The General format: a number in at most 11 characters (sign not counted),
// switching to scientific notation when fixed notation cannot show it well.
#pragma once

#include <string>

namespace orvanel::numfmt {

// Appends |value| in General. Returns false when the shown number is zero.
bool appendGeneral(double value, std::string& out);

}  // namespace orvanel::numfmt
