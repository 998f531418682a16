// Binary workbooks (xlsb): the package of an xlsx file whose parts are
// records rather than XML.
#pragma once

#include "platform/readers/common/PackageWorkbook.h"
#include "platform/readers/common/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <string>

namespace orvanel::readers {

// Reads every worksheet of the binary workbook part. Throws ReadFailure.
workbook::WorkbookData readXlsb(const ZipArchive& zip, const std::string& workbookPart);

}  // namespace orvanel::readers
