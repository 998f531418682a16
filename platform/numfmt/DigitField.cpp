/*
 * Right-aligns an integer's digits in placeholders fed one at a time, left to right. put() turns
 * each call into a place value, and the first placeholder also takes every digit beyond the count.
 * digit() and separator() share started_ and padded_ to pick ',' or ' ' after each thousands
 * place.
 */
#include "platform/numfmt/DigitField.h"

#include <charconv>

namespace orvanel::numfmt {

void IntegerField::digit(int place, std::string& out)
{
    out += value_.digitAt(place);
    started_ = true;
    separator(place, out);
}

void IntegerField::separator(int place, std::string& out)
{
    if (!thousands_ || place <= 0 || place % 3 != 0)
        return;
    if (started_)
        out += ',';
    else if (padded_)
        out += ' ';
}

void IntegerField::put(char placeholder, std::string& out)
{
    // With 3 placeholders the calls get places 2, 1 and 0; for 12345 the first call also shows
    // places 4 and 3, giving 123, then 4, then 5.
    const int place = placeholders_ - 1 - next_;
    ++next_;
    if (place < 0)
        return;
    if (place == placeholders_ - 1)
        for (int extra = digits_ - 1; extra > place; --extra)
            digit(extra, out);
    if (place < digits_ || (place == 0 && forceUnit_)) {
        digit(place, out);
        return;
    }
    if (placeholder == '0') {
        digit(place, out);
    } else if (placeholder == '?') {
        out += ' ';
        padded_ = true;
        separator(place, out);
    }
}

void IntegerField::putAll(std::string& out)
{
    for (int place = digits_ - 1; place >= 0; --place)
        digit(place, out);
}

void appendPadded(std::string& out, long long value, int width)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    for (int len = int(res.ptr - buf); len < width; ++len)
        out += '0';
    out.append(buf, res.ptr);
}

}  // namespace orvanel::numfmt
