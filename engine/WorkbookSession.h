// One workbook in one new spreadsheet application instance, as a save
// routine holds it from opening to quitting: the instance, the workbook, the
// worksheet being visited and its bounds. The routine's walk (SheetWalk)
// takes the numbered steps around it.
#pragma once

#include "engine/RunNames.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvanel::engine {

// A new instance with the workbook opened in it. A failure propagates; the
// instance is released on the way out, not quit.
std::unique_ptr<spreadsheet::Application> OpenWorkbookInExcel(spreadsheet::ApplicationProvider& provider,
                                                              const std::string& workbookPath);

struct WorkbookSession {
    std::unique_ptr<spreadsheet::Application> application;
    std::shared_ptr<spreadsheet::Workbook> workbook;
    std::shared_ptr<spreadsheet::Worksheet> worksheet;
    int worksheetPosition = 0;
    int worksheetCount = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;

    // The workbook at position Count of the instance's workbooks.
    void selectLastWorkbook();
    // Worksheet enumeration in collection order: true while there is a
    // current worksheet.
    bool firstWorksheet();
    bool nextWorksheet();
    // The used range's last row and last column, each read on its own.
    void readLastRow();
    void readLastColumn();
    bool worksheetHasData() const { return lastRow > 1 && lastColumn > 1; }
    // The displayed text of a cell of the current worksheet.
    std::string text(std::int64_t row, std::int64_t column) const;
};

}  // namespace orvanel::engine
