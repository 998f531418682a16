// The data range of a worksheet, from its stored cells: the last row and
// column holding displayed text or a formula.
#include "platform/workbook/DataRange.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanel::workbook {
namespace {

constexpr std::uint32_t kHidden = 1;  // the style whose number format is ";;;"

struct Stored {
    std::uint32_t row, column;
    CellKind kind;
    std::string text;  // Text, Error, Formula; a Number's value as text
    std::uint32_t style = 0;
};

struct DataRangeCase {
    std::string name;
    std::vector<Stored> cells;
    std::uint32_t usedRow, usedColumn;  // widened beyond the cells, as by a note
    DataEdges edges;
};

class DataRange : public ::testing::TestWithParam<DataRangeCase> {};

TEST_P(DataRange, LastRowAndColumnHoldingAValue)
{
    const DataRangeCase& c = GetParam();
    WorkbookData book;
    book.styleFormatIds = {0, 164};
    book.formatCodes[164] = ";;;";
    SheetData& sheet = book.sheets.emplace_back();
    for (const Stored& s : c.cells) {
        Cell cell;
        cell.row = s.row;
        cell.column = s.column;
        cell.style = s.style;
        cell.kind = s.kind;
        if (s.kind == CellKind::Number || s.kind == CellKind::Boolean)
            cell.number = std::stod(s.text);
        else
            cell.string = book.strings.add(s.text);
        sheet.addCell(cell);
    }
    if (c.usedRow)
        sheet.extendUsedRange(c.usedRow, c.usedColumn);
    sheet.finish();
    EXPECT_EQ(dataEdges(book, sheet), c.edges);
}

using K = CellKind;

const DataRangeCase kCases[] = {
    {"no cells", {}, 0, 0, {1, 1}},
    {"a note at the last cell", {{1, 1, K::Text, "word"}}, 1048576, 16384, {1, 1}},
    {"one cell far out", {{900, 70, K::Number, "5"}}, 0, 0, {900, 70}},
    {"a number under three semicolons", {{1, 1, K::Text, "a"}, {4, 9, K::Number, "5", kHidden}}, 0, 0, {1, 1}},
    {"an empty text", {{2, 2, K::Text, "a"}, {3, 1, K::Text, ""}, {2, 5, K::Text, ""}}, 0, 0, {2, 2}},
    {"a formula without a stored value", {{1, 1, K::Text, "a"}, {7, 3, K::Formula, "=A1"}}, 0, 0, {7, 3}},
    {"a boolean and an error", {{1, 1, K::Boolean, "0"}, {2, 4, K::Error, "#N/A"}}, 0, 0, {2, 4}},
    {"the widest row above the last",
     {{1, 1, K::Text, "a"},
      {2, 8, K::Number, "1"},
      {3, 9, K::Number, "1", kHidden},
      {10, 1, K::Text, "b"},
      {10, 3, K::Text, "c"},
      {11, 20, K::Text, ""}},
     50,
     30,
     {10, 8}},
    {"a value left of empty cells in the last row",
     {{5, 2, K::Text, "a"}, {5, 6, K::Text, ""}, {5, 7, K::Number, "0", kHidden}},
     0,
     0,
     {5, 2}},
    {"only cells that show nothing", {{2, 2, K::Text, ""}, {3, 3, K::Number, "1", kHidden}}, 0, 0, {1, 1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, DataRange, ::testing::ValuesIn(kCases), testing::namedBy(&DataRangeCase::name));

}  // namespace
}  // namespace orvanel::workbook
