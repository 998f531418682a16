// Reads a whole workbook file into memory, choosing the reader by the file's
// content: an OOXML package (xlsx, xlsm), an OpenDocument spreadsheet, an OLE
// compound file (xls), or else delimited text (csv).
#pragma once

#include "platform/spreadsheet/WorkbookData.h"

#include <string>

namespace orvanel::readers {

// Throws sheet::SpreadsheetError with a message that names the file.
sheet::WorkbookData readWorkbook(const std::string& path);

}  // namespace orvanel::readers
