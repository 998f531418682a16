// What a format makes of a number (text, date, time, both, elapsed time or
// a plain number, judged on the section the value selects) and the ISO 8601
// text of dates and times.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/numfmt/NumberFormat.h"

namespace orvanel::numfmt::test {
namespace {

constexpr ValueKind kPlain = ValueKind::Plain;
constexpr ValueKind kText = ValueKind::Text;
constexpr ValueKind kDate = ValueKind::Date;
constexpr ValueKind kTime = ValueKind::Time;
constexpr ValueKind kDateTime = ValueKind::DateTime;
constexpr ValueKind kElapsed = ValueKind::Elapsed;

constexpr double kMar14_2021 = 44269;
constexpr double k1904Offset = 1462;  // days between the two systems' serials

constexpr double at(double h, double m, double s) { return (h * 3600 + m * 60 + s) / 86400; }

struct ClassCase {
    const char* code;
    double value;
    ValueKind kind;
    int secondDecimals;
};

const ClassCase kClasses[] = {
    // Numbers.
    {"General", 1.5, kPlain, 0},
    {"0.00", 1.5, kPlain, 0},
    {"0%", 0.5, kPlain, 0},
    {"# ?/?", 1.5, kPlain, 0},
    {"0.00E+00", 12345, kPlain, 0},
    {"\"$\"#,##0.00_);(\"$\"#,##0.00)", -5, kPlain, 0},
    {"0 \"h\"", 5, kPlain, 0},
    {"\"abc", 5, kPlain, 0},  // unusable: General
    // Text: a text section alone, or a chosen numeric section of '@'.
    {"@", 5, kText, 0},
    {"\"Note: \"@", 5, kText, 0},
    {"0;-0;@;@", 0, kText, 0},
    {"0;-0;@;@", 5, kPlain, 0},
    {"[<0]@;0", -1, kText, 0},
    {"[<0]@;0", 1, kPlain, 0},
    {"0;@", -1, kPlain, 0},  // '@' there formats text only
    // Dates.
    {"m/d/yyyy", kMar14_2021, kDate, 0},
    {"d-mmm", kMar14_2021, kDate, 0},
    {"mmmm", kMar14_2021, kDate, 0},
    {"dddd", kMar14_2021, kDate, 0},
    {"yy", kMar14_2021, kDate, 0},
    {"[$-411]ggge", kMar14_2021, kDate, 0},
    // Times: m after an hour or before seconds is minutes.
    {"h:mm", 0.5, kTime, 0},
    {"mm:ss", 0.5, kTime, 0},
    {"h AM/PM", 0.5, kTime, 0},
    {"h:mm A/P", 0.5, kTime, 0},
    {"hh:mm:ss.00", 0.5, kTime, 2},
    {"ss.000", 0.5, kTime, 3},
    // Both.
    {"m/d/yyyy h:mm", kMar14_2021, kDateTime, 0},
    {"yyyy-mm-dd hh:mm:ss.0", kMar14_2021, kDateTime, 1},
    {"dddd h AM/PM", kMar14_2021, kDateTime, 0},
    // Elapsed time, whatever else the section shows.
    {"[h]:mm:ss", 1.5, kElapsed, 0},
    {"[mm]:ss", 1.5, kElapsed, 0},
    {"[s].00", 1.5, kElapsed, 2},
    {"d \"days\" [h]", 1.5, kElapsed, 0},
    // The section the value selects, by sign and by condition.
    {"m/d/yyyy;0.00", 5, kDate, 0},
    {"m/d/yyyy;0.00", -5, kPlain, 0},
    {"0;0;h:mm", 0, kTime, 0},
    {"[<1]h:mm;m/d/yyyy", 0.5, kTime, 0},
    {"[<1]h:mm;m/d/yyyy", 5, kDate, 0},
    {"[>100]m/d/yyyy;[<0]h:mm", 5, kPlain, 0},  // no section: General
    {"m/d/yyyy", std::numeric_limits<double>::quiet_NaN(), kPlain, 0},
};

TEST(Classify, JudgesTheSectionTheValueSelects)
{
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(std::string("code [") + c.code + "] value " + std::to_string(c.value));
        const ValueClass got = NumberFormat::fromCode(c.code).classify(c.value);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.secondDecimals, c.secondDecimals);
    }
}

