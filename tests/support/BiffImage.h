// Small xls workbooks built in memory for the reader tests: records of the
// workbook settings and of each sheet are laid out as a BIFF8 (or BIFF5)
// workbook stream, with the sheet offsets filled in, and wrapped in a
// compound file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::testing::biff {

std::string u16(std::uint32_t v);
std::string u32(std::uint32_t v);
std::string f64(double v);
// A record: type, length and data.
std::string record(std::uint16_t type, std::string_view data);

// Text in BIFF8 form: a 16-bit (or 8-bit) count, the flags byte and the
// characters, of one byte when all fit, else UTF-16. utf8 holds no
// characters beyond U+FFFF.
std::string unicodeString(std::string_view utf8, bool shortCount = false);
// Text in BIFF5 form: a 16-bit (or 8-bit) length and the bytes as given.
std::string byteString(std::string_view bytes, bool shortCount = false);

// Cell records (row and column from 0).
std::string cellHead(std::uint16_t row, std::uint16_t column, std::uint16_t xf = 15);
std::string number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf = 15);
std::string rk(std::uint16_t row, std::uint16_t column, std::uint32_t value, std::uint16_t xf = 15);
std::string labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index, std::uint16_t xf = 15);
std::string label(std::uint16_t row, std::uint16_t column, std::string_view utf8, std::uint16_t xf = 15);
std::string blank(std::uint16_t row, std::uint16_t column, std::uint16_t xf);
std::string boolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool error);
// A formula record whose cached result is the eight bytes given.
std::string formula(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf = 15);
std::string formulaResult(std::uint8_t kind, std::uint8_t value);
// The same under the BIFF4 record id 0x0406, laid out as BIFF4 has it (no
// chain field before the formula).
std::string formula4(std::uint16_t row, std::uint16_t column, std::string_view result, std::uint16_t xf = 15);
// Fifteen cell style formats and the default cell format, then one cell
// format per id given (so the first of them is format 16). biff8: XF records
// of BIFF8 size.
std::string cellFormats(const std::vector<std::uint16_t>& formatIds, bool biff8 = true);

struct Sheet {
    std::string name;  // already in the workbook's string form
    std::string records;
    std::uint8_t type = 0;   // 0 worksheet, 2 chart
    std::uint8_t state = 0;  // 0 visible, 1 hidden
    std::uint16_t substream = 0x0010;
    // When not empty: a CONTINUE record of these bytes after the sheet's
    // BOUNDSHEET, where the name goes on.
    std::string nameGoesOn{};
};

struct Workbook {
    bool biff8 = true;
    std::string globals;  // records after the BOF, before the sheet list
    std::vector<Sheet> sheets;
    // A sheet of plain name, records and the defaults.
    Workbook& sheet(std::string_view name, std::string records);
};

// The workbook stream: BOF, globals, BOUNDSHEETs, EOF, then each sheet.
std::string stream(const Workbook& book);
// The stream in a compound file, named Workbook (BIFF8) or Book (BIFF5).
std::string file(const Workbook& book);
std::string fileOfStream(const std::string& name, const std::string& stream);

}  // namespace orvanel::testing::biff
