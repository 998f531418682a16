// Built-in ids follow the application's en-US table.
#include <ostream>

#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

struct BuiltinCase {
    int id;
    double value;
    const char* expected;
};

// gtest prints a failing parameter through this, so the message names the id, the value and the
// expected text.
std::ostream& operator<<(std::ostream& os, const BuiltinCase& c)
{
    return os << "id " << c.id << " value " << c.value << " -> [" << c.expected << "]";
}

class Builtin : public ::testing::TestWithParam<BuiltinCase> {};

TEST_P(Builtin, RendersAsTheApplicationShows)
{
    const BuiltinCase& c = GetParam();
    // Every row passes false as the second argument.
    EXPECT_EQ(NumberFormat::fromBuiltin(c.id).formatNumber(c.value, false), c.expected);
}

// The integer part is the day, and the fraction is the time of day, so + 0.75 means 18:00.
constexpr double kMar14_2021 = 44269;

// Ids 5 to 8 end positives with a space where negatives close the parenthesis. Ids 41 to 44 show
// zero as a dash. Id 33 shows only the time of a date-time value, and id 57 only its date.
const BuiltinCase kBuiltins[] = {
    {0, 1.5, "1.5"},
    {1, 1234.567, "1235"},
    {2, 1234.567, "1234.57"},
    {3, 1234.567, "1,235"},
    {4, 1234.567, "1,234.57"},
    {5, 1234.5, "$1,235 "},
    {5, -1234.5, "($1,235)"},
    {6, 1234.5, "$1,235 "},
    {6, -1234.5, "($1,235)"},
    {7, 1234.5, "$1,234.50 "},
    {7, -1234.5, "($1,234.50)"},
    {8, 1234.5, "$1,234.50 "},
    {8, -1234.5, "($1,234.50)"},
    {9, 0.5, "50%"},
    {10, 0.5, "50.00%"},
    {11, 12345, "1.23E+04"},
    {12, 1.5, "1 1/2"},
    {13, 1.5, "1  1/2 "},
    {14, kMar14_2021, "3/14/2021"},
    {15, kMar14_2021, "14-Mar-21"},
    {16, kMar14_2021, "14-Mar"},
    {17, kMar14_2021, "Mar-21"},
    {18, 0.75, "6:00 PM"},
    {19, 0.75, "6:00:00 PM"},
    {20, 0.75, "18:00"},
    {21, 0.75, "18:00:00"},
    {22, kMar14_2021 + 0.75, "3/14/2021 18:00"},
    {23, kMar14_2021, "44269"},
    {26, kMar14_2021, "44269"},
    // The East Asian dates and times as an en-US display shows them.
    {27, kMar14_2021, "3/14/2021"},
    {28, kMar14_2021, "3/14/2021"},
    {29, kMar14_2021, "3/14/2021"},
    {30, kMar14_2021, "3/14/2021"},
    {31, kMar14_2021, "3/14/2021"},
    {32, 0.75, "18:00"},
    {33, kMar14_2021 + 0.75, "18:00:00"},
    {34, 0.75, "6:00 PM"},
    {35, 0.75, "6:00:00 PM"},
    {36, kMar14_2021, "3/14/2021"},
    {37, 1234, "1,234 "},
    {37, -1234, "(1,234)"},
    {38, -1234, "(1,234)"},
    {39, -1234.5, "(1,234.50)"},
    {40, 1234.5, "1,234.50 "},
    {41, 1234, " 1,234 "},
    {41, -1234, " (1,234)"},
    {41, 0, " - "},
    {42, 1234, " $1,234 "},
    {42, -1234, " $(1,234)"},
    {42, 0, " $- "},
    {43, 1234.5, " 1,234.50 "},
    {43, -1234.5, " (1,234.50)"},
    {43, 0, " -   "},
    {44, 1234.5, " $1,234.50 "},
    {44, -1234.5, " $(1,234.50)"},
    {44, 0, " $-   "},
    {45, (5 * 60 + 7) / 86400.0, "05:07"},
    {46, 1.5, "36:00:00"},
    {47, (5 * 60 + 7.25001) / 86400.0, "05:07.3"},
    {48, 12345, "12.3E+3"},
    {49, 1.5, "1.5"},
    {50, kMar14_2021, "3/14/2021"},
    {51, kMar14_2021, "3/14/2021"},
    {52, kMar14_2021, "3/14/2021"},
    {53, kMar14_2021, "3/14/2021"},
    {54, kMar14_2021, "3/14/2021"},
    {55, kMar14_2021, "3/14/2021"},
    {56, 37438, "7/1/2002"},
    {57, kMar14_2021 + 0.75, "3/14/2021"},
    {58, kMar14_2021, "3/14/2021"},
    {59, 1.5, "1.5"},
    {164, 1.5, "1.5"},
    {-1, 1.5, "1.5"},
    {100000, 1.5, "1.5"},
};
// Rows 59, 164, -1 and 100000 show 1.5 as "1.5", the same as id 0.
INSTANTIATE_TEST_SUITE_P(Table, Builtin, ::testing::ValuesIn(kBuiltins));

TEST(BuiltinText, AccountingAndTextIdsFormatText)
{
    // Ids 41 and 44 put one space on each side of text, while 49 and 4 leave text unchanged.
    EXPECT_EQ(NumberFormat::fromBuiltin(41).formatText("abc"), " abc ");
    EXPECT_EQ(NumberFormat::fromBuiltin(44).formatText("abc"), " abc ");
    EXPECT_EQ(NumberFormat::fromBuiltin(49).formatText("abc"), "abc");
    EXPECT_EQ(NumberFormat::fromBuiltin(4).formatText("abc"), "abc");
}

}  // namespace
}  // namespace orvanel::numfmt::test
