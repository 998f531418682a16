// orvanel-convert: the conversion run without a window. The files are the
// list, in order; the options stand for the window's save mode and
// destination choices.
#include "engine/ConversionRun.h"
#include "engine/ErrorReport.h"
#include "engine/Host.h"
#include "engine/SaveModes.h"
#include "engine/TextLayout.h"
#include "platform/spreadsheet/EmbeddedApplication.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orvanel;

constexpr std::string_view kUsage =
    "usage: orvanel-convert [--mode book|sheet|row|column] [--format classic|json|jsonl]\n"
    "                       (--out DIR | --beside | --stdout) FILE...\n"
    "\n"
    "Converts each workbook FILE, in the order given, into JSON text files.\n"
    "\n"
    "  --mode book     one file per workbook: NAME.json (the default)\n"
    "  --mode sheet    one file per worksheet: NAME_1.json, NAME_2.json, ...\n"
    "  --mode row      one file per data row, numbered across the worksheets\n"
    "  --mode column   one file per data column, numbered across the worksheets\n"
    "  --format classic  the program's own layout (the default)\n"
    "  --format json     standard JSON: NAME.json\n"
    "  --format jsonl    JSON Lines, one record a line: NAME.jsonl\n"
    "  --stdout        write to standard output instead of files: --format jsonl\n"
    "                  with --mode book (any number of workbooks, records one\n"
    "                  after another), or --format json with one workbook\n"
    "  --out DIR       write the files into the folder DIR, which must exist\n"
    "  --beside        write the files into the folder of each workbook; DIR,\n"
    "                  or else the current folder, must still exist\n"
    "  --help          show this text\n"
    "\n"
    "A file already at the output path is deleted first, in every mode. JSON and\n"
    "JSON Lines files appear complete or not at all.\n"
    "Unlike the window, orvanel-convert does not ask whether to go on when a\n"
    "spreadsheet application is already running: nobody is there to answer.\n"
    "\n"
    "Exit status: 0 when every workbook was converted without an Application\n"
    "Error report, 1 when at least one report was shown (on stderr), 2 for a\n"
    "usage error, no files, or a destination folder that does not exist.\n";

struct Options {
    std::string_view modeCaption = engine::kSaveAllSheetsCaption;
    std::string destination;
    bool hasDestination = false;
    bool beside = false;
    bool help = false;
    engine::TextLayout layout = engine::TextLayout::Classic;
    bool toStandardOutput = false;
    std::vector<std::string> files;
};

// Parses the arguments; on a usage error returns false with a message.
bool parseArguments(int argc, char** argv, Options& options, std::string& error)
{
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyFiles || arg.empty() || arg.front() != '-' || arg == "-") {
            options.files.emplace_back(arg);
            continue;
        }
        std::string_view value;
        std::string_view name = arg;
        const bool takesValue = arg.starts_with("--mode") || arg.starts_with("--out") || arg.starts_with("--format");
        if (takesValue) {
            if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                error = std::string(arg) + " needs a value";
                return false;
            }
        }
        if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--beside") {
            options.beside = true;
        } else if (arg == "--stdout") {
            options.toStandardOutput = true;
        } else if (name == "--format") {
            if (value == "classic")
                options.layout = engine::TextLayout::Classic;
            else if (value == "json")
                options.layout = engine::TextLayout::Json;
            else if (value == "jsonl")
                options.layout = engine::TextLayout::JsonLines;
            else {
                error = "unknown format \"" + std::string(value) + "\" (classic, json or jsonl)";
                return false;
            }
        } else if (name == "--out") {
            options.destination = std::string(value);
            options.hasDestination = true;
        } else if (name == "--mode") {
            if (value == "book")
                options.modeCaption = engine::kSaveAllSheetsCaption;
            else if (value == "sheet")
                options.modeCaption = engine::kSaveEachSheetCaption;
            else if (value == "row")
                options.modeCaption = engine::kSaveEachRowCaption;
            else if (value == "column")
                options.modeCaption = engine::kSaveEachColumnCaption;
            else {
                error = "unknown mode \"" + std::string(value) + "\" (book, sheet, row or column)";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    if (options.help)
        return true;
    if (options.toStandardOutput) {
        if (options.hasDestination || options.beside) {
            error = "--stdout takes neither --out nor --beside";
            return false;
        }
        if (options.modeCaption != engine::kSaveAllSheetsCaption || options.layout == engine::TextLayout::Classic ||
            (options.layout == engine::TextLayout::Json && options.files.size() != 1)) {
            error = "--stdout needs --mode book and --format jsonl, or --format json with one workbook";
            return false;
        }
        return true;
    }
    if (!options.hasDestination && !options.beside) {
        error = "choose --out DIR, --beside or --stdout";
        return false;
    }
    return true;
}

// The list holds full paths, as the window's list does.
std::string fullPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return path;
        buffer.resize(buffer.size() * 2);
    }
    std::string cwd(buffer.data());
    // Leading "." and ".." segments are taken off against the current folder
    // (which holds no links), so that their dots never reach the base name:
    // "./data" must give "data.json", not ".json".
    std::string_view rest = path;
    for (;;) {
        if (rest == "." || rest.starts_with("./")) {
            rest.remove_prefix(1);
        } else if (rest == ".." || rest.starts_with("../")) {
            rest.remove_prefix(2);
            const std::size_t cut = cwd.rfind('/');
            if (cut != std::string::npos)
                cwd.erase(cut == 0 ? 1 : cut);
        } else {
            break;
        }
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
    }
    return cwd == "/" ? cwd + std::string(rest) : cwd + "/" + std::string(rest);
}

