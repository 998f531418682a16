// Reads a whole workbook file into memory, choosing the reader by the file's
// content: an OOXML package (xlsx, xlsm), an OpenDocument spreadsheet, an OLE
// compound file (xls), an XML Spreadsheet 2003 document, an HTML page of
// tables, or else delimited text (csv).
#pragma once

#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/WorkbookError.h"

#include <string>

namespace orvanel::readers {

// Throws workbook::WorkbookError with a message that names the file.
workbook::WorkbookData readWorkbook(const std::string& path);

}  // namespace orvanel::readers
