#include "run/ErrorReport.h"

namespace orvanel::run {

std::string errorReportText(std::string_view description, std::string_view location, int step)
{
    std::string text;
    text.reserve(description.size() + location.size() + 96);
    text.append(description).append("\r\n");
    text.append(location).append("at line ").append(std::to_string(step)).append("\r\r");
    text.append("Please email screenshot of this message to ").append(kSupportEmail);
    return text;
}

}  // namespace orvanel::run
