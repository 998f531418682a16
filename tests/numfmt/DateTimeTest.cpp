// Dates and times: the 1900 and 1904 systems, rounding before splitting into
// fields, m as month or minute, 12-hour clocks, elapsed time, month and
// weekday names by locale tag, and the Japanese and Republic of China eras.
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

// Serials in the 1900 system, used as day numbers; at() adds a time of day to them.
constexpr double kMar14_2021 = 44269;  // a Sunday
constexpr double kFeb1_2021 = 44228;
constexpr double kDec1_2021 = 44531;

// Fraction of a day for a clock time, so a serial plus at(...) is a date and time: at(12, 0, 0) is
// 43200 / 86400 = 0.5, and at(0, 0, 30) is 30 / 86400.
constexpr double at(double h, double m, double s) { return (h * 3600 + m * 60 + s) / 86400; }

const Case kDates[] = {
    {"m/d/yyyy", kMar14_2021, "3/14/2021"},
    {"mm/dd/yy", kMar14_2021, "03/14/21"},
    {"yyyy-mm-dd", kMar14_2021, "2021-03-14"},
    {"d-mmm-yy", kMar14_2021, "14-Mar-21"},
    {"mmmm d, yyyy", kMar14_2021, "March 14, 2021"},
    {"mmmmm", kMar14_2021, "M"},
    {"dddd", kMar14_2021, "Sunday"},
    {"ddd d", kMar14_2021, "Sun 14"},
    {"y", kMar14_2021, "21"},
    {"yyy", kMar14_2021, "2021"},
    {"DD.MM.YYYY", kMar14_2021, "14.03.2021"},
    {"mmm", kDec1_2021, "Dec"},
    {"m/d/yyyy", 2958465, "12/31/9999"},
    {"m/d/yyyy", kMar14_2021 + 0.99, "3/14/2021"},
};
// A code with no time field drops the day's fraction, so kMar14_2021 + 0.99 still shows the 14th.
// y shows two digits and yyy four. 2958465 is the last serial that shows a date.
NUMFMT_CASES(Dates, kDates);

// Serial 0 is 1/0/1900; 60 is the fictitious 2/29/1900; serial 1 a Sunday.
const Case kEarly1900[] = {
    {"m/d/yyyy", 0, "1/0/1900"},   {"m/d/yyyy", 1, "1/1/1900"},  {"m/d/yyyy", 59, "2/28/1900"},
    {"m/d/yyyy", 60, "2/29/1900"}, {"m/d/yyyy", 61, "3/1/1900"}, {"m/d/yyyy", 367, "1/1/1901"},
    {"dddd", 0, "Saturday"},       {"dddd", 1, "Sunday"},        {"dddd", 59, "Tuesday"},
    {"dddd", 60, "Wednesday"},     {"dddd", 61, "Thursday"},     {"d", 0, "0"},
};
// Weekdays count on through the fictitious 2/29/1900, so serial 0 is a Saturday and 60 a
// Wednesday, and d of serial 0 shows day 0.
NUMFMT_CASES(Early1900, kEarly1900);

