// A workbook that cannot be read or held. The message is meant for a person:
// where it can, it names the file.
#pragma once

#include <stdexcept>

namespace orvanel::workbook {

class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvanel::workbook
