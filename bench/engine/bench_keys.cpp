// bench-keys [REPEATS]
//
// The cost of making a worksheet's record keys unique: a full row of 16,384
// headers, all of one name and all different, each made into keys REPEATS
// times. Prints the fastest, median and slowest time of one row in
// milliseconds, and the time per header of the median.
#include "engine/JsonText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kColumns = 16384;

void measure(const char* label, const std::vector<std::string>& headers, int repeats)
{
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        const std::vector<std::string> keys = orvanel::engine::uniqueKeys(headers);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bytes += keys.back().size();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%s: headers=%zu min_ms=%.3f median_ms=%.3f max_ms=%.3f per_header_ns=%.1f (%zu)\n", label,
                headers.size(), times.front(), median, times.back(), median * 1e6 / double(headers.size()), bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    measure("equal", std::vector<std::string>(kColumns, "Amount"), repeats);
    std::vector<std::string> distinct;
    for (std::size_t i = 0; i < kColumns; ++i)
        distinct.push_back("Amount " + std::to_string(i + 1));
    measure("distinct", distinct, repeats);
    // Every header empty: each key is its column's letters.
    measure("empty", std::vector<std::string>(kColumns), repeats);
    return 0;
}
