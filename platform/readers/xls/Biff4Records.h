// Record types of Excel 2.x-4.0 files (BIFF2, BIFF3 and BIFF4). Their record
// stream has the layout BiffRecords.h reads; BIFF2 records of cells give a
// cell's format as three bytes of attributes, BIFF3 and BIFF4 records as the
// index of a cell format (XF) record, under types 0x0200 higher.
#pragma once

#include <cstdint>

namespace orvanel::readers::biff::old {

// Beginnings of file or of a sheet in a BIFF4 workbook: BIFF2, BIFF3, BIFF4.
inline constexpr std::uint16_t kBof2 = 0x0009;
inline constexpr std::uint16_t kBof3 = 0x0209;
inline constexpr std::uint16_t kBof4 = 0x0409;
inline constexpr std::uint16_t kEof = 0x000A;

// The kinds of content a BOF record announces.
inline constexpr std::uint16_t kWorksheet = 0x0010;
inline constexpr std::uint16_t kChart = 0x0020;
inline constexpr std::uint16_t kMacroSheet = 0x0040;
inline constexpr std::uint16_t kWorkbook = 0x0100;  // BIFF4; a workspace in BIFF3

// Settings.
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kFormat = 0x001E;   // BIFF2, BIFF3: the code alone
inline constexpr std::uint16_t kFormat4 = 0x041E;  // BIFF4: two unused bytes, the code
inline constexpr std::uint16_t kXf2 = 0x0043;
inline constexpr std::uint16_t kXf3 = 0x0243;
inline constexpr std::uint16_t kXf4 = 0x0443;

// The sheets of a BIFF4 workbook: a list of names, and a header before each
// sheet's substream with its length and name.
inline constexpr std::uint16_t kSheetName = 0x0085;
inline constexpr std::uint16_t kSheetHeader = 0x008F;

// Cells: BIFF2 types, then their BIFF3/BIFF4 types.
inline constexpr std::uint16_t kDimensions2 = 0x0000;
inline constexpr std::uint16_t kBlank2 = 0x0001;
inline constexpr std::uint16_t kInteger2 = 0x0002;
inline constexpr std::uint16_t kNumber2 = 0x0003;
inline constexpr std::uint16_t kLabel2 = 0x0004;
inline constexpr std::uint16_t kBoolErr2 = 0x0005;
inline constexpr std::uint16_t kFormula2 = 0x0006;
inline constexpr std::uint16_t kString2 = 0x0007;  // a formula's text result
inline constexpr std::uint16_t kRow2 = 0x0008;
inline constexpr std::uint16_t kArray2 = 0x0021;
inline constexpr std::uint16_t kColWidth2 = 0x0024;
inline constexpr std::uint16_t kTable2 = 0x0036;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kFormula3 = 0x0206;
inline constexpr std::uint16_t kFormula4 = 0x0406;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kArray = 0x0221;
inline constexpr std::uint16_t kTable = 0x0236;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kColInfo = 0x007D;

}  // namespace orvanel::readers::biff::old
