// Day counts of the 1900 and 1904 date systems as calendar dates, and
// serials rounded to the shown fraction of a second.
#include "platform/numfmt/SerialDate.h"

#include <algorithm>
#include <cmath>

namespace orvanel::numfmt {

namespace {

// kEnd1900 - kEnd1904 = 1462, the offset between the two systems' serials of the same day.
constexpr double kEnd1900 = 2958466;
constexpr double kEnd1904 = 2957004;

// The 1900 system's 29 February 1900.
constexpr std::int64_t kPhantomDay = 60;

// Proleptic Gregorian date of a day count from 1970-01-01.
CivilDate civilFromUnixDays(std::int64_t z)
{
    // Counting from March puts the leap day at the end of the year, and eras of 400 years (146097
    // days) repeat exactly.
    z += 719468;  // days from 0000-03-01
    // Subtracting 146096 first floors the division for days before year 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    CivilDate c;
    c.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    c.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // In the March-based count, January and February belong to the next calendar year.
    c.year = int(yearOfEra + era * 400 + (c.month <= 2 ? 1 : 0));
    return c;
}

}  // namespace

double serialEnd(bool date1904) { return date1904 ? kEnd1904 : kEnd1900; }

SerialTime splitSerial(double serial, int subDigits)
{
    SerialTime t;
    for (int i = std::clamp(subDigits, 0, 9); i > 0; --i)
        t.ticksPerSecond *= 10;
    const std::int64_t ticksPerDay = 86400 * t.ticksPerSecond;
    const double dayPart = std::floor(serial);
    t.days = std::int64_t(dayPart);
    // Rounds to the nearest tick: 0.999999999 with subDigits 0 gives 86400 ticks, which the carry
    // below turns into day 1, tick 0.
    t.ticks = std::int64_t(std::floor((serial - dayPart) * double(ticksPerDay) + 0.5));
    if (t.ticks >= ticksPerDay) {
        ++t.days;
        t.ticks -= ticksPerDay;
    }
    return t;
}

CivilDate dateOfSerial(std::int64_t days, bool date1904)
{
    CivilDate c;
    if (date1904) {
        // 24107 is the number of days from 1904-01-01 to 1970-01-01. Serial 0 gets weekday (0 + 5)
        // % 7 = 5, a Friday.
        c = civilFromUnixDays(days - 24107);  // serial 0 = 1904-01-01, a Friday
        c.weekday = int((days + 5) % 7);
        return c;
    }
    // Serials after the phantom day count one day too many, hence 25569 rather than 25568. Serial
    // 1 is 1 - 25568 = -25567, 1900-01-01, and serial 61 is 61 - 25569 = -25508, 1900-03-01.
    if (days == 0)
        c = CivilDate{1900, 1, 0, 0};
    else if (days == kPhantomDay)
        c = CivilDate{1900, 2, 29, 0};
    else if (days < kPhantomDay)
        c = civilFromUnixDays(days - 25568);
    else
        c = civilFromUnixDays(days - 25569);
    c.weekday = int((days + 6) % 7);  // serial 1 is a Sunday
    return c;
}

bool isCalendarDay(std::int64_t days, bool date1904)
{
    if (date1904)
        return days >= 0;
    return days >= 1 && days != kPhantomDay;
}

}  // namespace orvanel::numfmt
