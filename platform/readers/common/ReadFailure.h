// A reader's complaint about the content of a file. readWorkbook turns it
// into a message that names the file.
#pragma once

#include <stdexcept>
#include <string>

namespace orvanel::readers {

class ReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvanel::readers
