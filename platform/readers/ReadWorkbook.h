// Reads a whole workbook file into memory, choosing the reader by the file's
// content: an OOXML package (xlsx, xlsm), an OpenDocument spreadsheet, an OLE
// compound file (xls), an Excel 2.x-4.0 file, an XML Spreadsheet 2003
// document, an HTML page of tables, or else delimited text (csv).
#pragma once

#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/WorkbookError.h"

#include <string>

namespace orvanel::readers {

struct ReadOptions {
    // False reads the rows of xlsx worksheets with the XML parser alone
    // instead of the sheet scanner, to compare the two; the result is the
    // same.
    bool sheetScanner = true;
};

// Throws workbook::WorkbookError with a message that names the file.
workbook::WorkbookData readWorkbook(const std::string& path, const ReadOptions& options = {});

}  // namespace orvanel::readers
