// Number format codes: the first line is the code, the rest the value (eight
// bytes of a double when there are eight, else the bytes as a text).
#include "platform/numfmt/NumberFormat.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string code(input.substr(0, newline));
    const std::string_view rest = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    for (const bool date1904 : {false, true}) {
        const auto format = orvanel::numfmt::NumberFormat::fromCode(code);
        if (rest.size() == sizeof(double)) {
            double value = 0;
            std::memcpy(&value, rest.data(), sizeof value);
            (void)format.formatNumber(value, date1904);
        } else {
            (void)format.formatText(std::string(rest));
            for (const double value : {0.0, -1.5, 44197.70707, 1e300, -1e-300, 2958465.9999999})
                (void)format.formatNumber(value, date1904);
        }
    }
    return 0;
}
