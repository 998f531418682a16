// XML Spreadsheet 2003: one XML document whose root is a Workbook in the
// urn:schemas-microsoft-com:office:spreadsheet namespace, with Styles and
// Worksheets of Table, Row, Cell and Data elements.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <string>
#include <string_view>

namespace orvanel::readers {

// True when `head`, the start of a text file as UTF-8, is an XML document
// whose first element is such a Workbook.
bool looksLikeXml2003(std::string_view head);

// Reads such a workbook, streamed from the file.
workbook::WorkbookData readXml2003(const std::string& path);

}  // namespace orvanel::readers
