// Era calendars a locale tag can select: the Japanese imperial eras and the
// Republic of China era. Under any other tag the year is the Gregorian one
// and the era name is empty.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvanel::numfmt {

enum class Calendar : std::uint8_t { Gregorian, Japanese, Taiwan };

// The calendar of a locale tag's text after "$...-" ("411", "ja-JP", "404",
// "zh-TW"). Anything else: Gregorian.
Calendar calendarOfTag(std::string_view tag);

struct EraYear {
    std::string_view name;  // empty outside an era
    int year = 0;           // year within the era (the Gregorian year outside)
};

// The era of a Gregorian date. letters 1..3 picks the name's form: Japanese
// "R", "令", "令和"; the Republic of China era has one form.
EraYear eraOf(Calendar calendar, int year, int month, int day, int letters);

}  // namespace orvanel::numfmt
