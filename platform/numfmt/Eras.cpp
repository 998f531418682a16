/*
 * Maps a locale tag to an era calendar, and a Gregorian date to an era name and a year within that
 * era. calendarOfTag reads the tag once, by id when lcidOfTag accepts it and otherwise by subtags.
 * eraOf then dispatches on the result: Japanese compares the full date with the era table, Taiwan
 * uses the year alone, and Gregorian returns the year unchanged.
 */
#include "platform/numfmt/Eras.h"

#include "platform/numfmt/CalendarNames.h"
#include "platform/text/Ascii.h"

namespace orvanel::numfmt {

namespace {

struct Era {
    int year, month, day;       // first day
    std::string_view names[3];  // Latin initial, one character, full name
};

// Meiji from 1868-01-25, the start of its first year, rather than the day
// the era was proclaimed (1868-09-08).
const Era kJapaneseEras[] = {
    {1868, 1, 25, {"M", "\xE6\x98\x8E", "\xE6\x98\x8E\xE6\xB2\xBB"}},
    {1912, 7, 30, {"T", "\xE5\xA4\xA7", "\xE5\xA4\xA7\xE6\xAD\xA3"}},
    {1926, 12, 25, {"S", "\xE6\x98\xAD", "\xE6\x98\xAD\xE5\x92\x8C"}},
    {1989, 1, 8, {"H", "\xE5\xB9\xB3", "\xE5\xB9\xB3\xE6\x88\x90"}},
    {2019, 5, 1, {"R", "\xE4\xBB\xA4", "\xE4\xBB\xA4\xE5\x92\x8C"}},
};

constexpr std::string_view kRepublic = "\xE6\xB0\x91\xE5\x9C\x8B";
constexpr std::string_view kBeforeRepublic = "\xE6\xB0\x91\xE5\x9C\x8B\xE5\x89\x8D";
constexpr int kRepublicYear = 1912;

// Packs a date into one comparable integer, so 2019-05-01 becomes 20190501 and day order becomes
// integer order.
int dayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

EraYear japaneseEra(int year, int month, int day, int letters)
{
    // letters outside 1..3 is clamped, so 0 picks the Latin initial and 5 the full name.
    const int index = letters < 1 ? 0 : letters > 3 ? 2 : letters - 1;
    const int key = dayKey(year, month, day);
    EraYear result{{}, year};
    // The table is in date order, so the last era whose first day is on or before the date wins:
    // 2019-04-30 is year 31 of the fourth era and 2019-05-01 is year 1 of the fifth. A date before
    // the first era keeps an empty name and the Gregorian year.
    for (const Era& era : kJapaneseEras)
        if (key >= dayKey(era.year, era.month, era.day))
            result = {era.names[index], year - era.year + 1};
    return result;
}

EraYear taiwanEra(int year)
{
    if (year >= kRepublicYear)
        return {kRepublic, year - kRepublicYear + 1};
    // Years before 1912 count backwards, so 1911 is year 1 under the earlier name and 1900 is year
    // 12.
    return {kBeforeRepublic, kRepublicYear - year};
}

// "zh-TW", "zh-Hant-TW".
bool isTaiwanTag(std::string_view tag)
{
    const std::string_view primary = tag.substr(0, tag.find('-'));
    const std::size_t dash = tag.rfind('-');
    return text::equalsIgnoringCase(primary, "zh") && dash != std::string_view::npos &&
           text::equalsIgnoringCase(tag.substr(dash + 1), "tw");
}

}  // namespace

Calendar calendarOfTag(std::string_view tag)
{
    unsigned long lcid = 0;
    if (lcidOfTag(tag, lcid)) {
        // Only the low ten bits are compared here, while the Taiwan test needs all low sixteen
        // bits to match.
        if ((lcid & 0x3FF) == 0x11)
            return Calendar::Japanese;
        return (lcid & 0xFFFF) == 0x404 ? Calendar::Taiwan : Calendar::Gregorian;
    }
    if (text::equalsIgnoringCase(tag.substr(0, tag.find('-')), "ja"))
        return Calendar::Japanese;
    return isTaiwanTag(tag) ? Calendar::Taiwan : Calendar::Gregorian;
}

EraYear eraOf(Calendar calendar, int year, int month, int day, int letters)
{
    switch (calendar) {
    case Calendar::Japanese: return japaneseEra(year, month, day, letters);
    case Calendar::Taiwan: return taiwanEra(year);
    case Calendar::Gregorian: break;
    }
    return {{}, year};
}

}  // namespace orvanel::numfmt
