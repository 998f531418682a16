// What a format makes of a number, and dates as ISO 8601 text.
#include "platform/numfmt/NumberFormat.h"

namespace orvanel::numfmt {

ValueClass NumberFormat::classify(double) const { return {}; }

std::optional<std::string> isoDateTime(double, bool, ValueClass) { return std::nullopt; }

}  // namespace orvanel::numfmt
