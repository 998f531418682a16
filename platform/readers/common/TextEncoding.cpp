#include "platform/readers/common/TextEncoding.h"

#include "platform/readers/common/CodePage.h"
#include "platform/readers/common/Unicode.h"
#include "platform/text/Utf8.h"

#include <cstdint>

namespace orvanel::readers {

namespace {

bool looksBinary(std::string_view text)
{
    for (unsigned char c : text.substr(0, 1 << 16))
        if (c == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A))
            return true;
    return false;
}

}  // namespace

bool isValidUtf8(std::string_view s)
{
    for (const char *p = s.data(), *end = s.data() + s.size(); p < end;) {
        const int length = text::decodeUtf8(p, end).length;
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

std::optional<std::string_view> textAsUtf8(std::string_view bytes, std::string& converted)
{
    std::string_view text;
    if (bytes.starts_with("\xFF\xFE")) {
        converted = utf16ToUtf8(bytes.substr(2), false);
        text = converted;
    } else if (bytes.starts_with("\xFE\xFF")) {
        converted = utf16ToUtf8(bytes.substr(2), true);
        text = converted;
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        if (isValidUtf8(bytes)) {
            text = bytes;
        } else {
            converted = codePageToUtf8(bytes, 1252);
            text = converted;
        }
    }
    if (looksBinary(text))
        return std::nullopt;
    return text;
}

std::optional<std::string> textAsUtf8(std::string_view bytes)
{
    std::string converted;
    const auto text = textAsUtf8(bytes, converted);
    if (!text)
        return std::nullopt;
    return std::string(*text);
}

}  // namespace orvanel::readers
