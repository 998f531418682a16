// bench-render FILE.xlsx [REPEATS]
//
// The cost of displayed texts: loads a workbook, then renders every cell's
// displayed text REPEATS times and prints the average per cell, overall and
// for each number format the numbers use. Loading is not timed.
#include "platform/numfmt/NumberFormat.h"
#include "platform/readers/ReadWorkbook.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-render FILE.xlsx [REPEATS]\n");
        return 2;
    }
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        const auto book = orvanel::readers::readWorkbook(argv[1]);

        std::size_t cells = 0, bytes = 0;
        const auto start = Clock::now();
        for (int i = 0; i < repeats; ++i)
            for (const auto& sheet : book.sheets)
                for (const auto& cell : sheet.cells()) {
                    bytes += book.displayText(cell).size();
                    ++cells;
                }
        const double all = nanosecondsSince(start) / double(cells);

        // Numbers only, grouped by their format, through the renderer itself.
        std::map<std::uint32_t, std::vector<double>> byFormat;
        for (const auto& sheet : book.sheets)
            for (const auto& cell : sheet.cells())
                if (cell.kind == orvanel::workbook::CellKind::Number) {
                    const std::uint32_t style = cell.style;
                    const std::uint32_t id = style < book.styleFormatIds.size() ? book.styleFormatIds[style] : 0;
                    byFormat[id].push_back(cell.number);
                }
        std::printf("cells=%zu\nbytes=%zu\nall_cells_ns=%.1f\n", cells / std::size_t(repeats),
                    bytes / std::size_t(repeats), all);
        for (const auto& [id, values] : byFormat) {
            auto code = book.formatCodes.find(id);
            const auto format = code != book.formatCodes.end() ? orvanel::numfmt::NumberFormat::fromCode(code->second)
                                                               : orvanel::numfmt::NumberFormat::fromBuiltin(int(id));
            std::size_t sink = 0;
            const auto t = Clock::now();
            for (int i = 0; i < repeats; ++i)
                for (double v : values)
                    sink += format.formatNumber(v, book.date1904).size();
            const double ns = nanosecondsSince(t) / double(values.size() * std::size_t(repeats));
            std::printf("format %u (%s): %zu numbers, %.1f ns each (%zu bytes)\n", id,
                        code != book.formatCodes.end() ? code->second.c_str() : "built-in", values.size(), ns,
                        sink / std::size_t(repeats));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
