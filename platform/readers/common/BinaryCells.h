// Cell values as both binary workbook formats (xls and xlsb) store them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace orvanel::readers {

// An RK number: 30 bits of either an integer or the high bits of a double,
// optionally divided by 100.
inline double rkNumber(std::uint32_t rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// The text of an error code, or null for a code no error has.
inline const char* errorName(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
    default: return nullptr;
    }
}

// The cached result of an xls FORMULA record, its 8 bytes: a number, or
// after the marker 0xFFFF in the last two bytes a kind (0 text, kept in
// the STRING record that follows; 1 boolean; 2 error; 3 empty text) and a
// value (the boolean, or the error's code).
struct FormulaResult {
    enum class Kind { Number, Text, Boolean, Error, EmptyText, Unknown };
    Kind kind = Kind::Unknown;
    double number = 0;
    std::uint8_t value = 0;
};

// `bytes` holds at least 8 bytes.
inline FormulaResult formulaResult(std::string_view bytes)
{
    FormulaResult result;
    if (static_cast<std::uint8_t>(bytes[6]) != 0xFF || static_cast<std::uint8_t>(bytes[7]) != 0xFF) {
        result.kind = FormulaResult::Kind::Number;
        std::memcpy(&result.number, bytes.data(), sizeof result.number);
        return result;
    }
    result.value = static_cast<std::uint8_t>(bytes[2]);
    switch (static_cast<std::uint8_t>(bytes[0])) {
    case 0: result.kind = FormulaResult::Kind::Text; break;
    case 1: result.kind = FormulaResult::Kind::Boolean; break;
    case 2: result.kind = FormulaResult::Kind::Error; break;
    case 3: result.kind = FormulaResult::Kind::EmptyText; break;
    default: break;
    }
    return result;
}

}  // namespace orvanel::readers
