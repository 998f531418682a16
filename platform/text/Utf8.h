// Reading UTF-8 one sequence at a time, by the rules of RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

namespace orvanel::text {

struct Utf8Sequence {
    int length = 0;  // 1 to 4; 0 when the bytes start no well-formed sequence
    char32_t codePoint = 0;
    bool cut = false;  // the lead byte asks for more bytes than there are before the end
};

inline Utf8Sequence decodeUtf8(const char* p, const char* end)
{
    const auto at = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return {1, lead, false};
    int length = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return {};
    }
    if (end - p < length)
        return {0, 0, true};
    if (at(1) < low || at(1) > high)
        return {};
    for (int i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (at(i) & 0x3F);
    }
    return {length, codePoint, false};
}

}  // namespace orvanel::text
