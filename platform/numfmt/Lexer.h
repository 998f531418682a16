// First pass over a format code: splitting it into sections and each
// section into raw tokens. Parser.cpp then gives the tokens their meaning.
#pragma once

#include <string_view>
#include <vector>

#include "platform/numfmt/FormatCode.h"

namespace orvanel::numfmt {

// Splits at ';' outside quotes, brackets and escapes. At most four sections.
// False on an unterminated quote or bracket.
bool splitSections(std::string_view code, std::vector<std::string_view>& sections);

// Fills section.tokens with raw tokens (Month stands for both m meanings,
// Comma is still present) and section.cond/shift/language/calendar from brackets and
// '%'. False on a malformed condition.
bool lexSection(std::string_view text, Section& section);

// Bytes in the UTF-8 sequence starting at text[i] (1 for a stray byte).
std::size_t codePointLength(std::string_view text, std::size_t i);

}  // namespace orvanel::numfmt
