// Malformed or hostile codes: never throw, never crash, bounded time.
#include <limits>
#include <random>
#include <string>

#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

// Codes the renderer cannot use render the value as General.
const Case kUnusable[] = {
    {"", 1.5, "1.5"},      {"\"abc", 1.5, "1.5"},   {"0\"", 1.5, "1.5"},  {"[Red", 1.5, "1.5"},
    {"0.00[", 1.5, "1.5"}, {"[<abc]0", 1.5, "1.5"}, {"[>]0", 1.5, "1.5"},
};
// Each row gives a code, a value and the expected text. Unclosed quotes and brackets, conditions
// with no usable number and the empty code all fall back to General.
NUMFMT_CASES(Unusable, kUnusable);

// Unknown tokens stand as literals.
const Case kUnknownTokens[] = {
    {"0 x", 5, "5 x"}, {"0 q", 5, "5 q"}, {"0 b", 5, "5 b"}, {"[Magic]0", 5, "5"},   {"0 E", 5, "5 E"},
    {"0 \\", 5, "5 "}, {"0_", 5, "5 "},   {"0*", 5, "5"},    {"0;1;2;3;4", -5, "1"},
};
// A trailing backslash or "_" with nothing after it gives a space, and "*" with nothing to repeat
// gives nothing. An unknown bracket tag is dropped. With five sections, -5 takes the second
// section and shows its literal "1" without a sign.
NUMFMT_CASES(UnknownTokens, kUnknownTokens);

TEST(HugeCodes, RenderInBoundedTime)
{
    // 100000 zeros pad 5 to 100000 digits.
    EXPECT_EQ(render(std::string(100000, '0').c_str(), 5).size(), 100000u);
    const std::string decimals = "0." + std::string(100000, '#');
    // A long run of optional decimals shows only the digits that 1.25 needs.
    EXPECT_EQ(render(decimals.c_str(), 1.25), "1.25");
    // Each trailing comma divides by 1000, so 100000 of them bring 5e300 down to 0.
    EXPECT_EQ(render(("0" + std::string(100000, ',')).c_str(), 5e300), "0");
    EXPECT_FALSE(render(("0" + std::string(100000, '%')).c_str(), 5).empty());
    // The exponent pads to the zero run, so the output is "5.0E+" plus 100000 digits: 100005
    // characters.
    EXPECT_EQ(render(("0.0E+" + std::string(100000, '0')).c_str(), 5).size(), 100005u);
    // The integer part is empty for 0.5. The space, the slash and the two halves padded to 100000
    // each make 200002.
    EXPECT_EQ(render(("# " + std::string(100000, '?') + "/" + std::string(100000, '?')).c_str(), 0.5).size(), 200002u);
    EXPECT_FALSE(render(("# ?/" + std::string(100000, '9')).c_str(), 0.5).empty());
    // However long the run of 'y', the year still prints as four digits.
    EXPECT_EQ(render(std::string(100000, 'y').c_str(), 44269), "2021");
    // A bracketed run of h counts elapsed hours, so one day shows 24.
    EXPECT_EQ(render(("[" + std::string(100000, 'h') + "]").c_str(), 1), "24");
    EXPECT_EQ(render((std::string(100000, '[') + "0").c_str(), 5), "5");
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested += "[[\"\\";
    EXPECT_NO_THROW(render(nested.c_str(), 5));
    std::string manySections;
    for (int i = 0; i < 50000; ++i)
        manySections += "0;";
    // With 50000 sections, a positive value takes the first one.
    EXPECT_EQ(render(manySections.c_str(), 5), "5");
    // The output is the 5 plus one character for each '.'.
    EXPECT_EQ(render(("0" + std::string(100000, '.')).c_str(), 5).size(), 100001u);
}

// Random codes from the format alphabet must never throw or misbehave
// (the sanitizer build checks memory).
TEST(RandomCodes, NeverThrow)
{
    static const char* const kPieces[] = {
        "0",       "#",       "?",        ".", ",", "%", "E+",   "e-",  "/",         "4",     "@",
        "\"",      "\"x\"",   "\\",       "_", "*", "[", "]",    "[h]", "[mm]",      "[Red]", "[<0]",
        "[>=1.5]", "[$-407]", "[$€-40C]", "y", "m", "d", "h",    "s",   "AM/PM",     "A/P",   "General",
        ";",       " ",       "-",        "(", ")", "é", "\xFF", "00",  "mm:ss.000", "# ?/?",
    };
    // A fixed seed repeats the same 20000 codes on every run, and any failure prints its code, so
    // a failing code can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    const double values[] = {0, -0.0, 1, -1, 0.5, -1234.5678, 44269.75, 1e300, -1e-300, 3e15, 2958466};
    for (int round = 0; round < 20000; ++round) {
        std::string code;
        for (int n = length(rng); n > 0; --n)
            code += kPieces[piece(rng)];
        const NumberFormat f = NumberFormat::fromCode(code);
        for (double v : values) {
            // round % 2 alternates the second argument between true and false, so both settings
            // are exercised.
            EXPECT_NO_THROW(f.formatNumber(v, round % 2 == 0)) << code;
        }
        EXPECT_NO_THROW(f.formatText("text")) << code;
    }
}

TEST(NonFinite, ShowsNumError)
{
    // NaN and infinity show #NUM! whatever the code.
    EXPECT_EQ(render("0.00", std::numeric_limits<double>::quiet_NaN()), "#NUM!");
    EXPECT_EQ(render("General", std::numeric_limits<double>::infinity()), "#NUM!");
}

}  // namespace
}  // namespace orvanel::numfmt::test
