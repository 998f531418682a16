// What orvanel-convert --list-sheets prints for a workbook.
#pragma once

#include "platform/spreadsheet/Spreadsheet.h"

#include <string>

namespace orvanel::engine {

// One line a worksheet, its fields separated by tabs: position (from 1),
// name, "visible", "hidden" or "very hidden", the used range ("A1:G200";
// "A1" for an empty worksheet) and the data range (the same way).
std::string worksheetListing(const spreadsheet::Workbook& workbook);

}  // namespace orvanel::engine
