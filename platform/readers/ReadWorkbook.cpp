#include "platform/readers/ReadWorkbook.h"

#include "platform/spreadsheet/Spreadsheet.h"

namespace orvanel::readers {

sheet::WorkbookData readWorkbook(const std::string& path)
{
    throw sheet::SpreadsheetError(path + " is not a workbook Orvanel can read.");
}

}  // namespace orvanel::readers
