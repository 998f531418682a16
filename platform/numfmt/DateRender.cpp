// Dates and times. The serial is rounded once to the shown precision (whole
// seconds, or the finest shown fraction of a second) before it is split into
// fields, so 23:59:59.9 under h:mm:ss is the next day's 0:00:00.
#include <cmath>
#include <cstdint>

#include "platform/numfmt/CalendarNames.h"
#include "platform/numfmt/DigitField.h"
#include "platform/numfmt/Eras.h"
#include "platform/numfmt/Lexer.h"
#include "platform/numfmt/Render.h"

namespace orvanel::numfmt {

namespace {

// First serial past 9999-12-31 in each date system.
constexpr double kEnd1900 = 2958466;
constexpr double kEnd1904 = 2957004;

struct CivilDate {
    int year = 1900;
    int month = 1;
    int day = 0;
    int weekday = 0;  // 0 = Sunday
};

// Proleptic Gregorian date of a day count from 1970-01-01.
CivilDate civilFromUnixDays(std::int64_t z)
{
    z += 719468;  // days from 0000-03-01
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    CivilDate c;
    c.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    c.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    c.year = int(yearOfEra + era * 400 + (c.month <= 2 ? 1 : 0));
    return c;
}

CivilDate dateOfSerial(std::int64_t days, bool date1904)
{
    CivilDate c;
    if (date1904) {
        c = civilFromUnixDays(days - 24107);  // serial 0 = 1904-01-01, a Friday
        c.weekday = int((days + 5) % 7);
        return c;
    }
    // The 1900 system counts a 29 February 1900 (serial 60) and a day 0.
    if (days == 0)
        c = CivilDate{1900, 1, 0, 0};
    else if (days == 60)
        c = CivilDate{1900, 2, 29, 0};
    else if (days < 60)
        c = civilFromUnixDays(days - 25568);
    else
        c = civilFromUnixDays(days - 25569);
    c.weekday = int((days + 6) % 7);  // serial 1 is a Sunday
    return c;
}

// The first `count` of the `width` digits of a zero-padded fraction: every
// sub-second field shows the start of the one rounded fraction.
std::int64_t leadingDigits(std::int64_t fraction, int width, int count)
{
    for (int i = count; i < width; ++i)
        fraction /= 10;
    return fraction;
}

// e/ee: the year of the era (ee two digits), or the four-digit year.
void appendEraYear(std::string& out, Calendar calendar, const CivilDate& date, int count)
{
    if (calendar == Calendar::Gregorian)
        appendPadded(out, date.year, 4);
    else
        appendPadded(out, eraOf(calendar, date.year, date.month, date.day, 1).year, count);
}

void appendFirstLetter(std::string& out, std::string_view name) { out += name.substr(0, codePointLength(name, 0)); }

}  // namespace

bool renderDateTime(const Section& s, double value, bool date1904, std::string& out)
{
    const double end = date1904 ? kEnd1904 : kEnd1900;
    if (!(value >= 0) || value >= end)
        return false;
    std::int64_t unit = 1;  // ticks per second
    for (int i = 0; i < s.subDigits; ++i)
        unit *= 10;
    const std::int64_t ticksPerDay = 86400 * unit;
    const double dayPart = std::floor(value);
    auto days = std::int64_t(dayPart);
    auto ticks = std::int64_t(std::floor((value - dayPart) * double(ticksPerDay) + 0.5));
    if (ticks >= ticksPerDay) {
        ++days;
        ticks -= ticksPerDay;
    }
    if (double(days) >= end)
        return false;
    const std::int64_t total = days * ticksPerDay + ticks;
    const CivilDate date = dateOfSerial(days, date1904);
    const std::int64_t seconds = ticks / unit;
    const int hour = int(seconds / 3600);
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);

    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Tok::Literal: out += t.text; break;
        case Tok::Year: appendPadded(out, t.count == 2 ? date.year % 100 : date.year, t.count); break;
        case Tok::Era: out += eraOf(s.calendar, date.year, date.month, date.day, t.count).name; break;
        case Tok::EraYear: appendEraYear(out, s.calendar, date, t.count); break;
        case Tok::Month:
            switch (t.count) {
            case 1:
            case 2: appendPadded(out, date.month, t.count); break;
            case 3: out += monthAbbrev(s.language, date.month); break;
            case 4: out += monthName(s.language, date.month); break;
            default: appendFirstLetter(out, monthName(s.language, date.month)); break;
            }
            break;
        case Tok::Day:
            if (t.count <= 2)
                appendPadded(out, date.day, t.count);
            else if (t.count == 3)
                out += dayAbbrev(s.language, date.weekday);
            else
                out += dayName(s.language, date.weekday);
            break;
        case Tok::Hour: {
            int h = hour;
            if (s.twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendPadded(out, h, t.count);
            break;
        }
        case Tok::Minute: appendPadded(out, minute, t.count); break;
        case Tok::Second: appendPadded(out, second, t.count); break;
        case Tok::ElapsedHour: appendPadded(out, total / unit / 3600, t.count); break;
        case Tok::ElapsedMinute: appendPadded(out, total / unit / 60, t.count); break;
        case Tok::ElapsedSecond: appendPadded(out, total / unit, t.count); break;
        case Tok::SubSecond:
            out += '.';
            appendPadded(out, leadingDigits(ticks % unit, s.subDigits, t.count), t.count);
            break;
        case Tok::AmPm: out += hour < 12 ? "AM" : "PM"; break;
        case Tok::AP: out += hour < 12 ? t.text[0] : t.text[1]; break;
        default: break;
        }
    }
    return true;
}

}  // namespace orvanel::numfmt
