// The text of a delimited-text file as UTF-8: a UTF-8 byte order mark is
// dropped, UTF-16 with a byte order mark is converted, and bytes that are not
// UTF-8 are read as Windows-1252, so no character is ever lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanel::readers {

// Nothing when the bytes are binary rather than text.
std::optional<std::string> textAsUtf8(std::string_view bytes);

// The same without a copy where none is needed: UTF-8 comes back as a view
// of `bytes`; other text is converted into `converted` and viewed there.
std::optional<std::string_view> textAsUtf8(std::string_view bytes, std::string& converted);

bool isValidUtf8(std::string_view bytes);

}  // namespace orvanel::readers
