/*
 * Tests the binary workbook reader end to end. Each test builds a package in memory with the xlsb
 * helpers, writes it to a temporary file and reads it back through readers::readWorkbook.
 * Parameterised suites check how each kind of cell is displayed, hidden rows and columns, merged
 * areas, and the used range. A further suite damages one part of an otherwise good package and
 * expects a WorkbookError whose message holds both the file path and a description of the fault.
 * Every case carries a builder function, and the test calls it only when it runs.
 */
#include "ReaderTestSupport.h"

#include "platform/workbook/WorkbookError.h"
#include "support/SheetShapes.h"
#include "support/XlsbImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

using namespace orvanel;
using orvanel::test::CellList;
using orvanel::test::cellsOf;
using orvanel::test::TempFile;
namespace x = orvanel::testing::xlsb;

namespace {

workbook::WorkbookData readPackage(const std::string& bytes)
{
    // The TempFile stays in scope until readWorkbook returns, so the file exists for the whole
    // read.
    const TempFile file("book.xlsb", bytes);
    return readers::readWorkbook(file.path());
}

x::Workbook oneSheet(const std::string& cells)
{
    // The single worksheet is always named Sheet1, which the damage cases rely on when they name
    // "Sheet1" in expected messages.
    x::Workbook book;
    book.sheets.push_back(x::worksheet("Sheet1", cells));
    return book;
}

// The workbook every value case is read in: two shared strings and cell
// formats 1 (0%), 2 (m/d/yyyy) and 3 (a custom format).
x::Workbook valueBook(const std::string& cell)
{
    // The row record comes first because a cell record with no preceding row is rejected ("cell
    // before any row" below). The cell therefore lands in A1.
    x::Workbook book = oneSheet(x::row(0) + cell);
    book.sharedStrings = {"shared zero", "shared one \xC3\xA4"};
    book.formats = {{164, "0.0 \"units\""}};
    // The third argument of x::real, x::rk and x::inlineText indexes this list. For example,
    // real(0, 2.5, 3) picks entry 3, which is 164, whose code "0.0 \"units\"" shows as "2.5
    // units".
    book.cellFormats = {0, 9, 14, 164};
    return book;
}

struct ValueCase {
    const char* name;
    // This is a builder rather than a string, so the record bytes are made inside the running
    // test.
    std::function<std::string()> cell;  // one cell record in column A
    const char* shows;
};

// An RK float keeps only the upper 32 bits of the double. For 1.5 (0x3FF8000000000000) that is
// 0x3FF80000, whose two low bits are zero and so free for the flags ORed in below.
std::uint32_t rkBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::uint32_t(bits >> 32);
}

std::vector<ValueCase> valueCases()
{
    // The RK flags are traced from these cases. Bit 1 marks an integer stored shifted left by 2,
    // so (1234<<2)|2 gives 1234 and -28|2 shifts back to -7. Bit 0 divides by 100, so 1234 with
    // both bits gives 12.34 and rkBits(1.5)|1 gives 0.015. Format 1 turns 0.5 into 50%. Format 2
    // shows serial 44269 as 3/14/2021. The custom format leaves text unchanged.
    return {
        {"RK integer", [] { return x::rk(0, (1234u << 2) | 2); }, "1234"},
        {"RK negative integer", [] { return x::rk(0, std::uint32_t(-7 * 4) | 2); }, "-7"},
        {"RK integer hundredths", [] { return x::rk(0, (1234u << 2) | 3); }, "12.34"},
        {"RK float", [] { return x::rk(0, rkBits(1.5)); }, "1.5"},
        {"RK float hundredths", [] { return x::rk(0, rkBits(1.5) | 1); }, "0.015"},
        {"real", [] { return x::real(0, 3.25); }, "3.25"},
        {"real negative", [] { return x::real(0, -0.125); }, "-0.125"},
        {"inline string", [] { return x::inlineText(0, "inline \xC3\xA4 \xF0\x9F\x98\x80"); },
         "inline \xC3\xA4 \xF0\x9F\x98\x80"},
        {"inline empty string", [] { return x::inlineText(0, ""); }, ""},
        {"shared string first", [] { return x::shared(0, 0); }, "shared zero"},
        {"shared string second", [] { return x::shared(0, 1); }, "shared one \xC3\xA4"},
        {"boolean true", [] { return x::boolean(0, true); }, "TRUE"},
        {"boolean false", [] { return x::boolean(0, false); }, "FALSE"},
        {"error null", [] { return x::error(0, 0x00); }, "#NULL!"},
        {"error div0", [] { return x::error(0, 0x07); }, "#DIV/0!"},
        {"error value", [] { return x::error(0, 0x0F); }, "#VALUE!"},
        {"error ref", [] { return x::error(0, 0x17); }, "#REF!"},
        {"error name", [] { return x::error(0, 0x1D); }, "#NAME?"},
        {"error num", [] { return x::error(0, 0x24); }, "#NUM!"},
        {"error na", [] { return x::error(0, 0x2A); }, "#N/A"},
        {"error getting data", [] { return x::error(0, 0x2B); }, "#GETTING_DATA"},
        {"formula number", [] { return x::formulaNumber(0, 2); }, "2"},
        {"formula text", [] { return x::formulaText(0, "ab"); }, "ab"},
        {"formula empty text", [] { return x::formulaText(0, ""); }, ""},
        {"formula boolean", [] { return x::formulaBool(0, true); }, "TRUE"},
        {"formula error", [] { return x::formulaError(0, 0x07); }, "#DIV/0!"},
        {"percent", [] { return x::real(0, 0.5, 1); }, "50%"},
        {"percent of RK", [] { return x::rk(0, (1u << 2) | 2, 1); }, "100%"},
        {"date", [] { return x::real(0, 44269, 2); }, "3/14/2021"},
        {"custom format", [] { return x::real(0, 2.5, 3); }, "2.5 units"},
        {"custom format on text", [] { return x::inlineText(0, "t", 3); }, "t"},
    };
}

