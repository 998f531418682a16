// Office Open XML workbooks (xlsx, xlsm), transitional or strict.
#pragma once

#include "platform/readers/common/OpenedWorkbook.h"
#include "platform/readers/common/ZipArchive.h"

#include <memory>
#include <string>

namespace orvanel::readers {

// Reads the workbook part and the parts it shares among its worksheets;
// each worksheet is read when asked for. Throws ReadFailure.
// `sheetScanner` as in ReadOptions.
std::unique_ptr<OpenedWorkbook> openXlsx(std::unique_ptr<const ZipArchive> zip, const std::string& workbookPart,
                                         bool sheetScanner = true);

}  // namespace orvanel::readers