class CommandLineSurface : public engine::RunSurface {
public:
    explicit CommandLineSurface(const Options& options) : options_(options)
    {
        for (const std::string& file : options.files)
            entries_.push_back(fullPath(file));
    }

    int entryCount() const override { return int(entries_.size()); }
    std::string entryPath(int position) const override { return entries_.at(std::size_t(position - 1)); }
    std::string destinationText() const override { return options_.hasDestination ? options_.destination : "."; }
    bool saveToChosenFolder() const override { return !options_.beside && !options_.toStandardOutput; }
    bool saveInFolderOfOriginal() const override { return options_.beside; }
    engine::TextLayout textLayout() const override { return options_.layout; }
    bool toStandardOutput() const override { return options_.toStandardOutput; }
    std::string selectedModeCaption() const override { return std::string(options_.modeCaption); }
    void setProgressValue(double) override {}
    void showDefaultPointer() override {}

private:
    const Options& options_;
    std::vector<std::string> entries_;
};

// Line breaks of the report's text (CR LF, lone CR) as the console's.
std::string consoleLines(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

class ConsoleHost : public engine::Host {
public:
    // With `dataOnStdout` the converted text owns standard output, and
    // "Done." goes to standard error with everything else.
    explicit ConsoleHost(bool dataOnStdout) : showProgress_(::isatty(STDERR_FILENO) == 1), dataOnStdout_(dataOnStdout)
    {}

    int reportCount() const { return reports_; }

    void setProgressText(const std::string& text) override
    {
        // A new workbook: the reports of the last one are complete.
        if (text.starts_with(engine::kProcessingPrefix))
            flushRepeats();
        if (!showProgress_)
            return;
        const auto now = std::chrono::steady_clock::now();
        // Per-row texts come fast; the terminal needs only a few a second.
        if (!text.starts_with(engine::kProcessingPrefix) && now - lastDrawn_ < std::chrono::milliseconds(100))
            return;
        lastDrawn_ = now;
        std::string line(1, '\r');
        line.append(fitToTerminal(text)).append("\033[K");
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        progressShown_ = true;
    }

    void showBusyPointer() override {}
    void processEvents() override {}

    // A report like the one before it (the same description in the same
    // procedure) is counted, not printed: a storm of equal failures for one
    // workbook becomes its first report and one line with the count.
    void reportError(const std::string& description, const std::string& location, int step) override
    {
        ++reports_;
        if (description == lastDescription_ && location == lastLocation_) {
            ++repeats_;
            return;
        }
        flushRepeats();
        lastDescription_ = description;
        lastLocation_ = location;
        clearProgress();
        std::cerr << engine::kErrorReportTitle << '\n'
                  << consoleLines(engine::errorReportText(description, location, step)) << "\n\n";
    }

    void showMessage(const std::string& text) override
    {
        flushRepeats();
        clearProgress();
        std::ostream& out = text == engine::kDoneMessage && !dataOnStdout_ ? std::cout : std::cerr;
        out << consoleLines(text) << std::endl;
    }

    bool askYesNo(const std::string&) override { return true; }

private:
    void flushRepeats()
    {
        if (repeats_ > 0) {
            clearProgress();
            std::cerr << "(" << repeats_ << " more like this)\n\n";
        }
        repeats_ = 0;
        lastDescription_.clear();
        lastLocation_.clear();
    }

    void clearProgress()
    {
        if (!progressShown_)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        progressShown_ = false;
    }

    // At most one character less than the terminal's width, cut between
    // UTF-8 characters.
    static std::string fitToTerminal(const std::string& text)
    {
        winsize size{};
        if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col < 2)
            return text;
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters == size.ws_col)
                return text.substr(0, i);
        }
        return text;
    }

    bool showProgress_;
    bool dataOnStdout_;
    bool progressShown_ = false;
    int reports_ = 0;
    int repeats_ = 0;
    std::string lastDescription_;
    std::string lastLocation_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseArguments(argc, argv, options, error)) {
        std::cerr << "orvanel-convert: " << error << "\n\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    CommandLineSurface surface(options);
    ConsoleHost host(options.toStandardOutput);
    spreadsheet::EmbeddedApplicationProvider spreadsheet;
    const engine::RunEnd end = engine::runConversion(surface, spreadsheet, host, /*askIfExcelOpen=*/false);
    if (end != engine::RunEnd::Done)
        return 2;
    return host.reportCount() > 0 ? 1 : 0;
}
