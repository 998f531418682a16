// JSON strings, record keys, and files that appear whole or not at all.
#include "engine/JsonText.h"
#include "engine/OutputSink.h"
#include "engine/TextWriter.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvanel::testing {
namespace {

struct EscapeCase {
    const char* label;
    std::string text;
    std::string json;
};

class JsonStrings : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStrings, EscapeWhatJsonNeedsAndKeepTheRest)
{
    std::string out;
    engine::appendJsonString(out, GetParam().text);
    EXPECT_EQ(out, GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonStrings,
    ::testing::Values(EscapeCase{"plain", "Oslo", "\"Oslo\""}, EscapeCase{"empty", "", "\"\""},
                      EscapeCase{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      EscapeCase{"line_breaks_and_tab", "a\nb\rc\td", "\"a\\nb\\rc\\td\""},
                      EscapeCase{"other_controls", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
                      EscapeCase{"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
                      EscapeCase{"utf8_kept", "\xc3\xa9 \xe6\x9d\xb1 \xf0\x9f\x98\x80",
                                 "\"\xc3\xa9 \xe6\x9d\xb1 \xf0\x9f\x98\x80\""},
                      EscapeCase{"slash_kept", "1/2", "\"1/2\""},
                      EscapeCase{"invalid_byte", "a\xff", "\"a\xef\xbf\xbd\""},
                      EscapeCase{"surrogate_bytes", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
                      EscapeCase{"truncated_sequence", "\xe6\x9d", "\"\xef\xbf\xbd\xef\xbf\xbd\""}),
    namedBy(&EscapeCase::label));

TEST(RecordKeys, AreUniqueAndNeverEmpty)
{
    using Keys = std::vector<std::string>;
    EXPECT_EQ(engine::uniqueKeys({"Name", "", "Name", "Name_2", "Name", ""}),
              (Keys{"Name", "B", "Name_2", "Name_2_2", "Name_3", "F"}));
    EXPECT_EQ(engine::uniqueKeys({"B", ""}), (Keys{"B", "B_2"}));
    // A made name that a header already holds, or takes later, is passed over.
    EXPECT_EQ(engine::uniqueKeys({"N", "N", "N_3", "N"}), (Keys{"N", "N_2", "N_3", "N_4"}));
    EXPECT_EQ(engine::uniqueKeys({"N_3", "N", "N", "N", "N"}), (Keys{"N_3", "N", "N_2", "N_4", "N_5"}));
    EXPECT_EQ(engine::uniqueKeys({"N", "N_2", "N", "N_2"}), (Keys{"N", "N_2", "N_3", "N_2_2"}));
    // Reserved names are taken before the first header.
    const Keys source{"_file", "_sheet", "_row"};
    EXPECT_EQ(engine::uniqueKeys({"_file", "Name", "_row", "_file_2", "_file"}, {}, source),
              (Keys{"_file_2", "Name", "_row_2", "_file_2_2", "_file_3"}));
    EXPECT_EQ(engine::uniqueKeys({"", "_sheet"}, {}, source), (Keys{"A", "_sheet_2"}));
    EXPECT_EQ(engine::columnLetters(1), "A");
    EXPECT_EQ(engine::columnLetters(28), "AB");
    EXPECT_EQ(engine::columnLetters(16384), "XFD");
}

TEST(RecordKeys, AWholeRowOfOneNameIsNumberedInOrder)
{
    const std::vector<std::string> headers(16384, "Amount");
    const std::vector<std::string> keys = engine::uniqueKeys(headers);
    ASSERT_EQ(keys.size(), headers.size());
    EXPECT_EQ(keys.front(), "Amount");
    for (std::size_t i = 1; i < keys.size(); ++i)
        ASSERT_EQ(keys[i], "Amount_" + std::to_string(i + 1));
}

TEST(ReplacingFile, AppearsOnlyWhenFinished)
{
    TempFolder dir;
    writeFile(dir / "out.json", "older");
    {
        auto file = engine::openReplacingFile(dir / "out.json");
        file->write("{\"a\": 1}\n");
        EXPECT_EQ(readFile(dir / "out.json"), "older") << "not yet";
        file->finish();
    }
    EXPECT_EQ(readFile(dir / "out.json"), "{\"a\": 1}\n");
    {
        auto file = engine::openReplacingFile(dir / "gone.json");
        file->write(std::string(1 << 20, 'x'));  // flushed to the temporary file already
    }                                            // abandoned
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.json"});
}

TEST(ReplacingFile, LeavesNothingWhenItCannotTakeItsName)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "taken.json/inside");
    auto file = engine::openReplacingFile(dir / "taken.json");
    file->write("[]\n");
    EXPECT_THROW(file->finish(), engine::WriteError);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"taken.json"});
    EXPECT_THROW(engine::openReplacingFile(dir / "no/such/folder/x.json"), engine::WriteError);
}

}  // namespace
}  // namespace orvanel::testing
