// Excel 97-2003 workbooks (.xls, BIFF8) and Excel 5.0/95 workbooks (BIFF5,
// BIFF7): the Workbook (or Book) stream of a compound file.
#pragma once

#include "platform/readers/xls/CompoundFile.h"
#include "platform/workbook/WorkbookData.h"

#include <string_view>

namespace orvanel::readers {

// The largest workbook stream read.
inline constexpr std::size_t kMaxXlsStreamBytes = std::size_t(1) << 31;

// Reads every worksheet of the compound file's workbook stream. Throws
// ReadFailure.
workbook::WorkbookData readXls(const CompoundFile& file);

// Reads a workbook stream itself. book: it came from a "Book" stream, the
// name BIFF5 and BIFF7 use.
workbook::WorkbookData readXlsStream(std::string_view stream, bool book);

}  // namespace orvanel::readers
