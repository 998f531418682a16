// Pieces the two markup readers share (XML Spreadsheet 2003 and HTML
// tables): number format names, a table of formats in use, and the places
// that merged or spanned cells take.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvanel::readers::markup {

// The format code for a format as these files write it: one of the named
// formats ("Short Date", "Percent", "Yes/No"...) or else a code as written.
std::string formatCodeFor(std::string_view nameOrCode);

// Gives each distinct format code one cell style of the workbook, so that
// a cell's style leads to its code. Style 0 is General.
class FormatTable {
public:
    explicit FormatTable(workbook::WorkbookData& book);
    // The style for a code as formatCodeFor gives it.
    std::uint32_t styleFor(const std::string& code);

private:
    workbook::WorkbookData& book_;
    std::map<std::string, std::uint32_t> styles_;
};

// Where the cells of a row go when earlier cells span several rows or
// columns. Spans are kept sparsely, one entry per spanning cell, so a huge
// span costs no more than a small one.
class SpanTracker {
public:
    // The first column at or after `column` in `row` that no span covers.
    // Rows are visited in ascending order.
    std::uint32_t freeColumn(std::uint32_t row, std::uint32_t column);
    // A cell at (row, column) covering the given last row and column.
    void add(std::uint32_t row, std::uint32_t column, std::uint32_t lastRow, std::uint32_t lastColumn);

private:
    struct Span {
        std::uint32_t lastColumn;
        std::uint32_t lastRow;
    };
    std::map<std::uint32_t, Span> spans_;  // by first column
    // Runs of columns that a walk over several spans found taken, by the
    // column the walk started from, and the last row they stay taken in.
    std::map<std::uint32_t, Span> shortcuts_;
    // Steps taken over spans in all; a file that needs more is refused.
    std::uint64_t steps_ = 0;
};

// A number of rows or columns as written ("3"), at least 1, clamped to
// `limit`. Nothing (0) for text that is not a count.
std::uint32_t parseCount(std::string_view text, std::uint32_t limit);

}  // namespace orvanel::readers::markup
