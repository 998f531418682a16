#include "ReaderTestSupport.h"

#include "platform/readers/text/CsvReader.h"
#include "platform/workbook/WorkbookError.h"

#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::test::CellList;
using orvanel::test::cellsOf;
using orvanel::test::TempFile;

namespace {

struct CsvCase {
    const char* name;
    std::string text;
    CellList cells;
    int lastRow;
    int lastColumn;
};

class CsvFields : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvFields, KeepEveryFieldAsWritten)
{
    const auto book = readers::readDelimitedText(GetParam().text, "s", ',');
    EXPECT_EQ(cellsOf(book, 0), GetParam().cells);
    EXPECT_EQ(book.sheets[0].lastRow(), GetParam().lastRow);
    EXPECT_EQ(book.sheets[0].lastColumn(), GetParam().lastColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFields,
    ::testing::Values(CsvCase{"plain", "a,b\r\nc,d", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 2, "d"}}, 2, 2},
                      CsvCase{"no_guessing",
                              "007,1/2,1E5,0.50,12345678901234567890,=1+1, x \n",
                              {{1, 1, "007"},
                               {1, 2, "1/2"},
                               {1, 3, "1E5"},
                               {1, 4, "0.50"},
                               {1, 5, "12345678901234567890"},
                               {1, 6, "=1+1"},
                               {1, 7, " x "}},
                              1,
                              7},
                      CsvCase{"quoting",
                              "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"\"\n",
                              {{1, 1, "a,b"}, {1, 2, "say \"hi\""}, {1, 3, "two\r\nlines"}},
                              1,
                              3},
                      CsvCase{"quote_inside_plain_field", "ab\"c,d", {{1, 1, "ab\"c"}, {1, 2, "d"}}, 1, 2},
                      CsvCase{"text_after_closing_quote", "\"ab\"cd,e", {{1, 1, "abcd"}, {1, 2, "e"}}, 1, 2},
                      CsvCase{"unterminated_quote", "a,\"bc\nd", {{1, 1, "a"}, {1, 2, "bc\nd"}}, 1, 2},
                      CsvCase{
                          "line_endings", "a\nb\r\nc\rd", {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}, {4, 1, "d"}}, 4, 1},
                      // Empty fields and rows are empty cells; the used range ends at the
                      // last non-empty field.
                      CsvCase{"gaps", "a,,c,,\n\n,,,\n,x\n\n\n", {{1, 1, "a"}, {1, 3, "c"}, {4, 2, "x"}}, 4, 3},
                      CsvCase{"empty", "", {}, 1, 1}),
    orvanel::testing::namedBy(&CsvCase::name));

struct FileCase {
    const char* name;
    const char* fileName;
    std::string bytes;
    CellList cells;
};

class CsvFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CsvFiles, DecodeToUtf8AndNameTheSheetAfterTheFile)
{
    TempFile file(GetParam().fileName, GetParam().bytes);
    const auto book = readers::readWorkbook(file.path());
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, std::filesystem::path(GetParam().fileName).stem().string());
    EXPECT_EQ(cellsOf(book, 0), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFiles,
    ::testing::Values(
        FileCase{"utf8_bom",
                 "prices 2021.csv",
                 "\xEF\xBB\xBFnom,\xC3\xA9t\xC3\xA9\r\n",
                 {{1, 1, "nom"}, {1, 2, "\xC3\xA9t\xC3\xA9"}}},
        FileCase{"utf16le_bom",
                 "wide.csv",
                 std::string("\xFF\xFE"
                             "a\0,\0\xAC\x20\n\0",
                             10),
                 {{1, 1, "a"}, {1, 2, "\xE2\x82\xAC"}}},
        FileCase{"utf16be_bom", "wide.csv", std::string("\xFE\xFF\0a\0,\0b", 8), {{1, 1, "a"}, {1, 2, "b"}}},
        FileCase{"windows_1252", "legacy.csv", "caf\xE9,\x80 5\n", {{1, 1, "caf\xC3\xA9"}, {1, 2, "\xE2\x82\xAC 5"}}},
        FileCase{"tab_separated_txt", "table.txt", "a,b\tc\n", {{1, 1, "a,b"}, {1, 2, "c"}}},
        FileCase{"empty_csv", "nothing.csv", "", {}}),
    orvanel::testing::namedBy(&FileCase::name));

TEST(CsvReader, RefusesBinaryAndEmptyWorkbookFiles)
{
    TempFile binary("photo.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    EXPECT_THROW(
        {
            try {
                readers::readWorkbook(binary.path());
            } catch (const workbook::WorkbookError& e) {
                EXPECT_NE(std::string(e.what()).find("is not a workbook Orvanel can read"), std::string::npos);
                throw;
            }
        },
        workbook::WorkbookError);
    TempFile empty("empty.xlsx", "");
    EXPECT_THROW(readers::readWorkbook(empty.path()), workbook::WorkbookError);
}

TEST(CsvReader, RefusesMoreColumnsThanAWorksheetHolds)
{
    std::string wide(16384, ',');
    wide += "x";
    EXPECT_THROW(readers::readDelimitedText(wide, "s", ','), std::exception);
    std::string fits(16383, ',');
    fits += "x";
    EXPECT_EQ(readers::readDelimitedText(fits, "s", ',').sheets[0].lastColumn(), 16384);
}

}  // namespace