// Times round to the shown precision with carry, then split.
const Case kTimes[] = {
    {"h:mm:ss", 0.5, "12:00:00"},
    {"h:mm:ss", at(23, 59, 59.9), "0:00:00"},
    {"h:mm", at(0, 0, 59.6), "0:01"},
    {"h:mm", at(0, 0, 30), "0:00"},
    {"h:mm", at(10, 29, 59.5), "10:30"},
    {"h:mm:ss", 1 + at(13, 5, 9), "13:05:09"},
    {"hh:mm", 0.25, "06:00"},
    {"[h]:mm:ss", 1.5, "36:00:00"},
    {"[hh]:mm", at(5, 3, 0), "05:03"},
    {"[mm]:ss", 1.0 / 24, "60:00"},
    {"[m]", 2 + at(0, 1, 0), "2881"},
    {"[s]", 1.0 / 1440, "60"},
    {"[ss]", at(0, 0, 5), "05"},
    {"mm:ss.0", at(0, 5, 7.26), "05:07.3"},
    {"h:mm:ss.000", 0.5 + 0.123 / 86400, "12:00:00.123"},
    {"h:mm:ss.00", at(1, 2, 3.456), "1:02:03.46"},
    {"h:mm:ss.0", at(12, 0, 59.96), "12:01:00.0"},
    {"yyyy-mm-dd hh:mm:ss", kMar14_2021 + at(12, 34, 56), "2021-03-14 12:34:56"},
    {"m/d/yyyy h:mm", kMar14_2021 + at(23, 59, 59.7), "3/15/2021 0:00"},
};
// Each row rounds the time to whole seconds, or to the shown second decimals, before splitting;
// the fields are then cut, not rounded. at(0, 0, 59.6) becomes 60 seconds and shows 0:01, at(0, 0,
// 30) stays 0:00, and at(23, 59, 59.9) reaches 86400 seconds, carries into the next day and shows
// 0:00:00. A bracketed field counts the whole span, so [m] of 2 days and a minute is 2 × 1440 + 1
// = 2881.
NUMFMT_CASES(Times, kTimes);

// Several fraction-of-second fields: the time is rounded once, to the finest
// of them, and each shows the leading digits of that one fraction.
const Case kSubSeconds[] = {
    {"hh .00 .000", 0.70707, "16 .84 .848"}, {"hh .000 .00", 0.70707, "16 .848 .84"},
    {"hh .0 .00", 0.70707, "16 .8 .85"},     {"ss.0 .000", at(0, 0, 7.2996), "07.3 .300"},
    {"ss.0", at(0, 0, 7.26), "07.3"},        {"mm:ss.00", at(0, 5, 7.256), "05:07.26"},
    {"[s].000", at(0, 1, 2.3456), "62.346"}, {"[s].000", at(0, 0, 59.9996), "60.000"},
    {"s.00.0", at(0, 0, 7.25), "7.25.2"},
};
// Worked with 0.70707 days = 61090.848 seconds, or 16:58:10.848. When .000 is the finest field,
// .00 shows its first two digits, 84, without rounding. When .00 is the finest, the time is first
// rounded to .85 and .0 shows 8. [s].000 at 59.9996 seconds rounds up to 60.000.
NUMFMT_CASES(SubSeconds, kSubSeconds);

// Midnight shows as 12 AM and noon as 12 PM. AM/PM prints in upper case however the code writes
// it, while A/P keeps each letter's case as written, so A/p gives A in the morning and p in the
// afternoon.
const Case kTwelveHour[] = {
    {"h:mm AM/PM", 0.5, "12:00 PM"}, {"h:mm AM/PM", 0, "12:00 AM"},
    {"h:mm AM/PM", 0.75, "6:00 PM"}, {"hh:mm:ss AM/PM", at(9, 5, 0), "09:05:00 AM"},
    {"h:mm am/pm", 0.75, "6:00 PM"}, {"h:mm A/P", 0.75, "6:00 P"},
    {"h:mm a/p", 0.25, "6:00 a"},    {"h:mm A/p", 0.25, "6:00 A"},
    {"h:mm A/p", 0.75, "6:00 p"},    {"h AM/PM", at(23, 0, 0), "11 PM"},
};
// With a marker the hour runs from 1 to 12, so 23:00 shows as 11 PM.
NUMFMT_CASES(TwelveHour, kTwelveHour);

