// Times loading an xls workbook with readers::readWorkbook against a bare
// pass over it: reading the workbook stream out of the compound file and
// walking its record headers. Prints both, their ratio and the peak RSS.
//
//   bench-xls book.xls [runs]
#include "platform/readers/ReadWorkbook.h"
#include "platform/readers/xls/CompoundFile.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Records in the stream; the sum of their types keeps the walk from being
// optimised away.
std::size_t barePass(const std::string& path, std::uint64_t& checksum)
{
    orvanel::readers::CompoundFile file(path);
    const char* name = file.hasStream("Workbook") ? "Workbook" : "Book";
    const std::string stream = file.readStream(name, std::size_t(1) << 31);
    std::size_t records = 0;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(stream.data() + at);
        checksum += std::uint32_t(p[0] | (p[1] << 8));
        at += 4 + std::size_t(p[2] | (p[3] << 8));
        ++records;
    }
    return records;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s book.xls [runs]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        double bare = 1e9, load = 1e9;
        std::uint64_t checksum = 0;
        std::size_t records = 0, cells = 0;
        for (int i = 0; i < runs; ++i) {
            auto t0 = Clock::now();
            records = barePass(path, checksum);
            bare = std::min(bare, seconds(Clock::now() - t0));
            t0 = Clock::now();
            const auto book = orvanel::readers::readWorkbook(path);
            load = std::min(load, seconds(Clock::now() - t0));
            cells = 0;
            for (const auto& sheet : book.sheets)
                cells += sheet.cells().size();
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("records %zu, cells %zu (checksum %llu)\n", records, cells,
                    static_cast<unsigned long long>(checksum));
        std::printf("bare pass  %.3f s\nload       %.3f s\nratio      %.2f\npeak RSS   %.1f MiB\n", bare, load,
                    load / bare, double(usage.ru_maxrss) / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
