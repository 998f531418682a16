#include "fs/NameOrder.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstddef>

namespace orvanel::fs {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The lower-case form of a code point for the scripts named in the header;
// every other code point is its own.
char32_t foldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x178)  // the capital of U+00FF
        return 0xFF;
    // Latin Extended-A pairs capital and small letters as even and odd code
    // points, but for the stretch U+0139 to U+0148 and U+0179 to U+017E,
    // where the capitals are the odd ones; U+0130, U+0131, U+0138 and
    // U+0149 stand alone.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
        return c | 1;
    return c;
}

// The folded code point at `i` of `s`, moving `i` past it; a byte that
// starts no well-formed sequence stands for itself.
char32_t nextFolded(std::string_view s, std::size_t& i)
{
    const text::Utf8Sequence sequence = text::decodeUtf8(s.data() + i, s.data() + s.size());
    if (sequence.length == 0)
        return static_cast<unsigned char>(s[i++]);
    i += std::size_t(sequence.length);
    return foldCase(sequence.codePoint);
}

// The run of digits at `i` of `s` without its leading zeros, moving `i` past
// the whole run.
std::string_view digitRun(std::string_view s, std::size_t& i)
{
    while (i < s.size() && s[i] == '0' && i + 1 < s.size() && isDigit(s[i + 1]))
        ++i;
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return s.substr(start, i - start);
}

// Below zero when `a` comes first, above zero when `b` does, zero when the
// two are equal under the folding and number rules.
int compareFolded(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c;
            continue;
        }
        const char32_t x = nextFolded(a, i);
        const char32_t y = nextFolded(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

}  // namespace

bool NameBefore(std::string_view a, std::string_view b)
{
    const int c = compareFolded(a, b);
    return c != 0 ? c < 0 : a < b;
}

void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NameBefore(a, b); });
}

}  // namespace orvanel::fs
