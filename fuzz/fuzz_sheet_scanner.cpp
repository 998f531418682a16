// The sheet scanner against the XML parser alone, on worksheet XML: any
// difference in cells, styles, types, used range or complaint is a finding.
// The first byte sets how many bytes the source gives at a time (0: all it
// is asked for), so that every element can fall across a boundary.
#include "support/SheetPaths.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] < 128 ? 0 : data[0] - 127;
    const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string difference = orvanel::testing::differenceBetweenPaths(xml, piece);
    if (!difference.empty()) {
        std::fprintf(stderr, "the sheet scanner and the XML parser disagree: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
