// HTML tables (web pages, spreadsheet exports saved as .xls or .htm): each
// table of the document becomes a worksheet.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <string>
#include <string_view>

namespace orvanel::readers {

// True when `head`, the start of a text file as UTF-8, is an HTML document:
// it starts, after a byte order mark and white space, with markup, and
// "<html", "<!DOCTYPE html" or "<table" comes near the start.
bool looksLikeHtml(std::string_view head);

// Reads the tables of an HTML document given as UTF-8. The first sheet is
// named `baseName`, the next ones `baseName (2)`, `baseName (3)` and so on.
// Throws ReadFailure when the document has no table.
workbook::WorkbookData readHtmlTables(std::string_view text, const std::string& baseName);

}  // namespace orvanel::readers
