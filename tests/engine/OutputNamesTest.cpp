#include "engine/OutputNames.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvanel::engine {
namespace {

struct NameCase {
    const char* name;
    std::string text;
    std::string stripped;
    std::string extension;
};

class NameFunctions : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameFunctions, CutAtTheLastDot)
{
    EXPECT_EQ(StripExtension(GetParam().text), GetParam().stripped) << GetParam().text;
    EXPECT_EQ(ExtensionOf(GetParam().text), GetParam().extension) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, NameFunctions,
                         ::testing::Values(NameCase{"empty", "", "", ""},
                                           NameCase{"extension", "/out/Sales 2020.json", "/out/Sales 2020", "json"},
                                           NameCase{"two_dots", "/data/report.final.xlsx", "/data/report.final",
                                                    "xlsx"},
                                           NameCase{"dot_in_a_folder", "/archive.old/data", "/archive", "old/data"},
                                           NameCase{"no_dot", "plain", "plain", "plain"},
                                           NameCase{"leading_dot", ".hidden", ".hidden", "hidden"},
                                           NameCase{"trailing_dot", "trailing.", "trailing", ""},
                                           NameCase{"non_ascii", "/é.d/naïve.json", "/é.d/naïve", "json"}),
                         testing::namedBy(&NameCase::name));

TEST(numberedOutputPath, InsertsTheNumberBeforeTheExtension)
{
    EXPECT_EQ(numberedOutputPath("/out/Sales 2020.json", 1), "/out/Sales 2020_1.json");
    EXPECT_EQ(numberedOutputPath("/out/report.final.json", 12), "/out/report.final_12.json");
    EXPECT_EQ(numberedOutputPath("/out/a.json", 200000), "/out/a_200000.json");
}

TEST(NameFunctions, DotBeyondPosition32767Overflows)
{
    const std::string longFolder(32767, 'a');
    EXPECT_THROW(StripExtension(longFolder + ".json"), std::overflow_error);
    EXPECT_THROW(ExtensionOf(longFolder + ".json"), std::overflow_error);
    EXPECT_EQ(StripExtension(std::string(32766, 'a') + ".json"), std::string(32766, 'a'));
    // Positions count characters, not bytes: 20000 two-byte letters put the
    // "." at position 20001.
    std::string wide;
    for (int i = 0; i < 20000; ++i)
        wide += "é";
    EXPECT_EQ(StripExtension(wide + ".json"), wide);
}

}  // namespace
}  // namespace orvanel::engine
