// The number that a stored value's text stands for, read as the application
// reads the values of its own files: an optional sign, digits with or
// without a decimal point (".5" and "5." both count), and an exponent
// ("1E5", "1.5e+10"), with any spaces, tabs and line breaks around them.
#pragma once

#include <string_view>

namespace orvanel::readers {

enum class NumberText {
    Number,      // `out` holds the value; a value too small for a double is 0
    OutOfRange,  // too large for a double, or infinity or NaN spelled out
    Unreadable,  // no number at all: "twelve", "1,5", "0x10", ""
};

NumberText readNumberText(std::string_view text, double& out);

}  // namespace orvanel::readers
