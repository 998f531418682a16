// ISO 8601 date and time texts (cells of type "d") as spreadsheet serial
// numbers.
#pragma once

#include <optional>
#include <string_view>

namespace orvanel::readers {

// "2021-03-14", "2021-03-14T09:30:00", "2021-03-14T09:30:00.250Z", "09:30:00".
// Nothing for anything else.
std::optional<double> isoDateToSerial(std::string_view text, bool date1904);

}  // namespace orvanel::readers
