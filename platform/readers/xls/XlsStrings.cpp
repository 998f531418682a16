#include "platform/readers/xls/XlsStrings.h"

#include "platform/readers/common/CodePage.h"
#include "platform/readers/common/ReadFailure.h"
#include "platform/readers/common/Unicode.h"

#include <algorithm>

namespace orvanel::readers::biff {

namespace {

constexpr std::uint8_t kHighBytes = 0x01;
constexpr std::uint8_t kPhonetic = 0x04;
constexpr std::uint8_t kRich = 0x08;

// Characters of one byte are the low bytes of UTF-16 code units, so Latin-1.
void appendLatin1(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            appendUtf8(out, b);
    }
}

}  // namespace

std::string readUnicodeString(Cursor& in, bool shortCount)
{
    std::size_t count = shortCount ? in.u8() : in.u16();
    // Some writers leave out the flags byte of an empty text.
    if (count == 0 && in.atEnd())
        return {};
    std::uint8_t flags = in.u8();
    const std::size_t runs = (flags & kRich) ? in.u16() : 0;
    const std::size_t phonetic = (flags & kPhonetic) ? in.u32() : 0;

    std::string out;
    // Surrogate pairs are joined over the whole string, so the UTF-16 code
    // units are gathered first when there are any two-byte characters.
    std::string wide;
    bool anyWide = false;
    while (count > 0) {
        if (in.leftInPiece() == 0) {
            if (in.atEnd())
                break;        // counted past its record: what is there
            flags = in.u8();  // a CONTINUE record repeats the flags byte
            continue;
        }
        if (flags & kHighBytes) {
            const std::size_t n = std::min(count, in.leftInPiece() / 2);
            if (n == 0 && in.left() == 1) {
                in.skip(1);  // half a character at the very end
                break;
            }
            if (n == 0)
                throw ReadFailure("a text is split inside a character");
            if (!anyWide) {
                // The one-byte characters so far become UTF-16 too.
                anyWide = true;
                wide.reserve(2 * count);
                std::string latin = std::move(out);
                out.clear();
                for (const char c : latin) {
                    wide += c;
                    wide += '\0';
                }
            }
            wide.append(in.take(2 * n));
            count -= n;
        } else {
            const std::string_view bytes = in.take(count);
            if (anyWide) {
                for (const char c : bytes) {
                    wide += c;
                    wide += '\0';
                }
            } else {
                out.append(bytes);  // Latin-1 for now, made UTF-8 below
            }
            count -= bytes.size();
        }
    }
    // Formatting runs and phonetic data cut short by the end of the record
    // are passed over as far as they go.
    in.skip(std::min(4 * runs, in.left()));
    in.skip(std::min(phonetic, in.left()));
    if (anyWide)
        return utf16ToUtf8(wide, false);
    bool ascii = true;
    for (const char c : out)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return out;
    std::string converted;
    converted.reserve(out.size() + out.size() / 2);
    appendLatin1(converted, out);
    return converted;
}

std::string readByteString(Cursor& in, std::uint16_t codePage, bool shortCount)
{
    std::size_t count = shortCount ? in.u8() : in.u16();
    std::string bytes;
    while (count > 0) {
        const std::string_view part = in.take(count);
        if (part.empty())
            break;  // counted past its record: what is there
        bytes.append(part);
        count -= part.size();
    }
    return codePageToUtf8(bytes, codePage);
}

}  // namespace orvanel::readers::biff
