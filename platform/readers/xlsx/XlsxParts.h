// The parts of an OOXML workbook, each read by its own streaming handler.
#pragma once

#include "platform/readers/common/XmlParser.h"
#include "platform/readers/common/ZipArchive.h"
#include "platform/workbook/WorkbookData.h"

#include <string>
#include <string_view>

namespace orvanel::readers {

// Has the parser report only the elements of the workbook's own markup, in
// the transitional or the strict namespace: the extensions that newer
// versions of the application write (inside <extLst>, or as the choices of
// mc:AlternateContent) pass by unseen, whatever their local names.
void readSpreadsheetMarkupOnly(XmlParser& parser);

// Appends every shared string, in order, to the pool; returns their count.
std::uint32_t readSharedStrings(const ZipArchive& zip, const std::string& part, workbook::StringPool& pool);

// Fills the workbook's cell formats and number format codes.
void readStyles(const ZipArchive& zip, const std::string& part, workbook::WorkbookData& book);

// Reads one worksheet's cells into `sheet`. Shared string n is pool entry n.
// With `scanRows` the rows go through the sheet scanner, else through the
// XML parser alone; the outcome is the same.
void readWorksheet(const ZipArchive& zip, const std::string& part, std::uint32_t sharedStringCount,
                   workbook::WorkbookData& book, workbook::SheetData& sheet, bool scanRows);
// The same from the worksheet's XML alone (no notes), of about `partBytes`
// (0: not known), leaving the sheet unfinished.
void readWorksheetXml(const ByteSource& read, const std::string& part, std::uint64_t partBytes,
                      std::uint32_t sharedStringCount, workbook::WorkbookData& book, workbook::SheetData& sheet,
                      bool scanRows);

// Widens the used range of a worksheet over the cells that hold a note
// (comment): they count even without a value.
void readCommentPlaces(const ZipArchive& zip, const std::string& sheetPart, workbook::SheetData& sheet);

// Decodes the _xHHHH_ escapes of OOXML text (_x000D_ is a carriage return;
// _x005F_ escapes an underscore).
std::string decodeEscapes(std::string_view text);

}  // namespace orvanel::readers
