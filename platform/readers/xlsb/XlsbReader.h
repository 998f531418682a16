// Binary workbooks (xlsb): the package of an xlsx file whose parts are
// records rather than XML.
#pragma once

#include "platform/readers/common/OpenedWorkbook.h"
#include "platform/readers/common/ZipArchive.h"

#include <memory>
#include <string>

namespace orvanel::readers {

// Reads the binary workbook part and the parts it shares among its
// worksheets; each worksheet is read when asked for. Throws ReadFailure.
std::unique_ptr<OpenedWorkbook> openXlsb(std::unique_ptr<const ZipArchive> zip, const std::string& workbookPart);

}  // namespace orvanel::readers
