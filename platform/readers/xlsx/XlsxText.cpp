#include "platform/readers/xlsx/XlsxParts.h"

#include "platform/readers/common/Unicode.h"
#include "platform/text/Ascii.h"

namespace orvanel::readers {

namespace {

// The UTF-16 unit of an escape at text[i], or -1.
long escapeAt(std::string_view text, std::size_t i)
{
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
        return -1;
    long unit = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        const int d = text::hexDigitValue(text[i + k]);
        if (d < 0)
            return -1;
        unit = unit * 16 + d;
    }
    return unit;
}

}  // namespace

std::string decodeEscapes(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        long unit = escapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        i += 7;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low = escapeAt(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + (std::uint32_t(unit - 0xD800) << 10) + std::uint32_t(low - 0xDC00));
                i += 7;
                continue;
            }
            unit = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = 0xFFFD;
        }
        appendUtf8(out, std::uint32_t(unit));
    }
    return out;
}

}  // namespace orvanel::readers