// m/mm is minutes right after an hour or right before seconds, else month.
const Case kMonthOrMinute[] = {
    {"h:m", 0.5 + at(0, 5, 0), "12:5"},
    {"h:mm", 0.5 + at(0, 5, 0), "12:05"},
    {"m:ss", at(0, 5, 7), "5:07"},
    {"mm:ss", at(0, 5, 7), "05:07"},
    {"m", kMar14_2021, "3"},
    {"mm/dd", kMar14_2021, "03/14"},
    {"h \"h\" mm \"min\"", at(2, 7, 0), "2 h 07 min"},
    {"mm yyyy h", kMar14_2021, "03 2021 0"},
    {"[h]:mm", 1 + at(1, 9, 0), "25:09"},
    {"d/m/yyyy hh:mm", kMar14_2021 + at(8, 7, 0), "14/3/2021 08:07"},
};
// Quoted literals between the hour and m do not break the pairing, so h "h" mm still reads mm as
// minutes. In mm yyyy h the mm is neither after an hour nor before seconds, so it shows the month,
// 03.
NUMFMT_CASES(MonthOrMinute, kMonthOrMinute);

// Locale tags are written either as a hexadecimal number or as a language name, and for the same
// date 407 and de-DE give the same weekday. The expected names are UTF-8 byte escapes. One row
// splits its literal because a hex escape takes every hex digit that follows it, and a c right
// after the escape would join it.
const Case kLocales[] = {
    {"[$-407]mmmm", kMar14_2021, "M\xC3\xA4rz"},
    {"[$-407]mmmm", kDec1_2021, "Dezember"},
    {"[$-407]dddd", kMar14_2021, "Sonntag"},
    {"[$-407]d. mmmm yyyy", kMar14_2021, "14. M\xC3\xA4rz 2021"},
    {"[$-807]mmmm", 44197, "Januar"},
    {"[$-de-DE]dddd", kMar14_2021, "Sonntag"},
    {"[$-40C]mmmm", kMar14_2021, "mars"},
    {"[$-40C]mmmm", kFeb1_2021, "f\xC3\xA9vrier"},
    {"[$-40C]mmmm", kDec1_2021,
     "d\xC3\xA9"
     "cembre"},
    {"[$-fr-FR]dddd", kMar14_2021, "dimanche"},
    {"[$-C0A]mmmm", kFeb1_2021, "febrero"},
    {"[$-40A]dddd", kFeb1_2021 + 2, "mi\xC3\xA9rcoles"},
    {"[$-es-ES]dddd", kMar14_2021, "domingo"},
    {"[$-410]mmmm", kFeb1_2021, "febbraio"},
    {"[$-410]mmmm", kDec1_2021, "dicembre"},
    {"[$-it-IT]dddd", kMar14_2021, "domenica"},
    {"[$-409]mmmm", kFeb1_2021, "February"},
    {"[$-en-US]mmmm", kFeb1_2021, "February"},
    {"[$-407]mmmmm", kDec1_2021, "D"},
    {"[$-F800]dddd, mmmm dd, yyyy", kMar14_2021, "Sunday, March 14, 2021"},
    {"[$-F400]h:mm:ss AM/PM", 0.75, "6:00:00 PM"},
};
// The F800 and F400 rows here already show the system forms that the next table covers.
NUMFMT_CASES(Locales, kLocales);

// [$-F800] and [$-x-sysdate] stand for the system's long date, [$-F400] and
// [$-x-systime] for its long time: the section shows the en-US form
// ("dddd, mmmm d, yyyy", "h:mm:ss AM/PM"), whatever the code's own date or
// time part says.
constexpr double kMar5_2021 = 44260;

