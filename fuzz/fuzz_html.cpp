// HTML pages of tables.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::fuzz::readAsWorkbook(data, size, ".html");
    return 0;
}
