// The stored text of a number cell, read as the application reads it: any
// form it accepts is that number, read alike by the sheet scanner and the
// XML parser; a text it cannot read drops that cell's value alone.
#include "ReaderTestSupport.h"

#include "support/SheetPaths.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace orvanel;

namespace {

struct NumberCase {
    std::string name;
    std::string stored;  // the text of <v>
    std::string reads;   // the cell as describe gives it
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

// "number 1.5", "error #NUM!", or "no value".
std::string describe(const workbook::WorkbookData& book, const workbook::SheetData& sheet)
{
    const workbook::Cell* cell = sheet.find(1, 1);
    if (!cell)
        return "no value";
    if (cell->kind == workbook::CellKind::Number) {
        char text[40];
        std::snprintf(text, sizeof text, "number %.17g", cell->number);
        return text;
    }
    return "error " + book.displayText(*cell);
}

class XlsxNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(XlsxNumbers, ReadAsTheApplicationReadsThem)
{
    const std::string xml = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                            "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>" +
                            GetParam().stored + "</v></c><c r=\"B1\"><v>2</v></c></row></sheetData></worksheet>";
    for (const bool scanner : {true, false}) {
        SCOPED_TRACE(scanner ? "through the scanner" : "through the parser alone");
        const auto reading = orvanel::testing::readSheetXml(xml, scanner);
        ASSERT_EQ(reading.complaint, "");
        const auto& sheet = reading.book.sheets.at(0);
        EXPECT_EQ(describe(reading.book, sheet), GetParam().reads);
        // The rest of the sheet is read whatever A1 holds; a styled cell
        // keeps its place in the used range.
        ASSERT_NE(sheet.find(1, 2), nullptr);
        EXPECT_EQ(sheet.lastColumn(), 2);
    }
}

const NumberCase kNumberCases[] = {
    {"a plain integer of fifteen digits", "231999999999940", "number 231999999999940"},
    {"many digits", "231999999999939.99999999999999999999", "number 231999999999940"},
    {"more digits than a double holds", "12345678901234567890123", "number 1.2345678901234568e+22"},
    {"a trailing point", "5.", "number 5"},
    {"a leading point", ".5", "number 0.5"},
    {"a leading plus", "+7", "number 7"},
    {"a negative number", "-0.25", "number -0.25"},
    {"spaces around", "  1.5\t\n", "number 1.5"},
    {"an exponent", "1E5", "number 100000"},
    {"an exponent with a sign", "1.5e+10", "number 15000000000"},
    {"a negative exponent", "-2.5E-3", "number -0.0025000000000000001"},
    {"an exponent past the smallest double", "1e-400", "number 0"},
    {"an exponent past the largest double", "1e400", "error #NUM!"},
    {"infinity spelled out", "INF", "error #NUM!"},
    {"a word", "twelve", "no value"},
    {"a decimal comma", "1,5", "no value"},
    {"a hexadecimal number", "0x10", "no value"},
    {"two signs", "+-5", "no value"},
    {"a sign alone", "-", "no value"},
    {"a point alone", ".", "no value"},
    {"an exponent without digits", "1e", "no value"},
    {"a space inside", "1 000", "no value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, XlsxNumbers, ::testing::ValuesIn(kNumberCases),
                         orvanel::testing::namedBy(&NumberCase::name));

// The fixture once refused as a whole: its one value, "twelve", is dropped.
TEST(XlsxNumbers, AnUnreadableValueLeavesTheWorkbookReadable)
{
    const auto book = readers::readWorkbook(test::fixture("bad-number.xlsx"));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_TRUE(book.sheets[0].cells().empty());
}

}  // namespace
