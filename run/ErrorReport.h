// The Application Error report: the one message a working procedure shows
// when one of its steps fails unexpectedly, before it goes on with the next.
// Each procedure's location (where the report says it stopped) lives with
// the procedure's own layer.
#pragma once

#include <string>
#include <string_view>

namespace orvanel::run {

inline constexpr std::string_view kErrorReportTitle = "Application Error";
inline constexpr std::string_view kSupportEmail = "support@orvanel.org";

// The report's text: description, CR LF, location, "at line ", step, CR, CR,
// and the request to send a screenshot to the support address.
std::string errorReportText(std::string_view description, std::string_view location, int step);

}  // namespace orvanel::run
