// Shared shape of the table-driven number-format tests.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/numfmt/NumberFormat.h"

namespace orvanel::numfmt::test {

struct Case {
    const char* code;
    double value;
    const char* expected;
};

inline std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << "code [" << c.code << "] value " << c.value << " -> [" << c.expected << "]";
}

inline std::string render(const char* code, double value, bool date1904 = false)
{
    return NumberFormat::fromCode(code).formatNumber(value, date1904);
}

// A parameterised suite over a table of {code, value, expected}.
class CaseTest : public ::testing::TestWithParam<Case> {
protected:
    void check() const
    {
        const Case& c = GetParam();
        EXPECT_EQ(render(c.code, c.value), c.expected);
    }
};

}  // namespace orvanel::numfmt::test

// Declares a suite named `suite` over the array `table`.
#define NUMFMT_CASES(suite, table)                                                                                     \
    class suite : public ::orvanel::numfmt::test::CaseTest {};                                                         \
    TEST_P(suite, RendersAsTheApplicationShows) { check(); }                                                           \
    INSTANTIATE_TEST_SUITE_P(Table, suite, ::testing::ValuesIn(table))
