// Small text conversions the readers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanel::readers {

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, std::uint32_t codePoint);

// UTF-16 bytes as UTF-8; a lone surrogate becomes U+FFFD and an odd last
// byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace orvanel::readers