// The section's own date or time fields are ignored. [$-F800]yyyy shows the whole long date and
// drops the half day, HH:mm under F400 shows seconds and a marker, and dd gives 5 where the
// [$-409] row gives 05. 1F800 matches as well but F80 does not. x-sysdate matches in either case,
// a colour before the tag does not stop it, and a negative value still picks the second section.
const Case kSystemForms[] = {
    {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kMar14_2021 + 1, "Monday, March 15, 2021"},
    {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kMar5_2021, "Friday, March 5, 2021"},
    {"[$-F800]dddd, d. mmmm yyyy", kMar5_2021, "Friday, March 5, 2021"},
    {"[$-F800]yyyy", kMar14_2021 + 0.5, "Sunday, March 14, 2021"},
    {"[$-1F800]dd/mm/yy", kMar5_2021, "Friday, March 5, 2021"},
    {"[$-x-sysdate]dddd", kMar14_2021, "Sunday, March 14, 2021"},
    {"[$-X-SYSDATE]dddd, mmmm dd, yyyy", kMar5_2021, "Friday, March 5, 2021"},
    {"[$-F400]h:mm:ss\\ AM/PM", 0.75, "6:00:00 PM"},
    {"[$-F400]h:mm:ss\\ AM/PM", kMar14_2021 + 0.25, "6:00:00 AM"},
    {"[$-F400]HH:mm:ss", 0.75, "6:00:00 PM"},
    {"[$-x-systime]hh:mm", 0.5 + 1.0 / 86400, "12:00:01 PM"},
    {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy;\"neg\"", -1, "neg"},
    {"[Red][$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", kMar5_2021, "Friday, March 5, 2021"},
    {"[$-409]dddd, mmmm dd, yyyy", kMar5_2021, "Friday, March 05, 2021"},
    {"[$-F80]dddd", kMar5_2021, "Friday"},
};
NUMFMT_CASES(SystemForms, kSystemForms);

// Eras: e is the year of the era and g the era's name under a Japanese or
// Chinese (Taiwan) tag; elsewhere e is the four-digit year and g shows nothing.
constexpr double kJan1_2021 = 44197;
// Expected era-name text, reused by the rows whose whole output is the g field.
constexpr const char* kReiwa = "\xE4\xBB\xA4\xE5\x92\x8C";
constexpr const char* kRepublic = "\xE6\xB0\x91\xE5\x9C\x8B";

// Under 411 one g gives a Latin letter, and more g give a longer name; ee pads the era year to two
// digits. Each boundary row pairs the first day of an era with the day before it, which closes the
// earlier era, so 43586 is year 1 and 43585 is year 31. Under 404, era year 1 is 1912-01-01, and
// earlier dates count back under a longer name, with 1900 as year 12. Several literals are split
// so that a digit after a hex escape does not join it. In a number section g is plain text.
const Case kEras[] = {
    {"e", kMar14_2021, "2021"},
    {"ee", kMar14_2021, "2021"},
    {"e-m-d", kMar14_2021, "2021-3-14"},
    {"g e", kMar14_2021, " 2021"},
    {"[$-409]gge", kMar14_2021, "2021"},
    {"[$-407]E", kMar14_2021, "2021"},
    {"[$-411]ggge\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"d\"\xE6\x97\xA5\";@", kJan1_2021,
     "\xE4\xBB\xA4\xE5\x92\x8C"
     "3\xE5\xB9\xB4"
     "1\xE6\x9C\x88"
     "1\xE6\x97\xA5"},
    {"[$-411]g e", kJan1_2021, "R 3"},
    {"[$-411]gg ee", kJan1_2021, "\xE4\xBB\xA4 03"},
    {"[$-ja-JP]ggg", kJan1_2021, kReiwa},
    {"[$-411]GGG E", kJan1_2021, "\xE4\xBB\xA4\xE5\x92\x8C 3"},
    {"[$-411]gggg e", kJan1_2021, "\xE4\xBB\xA4\xE5\x92\x8C 3"},
    {"[$-411]g e", 43586, "R 1"},                         // 2019-05-01
    {"[$-411]g e", 43585, "H 31"},                        // 2019-04-30
    {"[$-411]g e", 32516, "H 1"},                         // 1989-01-08
    {"[$-411]g e", 32515, "S 64"},                        // 1989-01-07
    {"[$-411]g e", 9856, "S 1"},                          // 1926-12-25
    {"[$-411]g e", 9855, "T 15"},                         // 1926-12-24
    {"[$-411]g e", 4595, "T 1"},                          // 1912-07-30
    {"[$-411]g e", 4594, "M 45"},                         // 1912-07-29
    {"[$-411]ggg e", 61, "\xE6\x98\x8E\xE6\xB2\xBB 33"},  // 1900-03-01
    {"[$-411]yyyy", kJan1_2021, "2021"},
    {"[$-404]gggee", kJan1_2021,
     "\xE6\xB0\x91\xE5\x9C\x8B"
     "110"},
    {"[$-404]g e", kJan1_2021, "\xE6\xB0\x91\xE5\x9C\x8B 110"},
    {"[$-zh-TW]gg", kJan1_2021, kRepublic},
    {"[$-404]g e", 4384, "\xE6\xB0\x91\xE5\x9C\x8B 1"},              // 1912-01-01
    {"[$-404]g e", 4170, "\xE6\xB0\x91\xE5\x9C\x8B\xE5\x89\x8D 1"},  // 1911-06-01
    {"[$-404]g ee", 61, "\xE6\xB0\x91\xE5\x9C\x8B\xE5\x89\x8D 12"},  // 1900-03-01
    {"[$-804]g e", kJan1_2021, " 2021"},
    {"0 g", 5, "5 g"},
};
NUMFMT_CASES(Eras, kEras);

