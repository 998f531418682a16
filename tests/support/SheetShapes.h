// What a worksheet holds beside its cells, as short texts that compare and
// print well in tests: hidden rows and columns, merged areas and the
// formulas kept without a stored result.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <string>
#include <vector>

namespace orvanel::testing {

// Ranges of rows or columns as "1-3 7-7".
inline std::string describeRanges(const workbook::IndexRanges& ranges)
{
    std::string out;
    for (const auto& [first, last] : ranges.ranges()) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(first);
        out += '-';
        out += std::to_string(last);
    }
    return out;
}

// Merged areas as "1:1-2:3" (first row and column, last row and column), in
// the order read.
inline std::string describeMergedAreas(const std::vector<workbook::MergedArea>& areas)
{
    std::string out;
    for (const workbook::MergedArea& m : areas) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(m.firstRow);
        out += ':';
        out += std::to_string(m.firstColumn);
        out += '-';
        out += std::to_string(m.lastRow);
        out += ':';
        out += std::to_string(m.lastColumn);
    }
    return out;
}

// The formula cells of a worksheet as "1:2 =A1+1", one a line.
inline std::string describeFormulas(const workbook::WorkbookData& book, const workbook::SheetData& sheet)
{
    std::string out;
    for (const workbook::Cell& cell : sheet.cells()) {
        if (cell.kind != workbook::CellKind::Formula)
            continue;
        out += std::to_string(cell.row);
        out += ':';
        out += std::to_string(cell.column);
        out += ' ';
        out += book.strings.get(cell.string);
        out += '\n';
    }
    return out;
}

}  // namespace orvanel::testing
