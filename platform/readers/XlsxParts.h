// The parts of an OOXML workbook, each read by its own streaming handler.
#pragma once

#include "platform/readers/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <string>
#include <string_view>

namespace orvanel::readers {

// Appends every shared string, in order, to the pool; returns their count.
std::uint32_t readSharedStrings(const ZipArchive& zip, const std::string& part, workbook::StringPool& pool);

// Fills the workbook's cell formats and number format codes.
void readStyles(const ZipArchive& zip, const std::string& part, workbook::WorkbookData& book);

// Reads one worksheet's cells into `sheet`. Shared string n is pool entry n.
void readWorksheet(const ZipArchive& zip, const std::string& part, std::uint32_t sharedStringCount,
                   workbook::WorkbookData& book, workbook::SheetData& sheet);

// Widens the used range of a worksheet over the cells that hold a note
// (comment): they count even without a value.
void readCommentPlaces(const ZipArchive& zip, const std::string& sheetPart, workbook::SheetData& sheet);

// Decodes the _xHHHH_ escapes of OOXML text (_x000D_ is a carriage return;
// _x005F_ escapes an underscore).
std::string decodeEscapes(std::string_view text);

}  // namespace orvanel::readers
