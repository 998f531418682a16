// What a format makes of a number, and dates as ISO 8601 text.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/numfmt/DigitField.h"
#include "platform/numfmt/FormatCode.h"
#include "platform/numfmt/NumberFormat.h"
#include "platform/numfmt/SerialDate.h"

namespace orvanel::numfmt {

namespace {

// The kind of a date-and-time section: elapsed time wins, else the mix of
// date and time fields.
ValueKind dateTimeKind(const Section& s)
{
    // An elapsed field returns at once, so "[h]:mm dd" is Elapsed. A section with neither date nor
    // time fields ends up as Time.
    bool date = false;
    bool time = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Tok::ElapsedHour:
        case Tok::ElapsedMinute:
        case Tok::ElapsedSecond: return ValueKind::Elapsed;
        case Tok::Year:
        case Tok::Month:
        case Tok::Day:
        case Tok::Era:
        case Tok::EraYear: date = true; break;
        case Tok::Hour:
        case Tok::Minute:
        case Tok::Second:
        case Tok::SubSecond:
        case Tok::AmPm:
        case Tok::AP: time = true; break;
        default: break;
        }
    }
    if (date && time)
        return ValueKind::DateTime;
    return date ? ValueKind::Date : ValueKind::Time;
}

bool showsDate(ValueKind kind) { return kind == ValueKind::Date || kind == ValueKind::DateTime; }
bool showsTime(ValueKind kind) { return kind == ValueKind::Time || kind == ValueKind::DateTime; }

}  // namespace

ValueClass NumberFormat::classify(double value) const
{
    // A missing parse, NaN and infinities all give Plain with no decimals.
    if (!parsed_ || !std::isfinite(value))
        return {};
    // A format of a text section alone, such as "@", marks a text cell.
    if (parsed_->numbersAsGeneral)
        return {ValueKind::Text, 0};
    bool signed_ = false;
    // Mapping -0.0 to +0.0 makes a negative zero pick the section for zero, not the one for
    // negatives.
    const Section* section = pickSection(*parsed_, value == 0 ? 0 : value, signed_);
    if (!section)
        return {};
    if (section->kind == SectionKind::Literal && section->hasText)
        return {ValueKind::Text, 0};
    // Fractions, scientific, General and plain-number sections all count as Plain.
    if (section->kind != SectionKind::DateTime)
        return {};
    // "hh:mm:ss.00" gives subDigits 2.
    return {dateTimeKind(*section), section->subDigits};
}

std::optional<std::string> isoDateTime(double serial, bool date1904, ValueClass valueClass)
{
    const ValueKind kind = valueClass.kind;
    if (!showsDate(kind) && !showsTime(kind))
        return std::nullopt;
    // Where the display shows a row of '#', so does this.
    const double end = serialEnd(date1904);
    // Written as !(serial >= 0) so that NaN is rejected too.
    if (!(serial >= 0) || serial >= end)
        return std::nullopt;
    const int decimals = std::clamp(valueClass.secondDecimals, 0, 9);
    const SerialTime split = splitSerial(serial, decimals);
    // Rounding can carry past the end: 2958465.9999999 in the 1900 system rounds to day 2958466
    // and gives nothing.
    if (double(split.days) >= end)
        return std::nullopt;

    std::string out;
    if (showsDate(kind)) {
        // The check runs after rounding, so 59.9999999 in the 1900 system carries into day 60 and
        // is rejected.
        if (!isCalendarDay(split.days, date1904))
            return std::nullopt;
        const CivilDate date = dateOfSerial(split.days, date1904);
        appendPadded(out, date.year, 4);
        out += '-';
        appendPadded(out, date.month, 2);
        out += '-';
        appendPadded(out, date.day, 2);
    }
    if (showsTime(kind)) {
        if (!out.empty())
            out += 'T';
        // ticks stays below a day's worth after splitSerial's carry, so hours are at most 23.
        const std::int64_t seconds = split.ticks / split.ticksPerSecond;
        appendPadded(out, seconds / 3600, 2);
        out += ':';
        appendPadded(out, seconds / 60 % 60, 2);
        out += ':';
        appendPadded(out, seconds % 60, 2);
        if (decimals > 0) {
            out += '.';
            // The leftover ticks become the digits of the fraction: with 2 decimals, 25 ticks
            // print as ".25".
            appendPadded(out, split.ticks % split.ticksPerSecond, decimals);
        }
    }
    return out;
}

std::optional<std::string> isoDateTimeOfValue(double serial, bool date1904, ValueClass valueClass)
{
    if (!showsDate(valueClass.kind) && !showsTime(valueClass.kind))
        return std::nullopt;
    if (!(serial >= 0) || serial >= serialEnd(date1904))
        return std::nullopt;
    // The value to the millisecond: whether it has a time of day, a day,
    // and a fraction of a second.
    const SerialTime split = splitSerial(serial, 3);
    if (valueClass.kind == ValueKind::Date && split.ticks != 0)
        valueClass.kind = ValueKind::DateTime;
    else if (valueClass.kind == ValueKind::Time && split.days >= 1)
        valueClass.kind = ValueKind::DateTime;
    // Half a second with no digits of a second in the format gives 500 ticks, so 3 decimals and
    // "00:00:00.500". A fraction under half a millisecond rounds away and adds none.
    if (valueClass.secondDecimals <= 0 && split.ticks % split.ticksPerSecond != 0)
        valueClass.secondDecimals = 3;
    // isoDateTime splits the serial again at the chosen number of decimals.
    return isoDateTime(serial, date1904, valueClass);
}

}  // namespace orvanel::numfmt
