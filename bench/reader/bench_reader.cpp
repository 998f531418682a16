// bench-reader [--floor | --load] [--expat] FILE.xlsx
//
// Measures the xlsx reader against a floor:
//   load:  readWorkbook(), then the displayed text of every stored cell;
//          with --expat the worksheets' rows are read by the XML parser
//          alone instead of the sheet scanner;
//   floor: the worksheet parts streamed out of the zip into an expat parser
//          whose handlers do nothing, then the shared strings the same way.
// With no flag both run, the floor first, so that the peak memory reported
// is the load's. bench/reader/run.sh runs each in its own process instead.
#include "BenchSupport.h"
#include "platform/readers/ReadWorkbook.h"

#include <expat.h>
#include <zip.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Every allocation through operator new is counted, to show that reading
// allocates by the block rather than by the cell.
std::atomic<std::uint64_t> allocations{0};

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using orvanel::bench::Clock;
using orvanel::bench::millisecondsSince;
using orvanel::bench::peakRssKilobytes;

std::uint64_t parseEntry(zip_t* archive, zip_uint64_t index, const char* name)
{
    return orvanel::bench::parseZipEntry(archive, index, name);
}

bool isWorksheetPart(std::string_view name)
{
    return name.starts_with("xl/worksheets/") && name.ends_with(".xml") &&
           name.find('/', std::strlen("xl/worksheets/")) == std::string_view::npos;
}

struct FloorResult {
    double sheetsMs = 0;
    std::uint64_t sheetBytes = 0;
    double stringsMs = 0;  // the shared strings part alone, when there is one
};

FloorResult runFloor(const char* path)
{
    FloorResult result;
    int error = 0;
    const auto start = Clock::now();
    zip_t* archive = zip_open(path, ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error(std::string("cannot open ") + path + " as a zip");
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (name && isWorksheetPart(name))
            result.sheetBytes += parseEntry(archive, zip_uint64_t(i), name);
    }
    result.sheetsMs = millisecondsSince(start);
    const zip_int64_t strings = zip_name_locate(archive, "xl/sharedStrings.xml", 0);
    if (strings >= 0) {
        const auto stringsStart = Clock::now();
        parseEntry(archive, zip_uint64_t(strings), "xl/sharedStrings.xml");
        result.stringsMs = millisecondsSince(stringsStart);
    }
    zip_discard(archive);
    return result;
}

struct LoadResult {
    double readMs = 0;
    double textMs = 0;
    std::uint64_t readAllocations = 0;
    std::uint64_t textAllocations = 0;
    std::uint64_t cells = 0;
    std::uint64_t textBytes = 0;
    long peakRssKb = 0;
};

LoadResult runLoad(const char* path, bool scanner)
{
    LoadResult result;
    const auto start = Clock::now();
    const std::uint64_t before = allocations;
    const orvanel::workbook::WorkbookData book =
        orvanel::readers::readWorkbook(path, orvanel::readers::ReadOptions{scanner});
    result.readMs = millisecondsSince(start);
    result.readAllocations = allocations - before;
    const auto textStart = Clock::now();
    for (const auto& sheet : book.sheets) {
        for (const auto& cell : sheet.cells()) {
            result.textBytes += book.displayText(cell).size();
            ++result.cells;
        }
    }
    result.textMs = millisecondsSince(textStart);
    result.textAllocations = allocations - before - result.readAllocations;
    result.peakRssKb = peakRssKilobytes();
    return result;
}

int usage()
{
    std::fprintf(stderr, "usage: bench-reader [--floor | --load] [--expat] FILE.xlsx\n"
                         "Times loading a workbook and touching every cell's displayed text,\n"
                         "against streaming its worksheet XML through a bare expat parser.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool floor = true;
    bool load = true;
    bool scanner = true;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--floor")
            load = false;
        else if (arg == "--load")
            floor = false;
        else if (arg == "--expat")
            scanner = false;
        else if (!path && !arg.starts_with("--"))
            path = argv[i];
        else
            return usage();
    }
    if (!path || (!floor && !load))
        return usage();

    try {
        // Lines of key=value for run.sh, then a sentence for a person.
        FloorResult f;
        if (floor) {
            f = runFloor(path);
            std::printf("floor_ms=%.1f\nfloor_sheet_xml_bytes=%llu\nfloor_shared_strings_ms=%.1f\n", f.sheetsMs,
                        static_cast<unsigned long long>(f.sheetBytes), f.stringsMs);
        }
        LoadResult l;
        if (load) {
            l = runLoad(path, scanner);
            std::printf("load_ms=%.1f\nread_ms=%.1f\ntext_ms=%.1f\ncells=%llu\ntext_bytes=%llu\n"
                        "peak_rss_kb=%ld\nread_allocations=%llu\ntext_allocations=%llu\n",
                        l.readMs + l.textMs, l.readMs, l.textMs, static_cast<unsigned long long>(l.cells),
                        static_cast<unsigned long long>(l.textBytes), l.peakRssKb,
                        static_cast<unsigned long long>(l.readAllocations),
                        static_cast<unsigned long long>(l.textAllocations));
        }
        if (floor && load) {
            std::printf("ratio=%.2f\n", (l.readMs + l.textMs) / f.sheetsMs);
            std::printf("# load %.0f ms (read %.0f + text %.0f) for %llu cells, floor %.0f ms, "
                        "ratio %.2f, peak RSS %.1f MB\n",
                        l.readMs + l.textMs, l.readMs, l.textMs, static_cast<unsigned long long>(l.cells), f.sheetsMs,
                        (l.readMs + l.textMs) / f.sheetsMs, l.peakRssKb / 1024.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-reader: %s\n", e.what());
        return 1;
    }
    return 0;
}
