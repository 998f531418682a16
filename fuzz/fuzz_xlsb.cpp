// Binary workbooks (xlsb).
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::fuzz::readAsWorkbook(data, size, ".xlsb");
    return 0;
}
