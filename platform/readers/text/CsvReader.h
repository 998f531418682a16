// Delimited text (csv): one worksheet whose cells hold every field exactly as
// written. Nothing is guessed: "007" stays "007" and "3/4" stays "3/4".
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <string>
#include <string_view>

namespace orvanel::readers {

// `text` is UTF-8. Fields follow RFC 4180: quoted fields may hold the
// separator, doubled quotes and line breaks; CR LF, LF and CR end a record.
// Throws ReadFailure when the text holds more rows or columns than a
// worksheet.
workbook::WorkbookData readDelimitedText(std::string_view text, std::string sheetName, char separator);

}  // namespace orvanel::readers
