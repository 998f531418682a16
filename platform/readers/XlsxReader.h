// Office Open XML workbooks (xlsx, xlsm), transitional or strict.
#pragma once

#include "platform/readers/ZipArchive.h"
#include "platform/spreadsheet/WorkbookData.h"

#include <optional>
#include <string>

namespace orvanel::readers {

// The workbook part of an OOXML package, or nothing when the package is not
// a spreadsheet.
std::optional<std::string> findWorkbookPart(const ZipArchive& zip);

// Reads every worksheet of the workbook part. Throws ReadFailure.
sheet::WorkbookData readXlsx(const ZipArchive& zip, const std::string& workbookPart);

}  // namespace orvanel::readers