// The fixture is empty; it exists only so TEST_P can take a ValueCase parameter.
class XlsbValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(XlsbValues, ShowsTheCellAsTheSpreadsheetDoes)
{
    const auto book = readPackage(x::package(valueBook(GetParam().cell())));
    ASSERT_EQ(book.sheets.size(), 1u);
    // Record coordinates are zero-based while cellsOf reports one-based row, column and display
    // text. Column 0 of row 0 is therefore {1, 1, ...}.
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, GetParam().shows}}));
}

// namedBy is given the name member, so each instance is labelled by its case name.
INSTANTIATE_TEST_SUITE_P(Cases, XlsbValues, ::testing::ValuesIn(valueCases()),
                         orvanel::testing::namedBy(&ValueCase::name));

TEST(XlsbReader, PlacesCellsByRowAndColumn)
{
    // Row 1048575 and column 16383 are the largest zero-based indexes accepted. One more of either
    // is rejected in the damage cases.
    const auto book = readPackage(x::package(oneSheet(x::row(0) + x::real(0, 1) + x::real(2, 3) + x::row(4) +
                                                      x::inlineText(1, "B5") + x::row(1048575) + x::real(16383, 9))));
    const CellList expected = {{1, 1, "1"}, {1, 3, "3"}, {5, 2, "B5"}, {1048576, 16384, "9"}};
    EXPECT_EQ(cellsOf(book, 0), expected);
    // lastRow and lastColumn are one-based, so they reach 1048576 and 16384 from the corner cell.
    EXPECT_EQ(book.sheets[0].lastRow(), 1048576);
    EXPECT_EQ(book.sheets[0].lastColumn(), 16384);
}

TEST(XlsbReader, TakesFormatsFromTheStyles)
{
    const auto book = readPackage(x::package(valueBook(x::real(0, 1))));
    // styleFormatIds mirrors cellFormats in order. Of these ids, only 164 is checked in
    // formatCodes, since it is the one custom code written.
    EXPECT_EQ(book.styleFormatIds, (std::vector<std::uint32_t>{0, 9, 14, 164}));
    ASSERT_EQ(book.formatCodes.count(164), 1u);
    EXPECT_EQ(book.formatCodes.at(164), "0.0 \"units\"");
    EXPECT_FALSE(book.date1904);
}

TEST(XlsbReader, Reads1904DateSystem)
{
    // Both cells use format 2 (date). Under the 1904 system serial 0 is 1/1/1904, and 1.5 shows as
    // 1/2/1904 because the date format drops the half day.
    x::Workbook source = valueBook(x::real(0, 0, 2) + x::real(1, 1.5, 2));
    source.date1904 = true;
    const auto book = readPackage(x::package(source));
    EXPECT_TRUE(book.date1904);
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "1/1/1904"}, {1, 2, "1/2/1904"}}));
}

