// Office Open XML workbooks (xlsx, xlsm), transitional or strict.
#pragma once

#include "platform/readers/common/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <optional>
#include <string>

namespace orvanel::readers {

// The workbook part of an OOXML package, or nothing when the package is not
// a spreadsheet.
std::optional<std::string> findWorkbookPart(const ZipArchive& zip);

// Reads every worksheet of the workbook part. Throws ReadFailure.
// `sheetScanner` as in ReadOptions.
workbook::WorkbookData readXlsx(const ZipArchive& zip, const std::string& workbookPart, bool sheetScanner = true);

}  // namespace orvanel::readers
