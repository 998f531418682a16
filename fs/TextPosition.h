// Positions in a path text as the program's name functions count them: in
// UTF-16 units from 1, held in a signed 16-bit number.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace orvanel::fs {

inline constexpr std::size_t kLastShortPosition = 32767;

// Throws std::overflow_error ("Overflow") when the character that starts at
// byte offset `offset` of the UTF-8 text stands beyond position 32767.
inline void checkShortPosition(std::string_view text, std::size_t offset)
{
    // A UTF-8 text never has more UTF-16 units than bytes, so only long
    // prefixes need counting.
    if (offset < kLastShortPosition)
        return;
    std::size_t units = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;  // four-byte sequences need two units
    }
    if (units + 1 > kLastShortPosition)
        throw std::overflow_error("Overflow");
}

}  // namespace orvanel::fs