// True only for a nonempty run of '#', so an empty result never counts as the overflow form.
bool allHashes(const std::string& s) { return !s.empty() && s.find_first_not_of('#') == std::string::npos; }

// Values off the calendar, below serial 0 or past the last day's fraction, show as a run of '#'
// whatever the code shows: dates, clock times, elapsed time or fractions of a second. In the
// two-section code the negative value picks the second section and still gets hashes.
TEST(DateRange, OutsideTheCalendarShowsHashes)
{
    for (const char* code : {"m/d/yyyy", "h:mm", "[h]:mm", "yyyy", "mm:ss.0"}) {
        // Names the code in any failure, since the loop runs the same checks for each code.
        SCOPED_TRACE(code);
        EXPECT_TRUE(allHashes(render(code, -1)));
        // -0.5 is out of range even for h:mm, which shows no date.
        EXPECT_TRUE(allHashes(render(code, -0.5)));
        EXPECT_TRUE(allHashes(render(code, 2958466)));
        // 1e300 lies far past any day count and must still give hashes.
        EXPECT_TRUE(allHashes(render(code, 1e300)));
        // Noon of 12/31/9999 is still in range, because the limit is the end of that day and not
        // the exact serial 2958465.
        EXPECT_FALSE(allHashes(render(code, 2958465.5)));
    }
    // A negative value in a date section of a two-section code, too.
    EXPECT_TRUE(allHashes(render("m/d/yyyy;m/d/yyyy", -5)));
}

// The date1904 flag is passed on each call, so one parsed format serves both systems.
TEST(DateSystem1904, CountsFromFirstOfJanuary1904)
{
    const NumberFormat f = NumberFormat::fromCode("m/d/yyyy dddd");
    // Serial 0 is a real day here, unlike 1/0/1900 in the 1900 system.
    EXPECT_EQ(f.formatNumber(0, true), "1/1/1904 Friday");
    // 1462 is the number of days between the two systems' serials, so subtracting it gives the
    // same date.
    EXPECT_EQ(f.formatNumber(kMar14_2021 - 1462, true), "3/14/2021 Sunday");
    // 1904 is a leap year: 0 is 1 January, 31 is 1 February, 59 is 29 February and 60 is 1 March,
    // whereas in the 1900 system 60 is the fictitious 2/29.
    EXPECT_EQ(f.formatNumber(60, true), "3/1/1904 Tuesday");
    EXPECT_EQ(f.formatNumber(kMar14_2021, false), "3/14/2021 Sunday");
    // 2957003 is 2958465 - 1462, the last day, 12/31/9999, in this system.
    EXPECT_FALSE(allHashes(f.formatNumber(2957003, true)));
    EXPECT_TRUE(allHashes(f.formatNumber(2957004, true)));
    EXPECT_TRUE(allHashes(f.formatNumber(-1, true)));
}

}  // namespace
}  // namespace orvanel::numfmt::test
