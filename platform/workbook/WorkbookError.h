// A workbook that cannot be read or held. The message is meant for a person:
// where it can, it names the file.
#pragma once

#include <stdexcept>
#include <string_view>

namespace orvanel::workbook {

class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the system would not open or read: the message starts with one of
// these, then the file's path ("Cannot open report.xlsx: No such file or
// directory.").
inline constexpr std::string_view kCannotOpen = "Cannot open ";
inline constexpr std::string_view kCannotRead = "Cannot read ";

}  // namespace orvanel::workbook
