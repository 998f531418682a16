// Month and weekday names for the languages a locale tag can select.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvanel::numfmt {

enum class Language : std::uint8_t { English, German, French, Spanish, Italian };

// month 1..12
std::string_view monthName(Language lang, int month);
std::string_view monthAbbrev(Language lang, int month);
// weekday 0..6, Sunday first
std::string_view dayName(Language lang, int weekday);
std::string_view dayAbbrev(Language lang, int weekday);

// The LCID of a locale tag written as hex digits ("407", "F800"); false for
// a tag of another form.
bool lcidOfTag(std::string_view tag, unsigned long& lcid);

// The language of a locale tag's text after "$...-": a hex LCID such as
// "407" or "F800", or a BCP-47 tag such as "de-DE". Unknown: English.
Language languageOfTag(std::string_view tag);

}  // namespace orvanel::numfmt