TEST(XlsbReader, KeepsHiddenWorksheetsAndSkipsChartSheets)
{
    x::Workbook source;
    // The third worksheet argument sets visibility: 1 is hidden and 2 is very hidden. The chart
    // sheet is dropped, so "Deep" becomes book sheet 2.
    source.sheets = {
        x::worksheet("Visible", x::row(0) + x::inlineText(0, "visible")),
        x::worksheet("Hidden", x::row(0) + x::inlineText(0, "hidden"), 1),
        x::chartsheet("Chart"),
        x::worksheet("Deep", x::row(0) + x::inlineText(0, "deep"), 2),
    };
    const auto book = readPackage(x::package(source));
    std::vector<std::string> names, texts;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        names.push_back(book.sheets[i].name);
        // at(0) throws if a kept sheet lost its only cell, failing the test rather than reading
        // past the end.
        texts.push_back(std::get<2>(cellsOf(book, i).at(0)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Visible", "Hidden", "Deep"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"visible", "hidden", "deep"}));
    using workbook::Visibility;
    std::vector<Visibility> visibilities;
    for (const auto& sheet : book.sheets)
        visibilities.push_back(sheet.visibility);
    EXPECT_EQ(visibilities, (std::vector<Visibility>{Visibility::Visible, Visibility::Hidden, Visibility::VeryHidden}));
}

// ---- hidden rows and columns, merged areas ----

struct ShapeCase {
    const char* name;
    // Builds the whole sheet so a case can fill the before and after record slots as well as the
    // cells.
    std::function<x::Sheet()> sheet;
    std::string hiddenRows;
    std::string hiddenColumns;
    std::string mergedAreas;
};

std::vector<ShapeCase> shapeCases()
{
    return {
        {"hidden rows",
         [] {
             // Flag 0x10 hides a row, and 0x20 alone does not. Rows 0, 3 and 4 are hidden; the
             // adjacent rows 4 and 5 (one-based) merge into "4-5", and 0x40 with style 1 leaves
             // row 7 visible.
             return x::worksheet("Sheet1", x::row(0, 0x10) + x::real(0, 1) + x::row(2, 0x20) + x::row(3, 0x10 | 0x20) +
                                               x::row(4, 0x10) + x::row(6, 0x40, 1));
         },
         "1-1 4-5", "", ""},
        {"hidden columns, cut at the last column",
         [] {
             x::Sheet s = x::worksheet("Sheet1", x::row(0) + x::real(0, 1));
             // The arguments are read as first column, last column, style and flags, where only
             // flag bit 0 hides. Columns 1-2 become "2-3" and column 6 becomes "7-7", while flags
             // 0x0002 leave column 5 visible. Columns 9 to 99999 are cut to 10-16384, and the
             // reversed 3..1 range yields nothing.
             s.before = x::columns(1, 2, 0, 0x0001) + x::columns(4, 4, 1, 0x0002) + x::columns(6, 6, 1, 0x0003) +
                        x::columns(9, 99999, 0, 0x0001) + x::columns(3, 1, 0, 0x0001);
             return s;
         },
         "", "2-3 7-7 10-16384", ""},
        {"merged areas, single cells and areas outside left out",
         [] {
             x::Sheet s = x::worksheet("Sheet1", x::row(0) + x::real(0, 1));
             // Each area is first row, last row, first column, last column, zero-based. {0,1,0,2}
             // becomes "1:1-2:3". The single cell, the reversed rows and the areas past column
             // 16384 or row 1048576 are left out. {9,1048575,4,4} stays as "10:5-1048576:5".
             s.after = x::mergedCells(
                 {{0, 1, 0, 2}, {3, 3, 3, 3}, {5, 4, 0, 0}, {0, 0, 0, 16384}, {0, 1048576, 0, 0}, {9, 1048575, 4, 4}});
             return s;
         },
         "", "", "1:1-2:3 10:5-1048576:5"},
    };
}

class XlsbSheetShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(XlsbSheetShapes, AreRead)
{
    x::Workbook source;
    source.sheets = {GetParam().sheet()};
    // Two cell formats are given so that style index 1, used by rows, columns and blanks in these
    // cases, refers to an existing entry.
    source.cellFormats = {0, 0};
    const auto book = readPackage(x::package(source));
    const auto& sheet = book.sheets.at(0);
    EXPECT_EQ(orvanel::testing::describeRanges(sheet.hiddenRows), GetParam().hiddenRows);
    EXPECT_EQ(orvanel::testing::describeRanges(sheet.hiddenColumns), GetParam().hiddenColumns);
    EXPECT_EQ(orvanel::testing::describeMergedAreas(sheet.mergedAreas), GetParam().mergedAreas);
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsbSheetShapes, ::testing::ValuesIn(shapeCases()),
                         orvanel::testing::namedBy(&ShapeCase::name));

TEST(XlsbReader, ReadsAWorkbookWithoutSharedStringsOrCells)
{
    // An empty record string gives a sheet with no cells, and no shared strings part content is
    // set.
    const auto book = readPackage(x::package(oneSheet("")));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_TRUE(book.sheets[0].cells().empty());
    EXPECT_FALSE(book.sheets[0].hasUsedRange());
}

TEST(XlsbReader, ReadsRecordsLongerThanOneChunk)
{
    // Strings of 40,000 characters make records of 80 KB, across the
    // reader's chunks; many cells make the part span several chunks.
    const std::string longText(40000, 'w');
    std::string cells = x::row(0) + x::inlineText(0, longText) + x::inlineText(1, longText);
    for (std::uint32_t r = 1; r <= 3000; ++r)
        cells += x::row(r) + x::real(0, r);
    const auto book = readPackage(x::package(oneSheet(cells)));
    const auto& sheet = book.sheets[0];
    ASSERT_EQ(sheet.cells().size(), 3002u);
    // find(1, 2) is B1, the second long string, which must come back whole after crossing chunk
    // boundaries.
    EXPECT_EQ(book.displayText(*sheet.find(1, 2)), longText);
    EXPECT_EQ(book.displayText(*sheet.find(3001, 1)), "3000");
}

// ---- used range ----

struct RangeCase {
    const char* name;
    std::function<x::Sheet()> sheet;
    int lastRow;
    int lastColumn;
    std::size_t cells;
};

// A1 is always present, so each case starts from a used range of 1 by 1 and only shows what widens
// it.
x::Sheet sheetOf(const std::string& cells, const std::string& before = "")
{
    x::Sheet sheet = x::worksheet("Sheet1", x::row(0) + x::real(0, 1) + cells);
    sheet.before = before;
    return sheet;
}

std::vector<RangeCase> rangeCases()
{
    // Each case gives a sheet and the used range it should produce. A styled blank, a
    // custom-height, hidden or formatted row, styled columns and notes widen the range. Unstyled
    // blanks, plain rows and a style on every column do not. The cell count stays 1 throughout, so
    // blanks and notes never become cells. Notes are zero-based {row, column}, and their maxima
    // are taken separately: {20,4} gives row 21 and {7,9} gives column 10.
    return {
        {"only A1", [] { return sheetOf(""); }, 1, 1, 1},
        {"styled blank widens", [] { return sheetOf(x::row(4) + x::blank(6, 1)); }, 5, 7, 1},
        {"unstyled blank does not", [] { return sheetOf(x::row(4) + x::blank(6, 0)); }, 1, 1, 1},
        {"custom height row", [] { return sheetOf(x::row(9, 0x20)); }, 10, 1, 1},
        {"hidden row", [] { return sheetOf(x::row(7, 0x10)); }, 8, 1, 1},
        {"formatted row", [] { return sheetOf(x::row(6, 0x40, 1)); }, 7, 1, 1},
        {"plain row", [] { return sheetOf(x::row(9)); }, 1, 1, 1},
        {"styled columns", [] { return sheetOf("", x::columns(0, 3, 1)); }, 1, 4, 1},
        {"every column styled", [] { return sheetOf("", x::columns(0, 16383, 1)); }, 1, 1, 1},
        {"note",
         [] {
             x::Sheet s = sheetOf("");
             s.notes = {{5, 2}};
             return s;
         },
         6, 3, 1},
        {"note reaching N34",
         [] {
             x::Sheet s = sheetOf("");
             s.notes = {{33, 13}};
             return s;
         },
         34, 14, 1},
        {"notes of two authors",
         [] {
             x::Sheet s = sheetOf("");
             s.notes = {{2, 1}, {20, 4}, {7, 9}};
             return s;
         },
         21, 10, 1},
    };
}

class XlsbUsedRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(XlsbUsedRange, FollowsTheRulesOfXlsx)
{
    x::Workbook source;
    source.sheets = {GetParam().sheet()};
    source.cellFormats = {0, 0};
    const auto book = readPackage(x::package(source));
    const auto& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.lastRow(), GetParam().lastRow);
    EXPECT_EQ(sheet.lastColumn(), GetParam().lastColumn);
    EXPECT_EQ(sheet.cells().size(), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsbUsedRange, ::testing::ValuesIn(rangeCases()),
                         orvanel::testing::namedBy(&RangeCase::name));

// ---- damaged packages ----

using Parts = std::map<std::string, std::string>;
const std::string kSheetPart = "xl/worksheets/sheet1.bin";

std::string sheetRecords(const std::string& cells)
{
    // Wraps cells in the same opening and closing records every rebuilt sheet part uses, so only
    // the inner records are faulty.
    return x::record(129) + x::record(145) + cells + x::record(146) + x::record(130);
}

struct BadCase {
    const char* name;
    std::function<void(Parts&)> damage;
    const char* says;
};

std::vector<BadCase> badCases()
{
    // Headers use variable-length integers whose top bit continues into the next byte. A lone 0x91
    // leaves the type unfinished. Four 0xFF bytes followed by 0x01 give a five-byte length. 0x85
    // 0x85 0x01 gives a three-byte type. 0x0FFFFFFF is the largest length four such bytes can
    // hold. The expected texts are substrings, so some cases check only a fragment of the message.
    return {
        {"truncated inside a record",
         [](Parts& p) { p[kSheetPart] = x::record(129) + x::record(145) + x::row(0) + x::real(0, 1.5).substr(0, 7); },
         "xl/worksheets/sheet1.bin has a record (type 5) of 16 bytes running past the end"},
        {"truncated inside a header",
         [](Parts& p) { p[kSheetPart] = x::record(129) + x::record(145) + std::string("\x91", 1); },
         "xl/worksheets/sheet1.bin ends inside a record header"},
        {"size past the end",
         [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::header(5, 1000) + std::string(16, '\0')); },
         "running past the end of the part"},
        {"huge size", [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::header(5, 0x0FFFFFFF)); },
         "of 268435455 bytes running past the end"},
        {"size of five bytes",
         [](Parts& p) { p[kSheetPart] = sheetRecords(std::string("\x05\xFF\xFF\xFF\xFF\x01", 6)); },
         "record length longer than four bytes"},
        {"type of three bytes", [](Parts& p) { p[kSheetPart] = sheetRecords(std::string("\x85\x85\x01\x00", 4)); },
         "record type longer than two bytes"},
        {"cell record too short",
         [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::record(5, x::u32(0) + x::u32(0) + "abc")); },
         "has a record (type 5) too short for what it holds"},
        {"row record too short", [](Parts& p) { p[kSheetPart] = sheetRecords(x::record(0, x::u32(0))); }, "too short"},
        {"bad inline string length",
         [](Parts& p) {
             p[kSheetPart] = sheetRecords(x::row(0) + x::record(6, x::u32(0) + x::u32(0) + x::u32(1000) + "a\0b\0"));
         },
         "string longer than the record"},
        {"string length of none",
         [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::record(6, x::u32(0) + x::u32(0) + x::u32(~0u))); },
         "string of impossible length"},
        {"bad shared string length",
         [](Parts& p) { p["xl/sharedStrings.bin"] = x::record(19, x::u8(0) + x::u32(0x7FFFFFFF) + "a\0"); },
         "xl/sharedStrings.bin has a record (type 19) with a string longer than the record"},
        {"bad format code length",
         [](Parts& p) { p["xl/styles.bin"] = x::record(44, x::u16(164) + x::u32(50) + "a\0"); },
         "xl/styles.bin has a record (type 44) with a string longer than the record"},
        {"bad sheet name length",
         [](Parts& p) {
             p["xl/workbook.bin"] =
                 x::record(131) + x::record(156, x::u32(0) + x::u32(1) + x::wideString("rId1") + x::u32(9) + "S\0");
         },
         "xl/workbook.bin has a record (type 156) with a string longer than the record"},
        {"shared string index past the end",
         [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::shared(2, 5)); },
         "the worksheet \"Sheet1\" has the cell C1 referring to the shared string 5, which does not exist"},
        {"sheet without a relationship",
         [](Parts& p) {
             p["xl/workbook.bin"] =
                 x::record(131) + x::record(156, x::u32(0) + x::u32(1) + x::wideString("rId9") + x::wideString("Lost"));
         },
         "the sheet \"Lost\" has no part in the package"},
        {"sheet with no relationship id",
         [](Parts& p) {
             p["xl/workbook.bin"] =
                 x::record(131) + x::record(156, x::u32(0) + x::u32(1) + x::u32(~0u) + x::wideString("None"));
         },
         "the sheet \"None\" has no part in the package"},
        {"sheet part missing", [](Parts& p) { p.erase(kSheetPart); }, "xl/worksheets/sheet1.bin"},
        {"row past the last", [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(1048576)); },
         "has a row numbered 1048577, beyond the last row"},
        {"column past the last", [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(0) + x::real(16384, 1)); },
         "has a cell in column 16385 of row 1, beyond the last column"},
        {"cell before any row", [](Parts& p) { p[kSheetPart] = sheetRecords(x::real(0, 1)); },
         "has a cell before its first row"},
        {"unknown error code", [](Parts& p) { p[kSheetPart] = sheetRecords(x::row(1) + x::error(1, 0x99)); },
         "has the cell B2 with the unknown error code 153"},
        {"workbook part of XML", [](Parts& p) { p["xl/workbook.bin"] = "<workbook/>"; },
         "xl/workbook.bin does not begin as a binary workbook does"},
        {"empty workbook part", [](Parts& p) { p["xl/workbook.bin"] = ""; },
         "xl/workbook.bin does not begin as a binary workbook does"},
        {"workbook part cut short",
         [](Parts& p) { p["xl/workbook.bin"] = x::record(131) + x::header(156, 40) + x::u32(0); },
         "xl/workbook.bin has a record (type 156) of 40 bytes running past the end"},
    };
}

class XlsbBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(XlsbBadInput, FailsWithAMessageNamingTheFile)
{
    x::Workbook source = oneSheet(x::row(0) + x::real(0, 1));
    source.sharedStrings = {"shared"};
    // x::parts maps part names to bytes. The damage edits, replaces or erases one entry before the
    // map is packaged again.
    Parts parts = x::parts(source);
    GetParam().damage(parts);
    const TempFile file("damaged.xlsb", x::package(parts));
    try {
        readers::readWorkbook(file.path());
        // Reached only if no exception is thrown. Any exception other than WorkbookError escapes
        // and fails the test.
        FAIL() << "read without complaint";
    } catch (const workbook::WorkbookError& e) {
        const std::string message = e.what();
        // The message must name the damaged file as well as the fault, so both checks print the
        // full message on failure.
        EXPECT_NE(message.find(file.path()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsbBadInput, ::testing::ValuesIn(badCases()),
                         orvanel::testing::namedBy(&BadCase::name));

// Writes the seed files of the xlsb fuzz target into the folder named by
// ORVANEL_XLSB_SEEDS. Run on purpose only:
//   ORVANEL_XLSB_SEEDS=fuzz/corpus/fuzz_xlsb reader_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
TEST(XlsbReader, DISABLED_WriteFuzzSeeds)
{
    const char* folder = std::getenv("ORVANEL_XLSB_SEEDS");
    // ASSERT stops the test when the variable is unset, before any file is written.
    ASSERT_NE(folder, nullptr);
    // Puts one record of each value kind in consecutive columns of row 1. It then adds a
    // custom-height row and a styled blank, so the seed reaches the used-range code too.
    x::Workbook values =
        valueBook(x::rk(0, (1234u << 2) | 2) + x::real(1, 0.5, 1) + x::real(2, 44269, 2) + x::real(3, 2.5, 3) +
                  x::shared(4, 1) + x::inlineText(5, "inline") + x::boolean(6, true) + x::error(7, 0x07) +
                  x::formulaNumber(8, 2) + x::formulaText(9, "ab") + x::formulaBool(10, false) +
                  x::formulaError(11, 0x2A) + x::row(3, 0x20) + x::blank(2, 1));
    x::Workbook structure;
    structure.date1904 = true;
    structure.cellFormats = {0, 14};
    structure.sheets = {
        x::worksheet("Visible", x::row(0) + x::real(0, 1.5, 1)),
        x::worksheet("Hidden", x::row(2, 0x10) + x::inlineText(1, "hidden"), 1),
        x::chartsheet("Chart"),
    };
    // Styled columns, hidden columns, a merged area and a note on the visible sheet give the
    // second seed the structural records.
    structure.sheets[0].before = x::columns(0, 2, 1) + x::columns(4, 5, 0, 0x0001);
    structure.sheets[0].after = x::mergedCells({{0, 1, 0, 1}});
    structure.sheets[0].notes = {{4, 4}};
    orvanel::testing::writeFile(std::string(folder) + "/values.xlsb", x::package(values));
    orvanel::testing::writeFile(std::string(folder) + "/structure.xlsb", x::package(structure));
}

}  // namespace
