#include "platform/numfmt/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace orvanel::numfmt {

struct ParsedFormat {};

NumberFormat::NumberFormat() = default;

NumberFormat NumberFormat::fromCode(std::string_view) { return {}; }

NumberFormat NumberFormat::fromBuiltin(int) { return {}; }

std::string NumberFormat::formatNumber(double value, bool) const
{
    if (!std::isfinite(value))
        return "#NUM!";
    char buf[64];
    for (int digits = 10; digits >= 1; --digits) {
        std::snprintf(buf, sizeof buf, "%.*G", digits, value);
        if (std::string(buf).size() <= 11)
            break;
    }
    return buf;
}

std::string NumberFormat::formatText(std::string_view text) const { return std::string(text); }

}  // namespace orvanel::numfmt
