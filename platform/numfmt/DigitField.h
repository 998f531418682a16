// Placing an integer's digits into a run of digit placeholders, right-aligned:
// digits beyond the placeholders all go to the first one, missing digits show
// as '0' for "0", a space for "?" and nothing for "#".
#pragma once

#include <string>

#include "platform/numfmt/Decimal.h"

namespace orvanel::numfmt {

class IntegerField {
public:
    // The integer part of `value`, shown through `placeholders` placeholders.
    // forceUnit shows the units digit of a zero even under '#'.
    IntegerField(const Decimal& value, int placeholders, bool thousands, bool forceUnit = false)
            : value_(value), digits_(value.integerDigits()), placeholders_(placeholders), thousands_(thousands),
              forceUnit_(forceUnit)
    {}

    // Shows the next placeholder (left to right).
    void put(char placeholder, std::string& out);
    // Shows all the digits with no placeholders (a code like ".00").
    void putAll(std::string& out);

private:
    void digit(int place, std::string& out);
    void separator(int place, std::string& out);

    const Decimal& value_;
    int digits_;
    int placeholders_;
    bool thousands_;
    bool forceUnit_;
    int next_ = 0;
    bool started_ = false;  // a digit has been shown
    bool padded_ = false;   // a '?' has been shown as a space
};

// Appends value in decimal, zero-padded to width.
void appendPadded(std::string& out, long long value, int width);

}  // namespace orvanel::numfmt
