#include "platform/workbook/DataRange.h"

namespace orvanel::workbook {

namespace {

bool holdsValue(const WorkbookData& book, const Cell& cell)
{
    return cell.kind == CellKind::Formula || !book.displayText(cell).empty();
}

}  // namespace

DataEdges dataEdges(const WorkbookData& book, const SheetData& sheet)
{
    const std::vector<Cell>& cells = sheet.cells();
    const std::uint32_t widest = std::uint32_t(sheet.lastColumn());
    DataEdges edges;
    std::uint32_t lastRow = 0, lastColumn = 0;
    // Cells are sorted by row, then column. From the end: the first cell
    // with a value gives the last row; after it only a cell to the right of
    // the last column so far can move that column.
    for (auto cell = cells.rbegin(); cell != cells.rend() && lastColumn < widest; ++cell) {
        if (cell->column <= lastColumn || !holdsValue(book, *cell))
            continue;
        if (!lastRow)
            lastRow = cell->row;
        lastColumn = cell->column;
    }
    if (lastRow) {
        edges.lastRow = std::int32_t(lastRow);
        edges.lastColumn = std::int32_t(lastColumn);
    }
    return edges;
}

}  // namespace orvanel::workbook
