// bench-convert run CONVERT MODE WORKBOOK OUTDIR [OPTION...]
//     Runs CONVERT --mode MODE --out OUTDIR [OPTION...] WORKBOOK and prints
//     its wall time, processor time and peak resident memory.
// bench-convert floor WORKBOOK REFDIR OUTDIR
//     The floor of the same work: loads the workbook with the reader, then
//     writes the bytes of the classic-layout files the conversion left in
//     REFDIR as the conversion does: one open per file, one write per record
//     (the file's opening brace with the first record, its closing "}" on
//     its own), one close, into OUTDIR. The pieces are read before timing.
#include "platform/readers/ReadWorkbook.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMs(const rusage& usage)
{
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double ownCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return cpuMs(usage);
}

int run(const char* convert, const char* mode, const char* workbook, const char* outDir, char** options,
        int optionCount)
{
    std::vector<char*> args{const_cast<char*>(convert), const_cast<char*>("--mode"), const_cast<char*>(mode),
                            const_cast<char*>("--out"), const_cast<char*>(outDir)};
    args.insert(args.end(), options, options + optionCount);
    args.push_back(const_cast<char*>(workbook));
    args.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(convert, args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = msSince(start);
    std::printf("exit=%d\nconvert_ms=%.0f\nconvert_cpu_ms=%.0f\npeak_rss_kb=%ld\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, ms, cpuMs(usage), usage.ru_maxrss);
    return 0;
}

struct OutputFile {
    std::string name;
    std::string text;
    std::vector<std::size_t> ends;  // end of each piece: each record's, then the file's
};

// The number in NAME_N.json, for ordering; 0 for NAME.json.
long numberOf(const std::string& name)
{
    const std::size_t underscore = name.rfind('_');
    return underscore == std::string::npos ? 0 : std::atol(name.c_str() + underscore + 1);
}

std::vector<OutputFile> readPieces(const std::string& refDir)
{
    std::vector<OutputFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(refDir)) {
        OutputFile file;
        file.name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string recordEnd = "\t}\r\n";
        for (std::size_t at = file.text.find(recordEnd); at != std::string::npos;
             at = file.text.find(recordEnd, at + recordEnd.size()))
            file.ends.push_back(at + recordEnd.size());
        if (file.ends.empty() || file.ends.back() != file.text.size())
            file.ends.push_back(file.text.size());
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const OutputFile& a, const OutputFile& b) { return numberOf(a.name) < numberOf(b.name); });
    return files;
}

[[noreturn]] void fail(const std::string& path)
{
    std::perror(path.c_str());
    std::exit(1);
}

int floor(const char* workbook, const char* refDir, const std::string& outDir)
{
    const std::vector<OutputFile> files = readPieces(refDir);
    const double cpuStart = ownCpuMs();
    const auto start = Clock::now();
    std::size_t cells = 0;
    {
        const auto book = orvanel::readers::readWorkbook(workbook);
        for (const auto& sheet : book.sheets)
            cells += sheet.cells().size();
    }
    const double loadMs = msSince(start);
    const auto writing = Clock::now();
    std::size_t calls = 0;
    std::size_t bytes = 0;
    for (const OutputFile& file : files) {
        const std::string path = outDir + "/" + file.name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_TRUNC, 0666);
        if (fd < 0)
            fail(path);
        std::size_t from = 0;
        for (const std::size_t end : file.ends) {
            if (write(fd, file.text.data() + from, end - from) != ssize_t(end - from))
                fail(path);
            from = end;
            ++calls;
        }
        if (close(fd) != 0)
            fail(path);
        bytes += file.text.size();
    }
    const double writeMs = msSince(writing);
    const double cpu = ownCpuMs() - cpuStart;
    std::printf("cells=%zu\nfiles=%zu\ncalls=%zu\nbytes=%zu\nload_ms=%.0f\nwrite_ms=%.0f\nfloor_ms=%.0f\n"
                "floor_cpu_ms=%.0f\n",
                cells, files.size(), calls, bytes, loadMs, writeMs, loadMs + writeMs, cpu);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "run" && argc >= 6)
        return run(argv[2], argv[3], argv[4], argv[5], argv + 6, argc - 6);
    if (command == "floor" && argc == 5)
        return floor(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: bench-convert run CONVERT MODE WORKBOOK OUTDIR [OPTION...]\n"
                         "       bench-convert floor WORKBOOK REFDIR OUTDIR\n");
    return 2;
}