TEST(Classify, BuiltinFormats)
{
    const struct {
        int id;
        ValueKind kind;
        int secondDecimals;
    } builtins[] = {
        {0, kPlain, 0},     {2, kPlain, 0},  {10, kPlain, 0}, {12, kPlain, 0},   {14, kDate, 0}, {15, kDate, 0},
        {16, kDate, 0},     {17, kDate, 0},  {18, kTime, 0},  {19, kTime, 0},    {20, kTime, 0}, {21, kTime, 0},
        {22, kDateTime, 0}, {44, kPlain, 0}, {45, kTime, 0},  {46, kElapsed, 0}, {47, kTime, 1}, {49, kText, 0},
    };
    for (const auto& b : builtins) {
        SCOPED_TRACE("id " + std::to_string(b.id));
        const ValueClass got = NumberFormat::fromBuiltin(b.id).classify(kMar14_2021 + 0.75);
        EXPECT_EQ(got.kind, b.kind);
        EXPECT_EQ(got.secondDecimals, b.secondDecimals);
    }
}

struct IsoCase {
    double serial;
    bool date1904;
    ValueKind kind;
    int secondDecimals;
    const char* expected;  // null: nothing
};

const IsoCase kIso[] = {
    {kMar14_2021, false, kDate, 0, "2021-03-14"},
    {kMar14_2021 + at(13, 45, 0), false, kTime, 0, "13:45:00"},
    {kMar14_2021 + at(13, 45, 0), false, kDateTime, 0, "2021-03-14T13:45:00"},
    {kMar14_2021 + at(13, 45, 0), false, kDate, 0, "2021-03-14"},
    {44000.75, false, kTime, 0, "18:00:00"},
    // The start of the 1900 system and its 29 February 1900.
    {1, false, kDate, 0, "1900-01-01"},
    {59, false, kDate, 0, "1900-02-28"},
    {60, false, kDate, 0, nullptr},
    {60.5, false, kDateTime, 0, nullptr},
    {61, false, kDate, 0, "1900-03-01"},
    {0, false, kDate, 0, nullptr},
    {0.25, false, kDateTime, 0, nullptr},
    {0, false, kTime, 0, "00:00:00"},
    {60.5, false, kTime, 0, "12:00:00"},
    // The 1904 system: 1904 is a leap year.
    {0, true, kDate, 0, "1904-01-01"},
    {0.5, true, kDateTime, 0, "1904-01-01T12:00:00"},
    {59, true, kDate, 0, "1904-02-29"},
    {60, true, kDate, 0, "1904-03-01"},
    {kMar14_2021 - k1904Offset, true, kDate, 0, "2021-03-14"},
    // The end of the calendar, and before its start.
    {2958465, false, kDate, 0, "9999-12-31"},
    {2958465 + at(23, 59, 59), false, kDateTime, 0, "9999-12-31T23:59:59"},
    {2958465 + at(23, 59, 59.7), false, kDateTime, 0, nullptr},
    {2958466, false, kDate, 0, nullptr},
    {2958466, false, kTime, 0, nullptr},
    {2957003, true, kDate, 0, "9999-12-31"},
    {2957004, true, kDate, 0, nullptr},
    {-1, false, kDate, 0, nullptr},
    {-0.25, false, kTime, 0, nullptr},
    {-1, true, kDate, 0, nullptr},
    // Fractions of a second.
    {at(13, 45, 0.25), false, kTime, 2, "13:45:00.25"},
    {at(1, 2, 3.456), false, kTime, 2, "01:02:03.46"},
    {at(1, 2, 3.456), false, kTime, 3, "01:02:03.456"},
    {at(1, 2, 3.05), false, kTime, 1, "01:02:03.1"},
    {kMar14_2021 + at(13, 45, 0.5), false, kDateTime, 1, "2021-03-14T13:45:00.5"},
    // Rounding as the display rounds, into the next day.
    {at(13, 44, 59.6), false, kTime, 0, "13:45:00"},
    {at(13, 44, 59.999), false, kTime, 2, "13:45:00.00"},
    {at(13, 44, 59.94), false, kTime, 1, "13:44:59.9"},
    {at(23, 59, 59.9), false, kTime, 0, "00:00:00"},
    {kMar14_2021 + at(23, 59, 59.7), false, kDateTime, 0, "2021-03-15T00:00:00"},
    {kMar14_2021 + at(23, 59, 59.7), false, kDate, 0, "2021-03-15"},
    {kMar14_2021 + at(23, 59, 59.7), false, kDateTime, 1, "2021-03-14T23:59:59.7"},
    {59 + at(23, 59, 59.8), false, kDateTime, 0, nullptr},
    {59 + at(23, 59, 59.8), true, kDateTime, 0, "1904-03-01T00:00:00"},
    // Kinds that are no date.
    {kMar14_2021, false, kPlain, 0, nullptr},
    {kMar14_2021, false, kText, 0, nullptr},
    {1.5, false, kElapsed, 0, nullptr},
};

