// The RK number of binary workbook records (xls and xlsb): 30 bits of either
// an integer or the high bits of a double, optionally divided by 100.
#pragma once

#include <cstdint>
#include <cstring>

namespace orvanel::readers {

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

}  // namespace orvanel::readers
