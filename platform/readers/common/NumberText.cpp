#include "platform/readers/common/NumberText.h"

#include "platform/text/Ascii.h"

#include <charconv>
#include <cmath>

namespace orvanel::readers {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberText readNumberText(std::string_view text, double& out)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // "inf" and "nan", which the conversion would take, are no digits.
    if (body.empty() || !(isDigit(body.front()) || (body.front() == '.' && body.size() > 1 && isDigit(body[1])))) {
        const bool spelledOut = text::equalsIgnoringCase(body, "inf") || text::equalsIgnoringCase(body, "infinity") ||
                                text::equalsIgnoringCase(body, "nan");
        return spelledOut ? NumberText::OutOfRange : NumberText::Unreadable;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return NumberText::Unreadable;
    if (ec == std::errc::result_out_of_range) {
        // Out of range toward zero (an exponent below the smallest double)
        // is zero; away from it, too large.
        const auto e = body.find_first_of("eE");
        if (e == std::string_view::npos || e + 1 >= body.size() || body[e + 1] != '-')
            return NumberText::OutOfRange;
        value = 0;
    }
    if (!std::isfinite(value))
        return NumberText::OutOfRange;
    out = negative ? -value : value;
    return NumberText::Number;
}

}  // namespace orvanel::readers
