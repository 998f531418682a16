// Text values: shown as is unless the code has a text section (the fourth,
// or a last section holding '@') or is a lone General section; '@' and
// General there stand for the text. Numbers under '@' show as General.
#include "Cases.h"

namespace orvanel::numfmt::test {
namespace {

struct TextCase {
    const char* code;
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << "code [" << c.code << "] text [" << c.text << "] -> [" << c.expected << "]";
}

class TextSection : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextSection, FormatsText)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(NumberFormat::fromCode(c.code).formatText(c.text), c.expected);
}

const TextCase kText[] = {
    {"0.00", "abc", "abc"},
    {"General", "abc", "abc"},
    {"m/d/yyyy", "abc", "abc"},
    {"0;(0)", "abc", "abc"},
    {"0;(0);0", "abc", "abc"},
    {"@", "abc", "abc"},
    {"\"x\"@", "abc", "xabc"},
    {"@@", "ab", "abab"},
    {"0.00;@\"!\"", "hi", "hi!"},
    {"0;0;0;\"[\"@\"]\"", "t", "[t]"},
    {"0;0;0;\"fixed\"", "t", "fixed"},
    {"0;0;0;_(@_)", "t", " t "},
    {"0;0;0;*-@", "t", "t"},
    {"@ \\d", "t", "t d"},
    {"0;-0;0;@", "", ""},
    {"[Yellow]General", "foo", "foo"},
    {"[Yellow]General'", "foo", "foo'"},
    {"General\" kg\"", "foo", "foo kg"},
    {"0;0;0;General", "foo", "foo"},
    {"0;0;0;\"<\"General\">\"", "foo", "<foo>"},
    {"0;0;0;[Red]General", "foo", "foo"},
    {"\"\xC3\xA9\"@", "\xC3\xA9t\xC3\xA9", "\xC3\xA9\xC3\xA9t\xC3\xA9"},
    // Empty text (a formula's "", a stored empty string) is text like any
    // other: the text section's padding and literals still show.
    {"_(@_)", "", "  "},
    {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", "", "  "},
    {"0;0;0;\"Name: \"@", "", "Name: "},
    {"0.00", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, TextSection, ::testing::ValuesIn(kText));

const Case kNumbersBesideText[] = {
    {"@", 1.5, "1.5"},       {"@", 1.0 / 3, "0.333333333"}, {"@", -2, "-2"},
    {"0.00;@", -2, "-2.00"}, {"0.00;-0.00;0;@", 0, "0"},    {"0;0;0;@", -2, "2"},
};
NUMFMT_CASES(NumbersBesideText, kNumbersBesideText);

}  // namespace
}  // namespace orvanel::numfmt::test
