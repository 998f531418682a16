// The text layout every save mode writes: a file frame "{" CR LF ... "}",
// records TAB "{" CR LF ... TAB "}" CR LF, and one key/value line per cell:
//   TAB "key" : "value", CR LF     (", " on every line but the record's last)
// Texts are written as the cells display them; nothing is escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanel::engine::layout {

inline constexpr std::string_view kFileStart = "{\r\n";
inline constexpr std::string_view kRecordStart = "\t{\r\n";
inline constexpr std::string_view kRecordEnd = "\t}\r\n";
inline constexpr std::string_view kFileEnd = "}";

inline constexpr std::string_view kProgressPrefix = "Please wait.. processing.. ";

// The first half of a key/value line: TAB, the quoted key, " : ".
inline std::string keyPart(std::string_view key)
{
    std::string part;
    part.reserve(key.size() + 6);
    part.append("\t\"").append(key).append("\" : ");
    return part;
}

// The second half: the quoted value, ", " unless it is the record's last
// line, CR LF.
inline std::string valuePart(std::string_view value, bool last)
{
    std::string part;
    part.reserve(value.size() + 6);
    part.append("\"").append(value).append(last ? "\"\r\n" : "\", \r\n");
    return part;
}

inline std::string progressText(std::int64_t number) { return std::string(kProgressPrefix) + std::to_string(number); }

}  // namespace orvanel::engine::layout
