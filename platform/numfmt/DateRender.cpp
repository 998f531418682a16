// Dates and times. The serial is rounded once to the shown precision (whole
// seconds, or the finest shown fraction of a second) before it is split into
// fields, so 23:59:59.9 under h:mm:ss is the next day's 0:00:00.
#include <cstdint>

#include "platform/numfmt/CalendarNames.h"
#include "platform/numfmt/DigitField.h"
#include "platform/numfmt/Eras.h"
#include "platform/numfmt/Lexer.h"
#include "platform/numfmt/Render.h"
#include "platform/numfmt/SerialDate.h"

namespace orvanel::numfmt {

namespace {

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
    const double end = serialEnd(date1904);
    if (!(value >= 0) || value >= end)
        return false;
    const SerialTime split = splitSerial(value, s.subDigits);
    const std::int64_t days = split.days;
    const std::int64_t ticks = split.ticks;
    const std::int64_t unit = split.ticksPerSecond;
    const std::int64_t ticksPerDay = 86400 * unit;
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
