// Byte strings of BIFF5/BIFF7 workbooks are in the code page the CODEPAGE
// record names. These turn them into UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanel::readers {

// The CODEPAGE value of UTF-16 text (BIFF8 workbooks always give it).
inline constexpr std::uint16_t kUtf16CodePage = 1200;

// Whether codePageToUtf8 knows the code page (1200 counts as known).
bool isKnownCodePage(std::uint16_t codePage);

// Single-byte text in a Windows or DOS code page (437, 850, 874, 1250-1258,
// Macintosh Roman 10000) as UTF-8. An unknown code page is read as 1252.
std::string codePageToUtf8(std::string_view bytes, std::uint16_t codePage);

}  // namespace orvanel::readers
