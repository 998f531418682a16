// OpenDocument spreadsheets: a zip package, or (by the first byte) a flat
// XML document.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvanel::fuzz::readAsWorkbook(data, size, size > 0 && data[0] == '<' ? ".fods" : ".ods");
    return 0;
}
