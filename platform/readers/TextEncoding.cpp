#include "platform/readers/TextEncoding.h"

#include "platform/readers/CodePage.h"
#include "platform/readers/Unicode.h"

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
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = std::uint8_t(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto d = std::uint8_t(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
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
