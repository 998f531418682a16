// Merged areas as every reader records them.
#pragma once

#include "platform/workbook/WorkbookData.h"

namespace orvanel::readers {

// Adds the area to the worksheet's merged areas unless it is a single cell,
// runs backwards or reaches outside a worksheet: such an area merges nothing.
inline void addMergedArea(workbook::SheetData& sheet, const workbook::MergedArea& area)
{
    const bool inside = area.firstRow >= 1 && area.firstColumn >= 1 &&
                        area.lastRow <= std::uint32_t(workbook::kMaxRows) &&
                        area.lastColumn <= std::uint32_t(workbook::kMaxColumns);
    const bool forwards = area.firstRow <= area.lastRow && area.firstColumn <= area.lastColumn;
    const bool single = area.firstRow == area.lastRow && area.firstColumn == area.lastColumn;
    if (inside && forwards && !single)
        sheet.mergedAreas.push_back(area);
}

}  // namespace orvanel::readers
