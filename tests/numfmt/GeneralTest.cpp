// General: at most 11 characters (the sign not counted), 10 significant
// digits when it must round, scientific with a two-digit exponent otherwise.
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

// 123456789012 has 12 digits, so it turns scientific with six significant digits, 1.23457E+11,
// while 12345678901 fits in 11 characters. 99999999999.6 rounds to 100000000000, which no longer
// fits, hence 1E+11. 0.0001234 fits, but 0.000012345678 would need more than 11 characters.
const Case kGeneral[] = {
    {"General", 0, "0"},
    {"General", 1.0 / 3, "0.333333333"},
    {"General", 2.0 / 3, "0.666666667"},
    {"General", -1.0 / 3, "-0.333333333"},
    {"General", 123456789012.0, "1.23457E+11"},
    {"General", 12345678901.0, "12345678901"},
    {"General", -12345678901.0, "-12345678901"},
    {"General", 0.1 + 0.2, "0.3"},
    {"General", 1e15, "1E+15"},
    {"General", 1.23456789012e-7, "1.23457E-07"},
    {"General", 100000000000.0, "1E+11"},
    {"General", 99999999999.6, "1E+11"},
    {"General", 1234567890.12, "1234567890"},
    {"General", 123456.789012, "123456.789"},
    {"General", 0.0001234, "0.0001234"},
    {"General", 0.000012345678, "1.23457E-05"},
    {"General", 1e-10, "1E-10"},
    {"General", 1.5e100, "1.5E+100"},
    {"General", 12345678901234567.0, "1.23457E+16"},
    {"General", -1.5, "-1.5"},
    {"General", 42, "42"},
    {"general", 2.5, "2.5"},
    {"\"Total: \"General", 5, "Total: 5"},
    {"General\" kg\"", -2.5, "-2.5 kg"},
    {"General;(General)", -2, "(2)"},
};
NUMFMT_CASES(General, kGeneral);

TEST(GeneralDefault, DefaultAndBuiltinZeroAreGeneral)
{
    // A default-constructed format behaves as General.
    EXPECT_EQ(NumberFormat().formatNumber(1.0 / 3, false), "0.333333333");
    EXPECT_EQ(NumberFormat::fromBuiltin(0).formatNumber(123456789012.0, false), "1.23457E+11");
    // Negative zero shows no minus sign.
    EXPECT_EQ(NumberFormat().formatNumber(-0.0, false), "0");
}

}  // namespace
}  // namespace orvanel::numfmt::test