TEST(IsoDateTime, WritesWhatTheDisplayShows)
{
    for (const IsoCase& c : kIso) {
        SCOPED_TRACE("serial " + std::to_string(c.serial) + (c.date1904 ? " (1904)" : " (1900)") + " kind " +
                     std::to_string(int(c.kind)) + " decimals " + std::to_string(c.secondDecimals));
        const std::optional<std::string> got = isoDateTime(c.serial, c.date1904, {c.kind, c.secondDecimals});
        if (c.expected)
            EXPECT_EQ(got, std::optional<std::string>(c.expected));
        else
            EXPECT_EQ(got, std::nullopt);
    }
}

// The kind from the format, the precision from the value.
const IsoCase kIsoOfValue[] = {
    {41333.5, false, kDate, 0, "2013-02-28T12:00:00"},
    {41333, false, kDate, 0, "2013-02-28"},
    {41333, false, kTime, 0, "2013-02-28T00:00:00"},
    {41333.75, false, kTime, 0, "2013-02-28T18:00:00"},
    {0.5, false, kTime, 0, "12:00:00"},
    {0, false, kTime, 0, "00:00:00"},
    {41333, false, kDateTime, 0, "2013-02-28T00:00:00"},
    {1 - at(0, 0, 0.0001), false, kTime, 0, "1900-01-01T00:00:00"},
    // A fraction of a second: three digits, or as many as the format shows.
    {at(13, 45, 0.25), false, kTime, 0, "13:45:00.250"},
    {41333 + at(13, 45, 0.25), false, kDate, 0, "2013-02-28T13:45:00.250"},
    {at(13, 45, 0.25), false, kTime, 1, "13:45:00.3"},
    {at(13, 45, 0.0001), false, kTime, 0, "13:45:00"},
    // Serials that name no day of the calendar, and kinds that are no date.
    {-1, false, kDate, 0, nullptr},
    {-0.5, false, kTime, 0, nullptr},
    {60, false, kDate, 0, nullptr},
    {0.5, false, kDate, 0, nullptr},
    {2958466, false, kTime, 0, nullptr},
    {1.25, false, kElapsed, 0, nullptr},
    {41333, false, kPlain, 0, nullptr},
    {41333, false, kText, 0, nullptr},
};

TEST(IsoDateTime, TakesThePrecisionFromTheValue)
{
    for (const IsoCase& c : kIsoOfValue) {
        SCOPED_TRACE("serial " + std::to_string(c.serial) + " kind " + std::to_string(int(c.kind)) + " decimals " +
                     std::to_string(c.secondDecimals));
        const std::optional<std::string> got = isoDateTimeOfValue(c.serial, c.date1904, {c.kind, c.secondDecimals});
        if (c.expected)
            EXPECT_EQ(got, std::optional<std::string>(c.expected));
        else
            EXPECT_EQ(got, std::nullopt);
    }
}

// Over many serials the ISO text is the text of an ISO-like format with a
// 'T' for its space, also just short of a new second or a new day.
TEST(IsoDateTime, AgreesWithTheDisplayedText)
{
    for (const char* code : {"yyyy-mm-dd hh:mm:ss", "yyyy-mm-dd hh:mm:ss.00", "yyyy-mm-dd", "hh:mm:ss.0"}) {
        const NumberFormat format = NumberFormat::fromCode(code);
        for (bool date1904 : {false, true}) {
            for (int i = 0; i < 2000; ++i) {
                const double day = 100 + i * 37.0;
                for (double serial : {day + std::fmod(i * 0.6180339887, 1.0), day + 1 - (i % 10) * 1e-6}) {
                    SCOPED_TRACE(std::string(code) + " serial " + std::to_string(serial));
                    std::string shown = format.formatNumber(serial, date1904);
                    if (const auto space = shown.find(' '); space != std::string::npos)
                        shown[space] = 'T';
                    EXPECT_EQ(isoDateTime(serial, date1904, format.classify(serial)), std::optional(shown));
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvanel::numfmt::test
