// bench-ods FILE.ods
//
// Times the OpenDocument reader against a floor:
//   floor: content.xml streamed out of the zip into an expat parser whose
//          handlers do nothing;
//   load:  readWorkbook(), then the displayed text of every stored cell.
// The floor runs first, so that the peak memory reported is the load's.
#include "BenchSupport.h"
#include "platform/readers/ReadWorkbook.h"

#include <expat.h>
#include <zip.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using orvanel::bench::Clock;
using orvanel::bench::millisecondsSince;
using orvanel::bench::peakRssKilobytes;

std::uint64_t parseContent(const char* path)
{
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error(std::string("cannot open ") + path);
    const zip_int64_t index = zip_name_locate(archive, "content.xml", 0);
    if (index < 0)
        throw std::runtime_error("no content.xml");
    const std::uint64_t total = orvanel::bench::parseZipEntry(archive, zip_uint64_t(index), "content.xml");
    zip_discard(archive);
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-ods FILE.ods\n");
        return 2;
    }
    try {
        auto start = Clock::now();
        const std::uint64_t bytes = parseContent(argv[1]);
        const double floor = millisecondsSince(start);

        start = Clock::now();
        const auto book = orvanel::readers::readWorkbook(argv[1]);
        std::size_t cells = 0, textBytes = 0;
        for (const auto& sheet : book.sheets)
            for (const auto& cell : sheet.cells()) {
                textBytes += book.displayText(cell).size();
                ++cells;
            }
        const double load = millisecondsSince(start);

        std::printf("content.xml: %.1f MB, %zu cells, %zu bytes of text\n", double(bytes) / 1e6, cells, textBytes);
        std::printf("floor (inflate + expat, empty handlers): %8.1f ms\n", floor);
        std::printf("load (readWorkbook + displayed texts):   %8.1f ms\n", load);
        std::printf("ratio: %.2fx\n", load / floor);
        std::printf("peak RSS: %.1f MB\n", double(peakRssKilobytes()) / 1024);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-ods: %s\n", e.what());
        return 1;
    }
    return 0;
}
