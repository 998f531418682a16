// What the reader benchmarks share: the clock, peak memory, and the floor
// they measure against, one zip entry streamed through expat with empty
// handlers.
#pragma once

#include <expat.h>
#include <sys/resource.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvanel::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline long peakRssKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Streams one zip entry through a parser with empty handlers; the bytes of
// XML it read.
inline std::uint64_t parseZipEntry(zip_t* archive, zip_uint64_t index, const char* name)
{
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        throw std::runtime_error(std::string("cannot open ") + name + ": " + zip_strerror(archive));
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    constexpr int kChunk = 256 * 1024;
    std::uint64_t total = 0;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, kChunk);
        if (!buffer)
            throw std::runtime_error("out of memory");
        const zip_int64_t got = zip_fread(file, buffer, kChunk);
        if (got < 0)
            throw std::runtime_error(std::string("cannot read ") + name);
        total += std::uint64_t(got);
        if (XML_ParseBuffer(parser, int(got), got == 0) != XML_STATUS_OK)
            throw std::runtime_error(std::string(name) + ": " + XML_ErrorString(XML_GetErrorCode(parser)));
        if (got == 0)
            break;
    }
    XML_ParserFree(parser);
    zip_fclose(file);
    return total;
}

}  // namespace orvanel::bench
