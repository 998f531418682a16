// Office Open XML workbooks (xlsx, xlsm), transitional or strict.
#pragma once

#include "platform/readers/common/PackageWorkbook.h"
#include "platform/readers/common/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <string>

namespace orvanel::readers {

// Reads every worksheet of the workbook part. Throws ReadFailure.
// `sheetScanner` as in ReadOptions.
workbook::WorkbookData readXlsx(const ZipArchive& zip, const std::string& workbookPart, bool sheetScanner = true);

}  // namespace orvanel::readers
