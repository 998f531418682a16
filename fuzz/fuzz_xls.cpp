// Legacy binary workbooks (xls) in their compound file.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::fuzz::readAsWorkbook(data, size, ".xls");
    return 0;
}
