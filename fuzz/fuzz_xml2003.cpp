// XML Spreadsheet 2003 documents.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::fuzz::readAsWorkbook(data, size, ".xml");
    return 0;
}
