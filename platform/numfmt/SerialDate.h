// Serials of the two date systems: whole days counted from the system's
// first day, the time of day as the fraction. Shared by the date renderer
// and the ISO 8601 writer so both read a serial alike.
#pragma once

#include <cstdint>

namespace orvanel::numfmt {

struct CivilDate {
    int year = 1900;
    int month = 1;
    int day = 0;
    int weekday = 0;  // 0 = Sunday
};

// A serial rounded to a tenth power of a second: whole days and the ticks
// since midnight (ticksPerSecond = 10^subDigits).
struct SerialTime {
    std::int64_t days = 0;
    std::int64_t ticks = 0;
    std::int64_t ticksPerSecond = 1;
};

// First serial past 9999-12-31.
double serialEnd(bool date1904);

// Rounds a non-negative serial to whole seconds, or to subDigits (0..9)
// digits of a second, carrying into the next day.
SerialTime splitSerial(double serial, int subDigits);

// The date of a day of the system. The 1900 system has a day 0 (1/0/1900)
// and a 29 February 1900 (day 60).
CivilDate dateOfSerial(std::int64_t days, bool date1904);

// Whether a day of the system is a day of the calendar: not the 1900
// system's day 0 nor its 29 February 1900.
bool isCalendarDay(std::int64_t days, bool date1904);

}  // namespace orvanel::numfmt
