// The text writer: WriteTextFile opens a file, writes one piece of UTF-8 text
// unchanged and closes it again (the classic layout keeps its file open in a
// TextFile instead, with the same modes and failures).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvanel::engine {

// Write modes: 1 (or less) starts the file, 2 (or more) appends to it.
inline constexpr std::int32_t kStartFile = 1;
inline constexpr std::int32_t kAppendToFile = 2;

class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A WriteError's description starts with one of these, then names the output:
// "Cannot write out/report.json: No space left on device.", "Cannot write to
// standard output: Broken pipe.", "Cannot finish writing "report.txt": ...".
inline constexpr std::string_view kCannotWrite = "Cannot write ";
inline constexpr std::string_view kCannotWriteTo = "Cannot write to ";
inline constexpr std::string_view kCannotFinishWriting = "Cannot finish writing ";

// Whether a report's description is a WriteError's: a write to an output
// failed.
inline bool isWriteFailure(std::string_view description)
{
    return description.starts_with(kCannotWrite) || description.starts_with(kCannotFinishWriting);
}

// Mode 1: the file is created or emptied and the text becomes its content.
// Mode 2: the file is created if missing and the text goes after its end.
// One open, one write loop and one close per call; throws WriteError with a
// description that names the file. A failed write takes back the bytes it
// had appended, so the file stays as the last complete call left it.
void WriteTextFile(std::string_view text, const std::string& path, std::int32_t mode);

}  // namespace orvanel::engine
