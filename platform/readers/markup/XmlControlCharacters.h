// Control characters in the text of an XML document. The application writes
// them into XML Spreadsheet 2003 cells as they are (raw bytes such as 0x07
// or 0x0C, even 0x00) or as references ("&#7;"), although XML forbids both.
// The XML parser refuses any of them, so the bytes pass through a filter on
// their way to it: in character data and attribute values each such
// character becomes a marker the parser accepts, and the handler turns the
// markers in the text it keeps back into the characters. Markup (tags,
// comments, processing instructions) is left as it is, so anything else
// malformed is refused as before; no line break is added or taken away, so
// the parser's line numbers stay those of the file.
//
// The marker is U+FDD0 (a noncharacter) and one ASCII character: '@' + c
// for the control character c, '!' for a U+FDD0 the document holds itself.
#pragma once

#include "platform/readers/common/XmlParser.h"

#include <string>

namespace orvanel::readers {

// The bytes of `source` with the control characters in a UTF-8 document's
// text made markers. A document in another encoding passes unchanged. The
// filter streams: it holds a few dozen bytes beyond what it is given.
ByteSource markingControlCharacters(ByteSource source);

// Turns the markers in text the parser gave back into the characters.
void restoreControlCharacters(std::string& text);

}  // namespace orvanel::readers
