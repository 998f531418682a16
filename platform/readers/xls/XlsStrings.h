// Texts in xls records. BIFF8 stores unicode strings: a character count, a
// flags byte (characters of one byte, the low byte of UTF-16, or of two),
// optional formatting runs and phonetic data, then the characters; a string
// that goes on in a CONTINUE record repeats the flags byte there. BIFF5 and
// BIFF7 store byte strings in the workbook's code page.
//
// A text whose count runs past the end of its record and of the CONTINUE
// records after it is read as far as it goes, as other readers do: some
// writers count a byte too many, or leave out the flags byte of an empty
// text.
#pragma once

#include "platform/readers/xls/BiffRecords.h"

#include <cstdint>
#include <string>

namespace orvanel::readers::biff {

// A BIFF8 unicode string with a 16-bit (or, if shortCount, 8-bit) character
// count, as UTF-8. Formatting runs and phonetic data are passed over.
std::string readUnicodeString(Cursor& in, bool shortCount = false);

// A BIFF5/BIFF7 byte string with a 16-bit (or 8-bit) length, as UTF-8.
std::string readByteString(Cursor& in, std::uint16_t codePage, bool shortCount = false);

// The one or the other by the workbook's version.
inline std::string readString(Cursor& in, bool biff8, std::uint16_t codePage, bool shortCount = false)
{
    return biff8 ? readUnicodeString(in, shortCount) : readByteString(in, codePage, shortCount);
}

}  // namespace orvanel::readers::biff
