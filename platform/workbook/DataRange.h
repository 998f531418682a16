// The data range of a worksheet: its used range cut after the last row and
// the last column that hold a value, that is a cell with displayed text or
// a formula. Styled cells, notes and cells that show nothing (a number
// under ";;;", an empty text) widen the used range but not the data range.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <cstdint>

namespace orvanel::workbook {

// Last row and column from 1; row 1 and column 1 when no cell holds a
// value, as for an empty used range.
struct DataEdges {
    std::int32_t lastRow = 1, lastColumn = 1;
    bool operator==(const DataEdges&) const = default;
};

// From the stored cells of a finished sheet, last cell first: a cell's text
// is made only while it could still move an edge, so the cost is bounded
// by the stored cells, never by the empty cells of the used range.
DataEdges dataEdges(const WorkbookData& book, const SheetData& sheet);

}  // namespace orvanel::workbook
