// Small binary workbooks (xlsb) built in memory for the reader tests: the
// records of each part are laid out with their variable-length headers and
// the parts are packed, stored without compression, in a zip package with
// the relationships that tie them together.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanel::testing::xlsb {

std::string u8(std::uint8_t v);
std::string u16(std::uint32_t v);
std::string u32(std::uint32_t v);
std::string f64(double v);
// A count of UTF-16 units and the units, from UTF-8.
std::string wideString(std::string_view utf8);

// A record header: the type in one or two bytes and the length in one to
// four, seven bits a byte.
std::string header(std::uint32_t type, std::size_t length);
std::string record(std::uint32_t type, std::string_view data = {});

// Worksheet records. Rows and columns count from 0; style is a cell format
// index. Row flags: 0x10 hidden, 0x20 custom height, 0x40 own format.
std::string row(std::uint32_t index, std::uint8_t flags = 0, std::uint32_t style = 0);
std::string blank(std::uint32_t column, std::uint32_t style);
std::string rk(std::uint32_t column, std::uint32_t value, std::uint32_t style = 0);
std::string real(std::uint32_t column, double value, std::uint32_t style = 0);
std::string error(std::uint32_t column, std::uint8_t code);
std::string boolean(std::uint32_t column, bool value);
std::string inlineText(std::uint32_t column, std::string_view utf8, std::uint32_t style = 0);
std::string shared(std::uint32_t column, std::uint32_t index, std::uint32_t style = 0);
// Formula cells: the cached result, then a formula of no importance.
std::string formulaNumber(std::uint32_t column, double value);
std::string formulaText(std::uint32_t column, std::string_view utf8);
std::string formulaBool(std::uint32_t column, bool value);
std::string formulaError(std::uint32_t column, std::uint8_t code);
// A column range (from 0) given a style. Column flags: 0x0001 hidden.
std::string columns(std::uint32_t first, std::uint32_t last, std::uint32_t style, std::uint16_t flags = 0);

// Merged cells, rows and columns from 0, as the records that follow the
// sheet data.
struct Area {
    std::uint32_t firstRow, lastRow, firstColumn, lastColumn;
};
std::string mergedCells(const std::vector<Area>& areas);

struct Sheet {
    std::string name;
    std::string cells;                                           // records between the start and end of the sheet data
    std::string kind = "worksheet";                              // or "chartsheet"
    std::uint32_t state = 0;                                     // 0 visible, 1 hidden, 2 very hidden
    std::string before;                                          // records ahead of the sheet data (column styles)
    std::string after;                                           // records after the sheet data (merged cells)
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notes;  // (row, column) of each note
};

// A worksheet of the given cell records, and a chart sheet.
Sheet worksheet(std::string name, std::string cells, std::uint32_t state = 0);
Sheet chartsheet(std::string name);

struct Workbook {
    std::vector<Sheet> sheets;
    bool date1904 = false;
    std::vector<std::string> sharedStrings;
    std::vector<std::pair<std::uint16_t, std::string>> formats;  // id, code
    std::vector<std::uint16_t> cellFormats = {0};                // format id of each cell format
};

// Every part of the package by name, ready to be changed before writing.
std::map<std::string, std::string> parts(const Workbook& book);
// The package of those parts, as the bytes of a zip file.
std::string package(const std::map<std::string, std::string>& parts);
inline std::string package(const Workbook& book) { return package(parts(book)); }
// The same with every part deflated, as the application writes them.
std::string deflatedPackage(const std::map<std::string, std::string>& parts);

}  // namespace orvanel::testing::xlsb
