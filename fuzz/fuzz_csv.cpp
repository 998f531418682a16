// Delimited text: comma-separated (and, by the first byte, tab-separated).
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool tabs = size > 0 && (data[0] & 1);
    orvanel::fuzz::readAsWorkbook(data, size, tabs ? ".txt" : ".csv");
    return 0;
}
