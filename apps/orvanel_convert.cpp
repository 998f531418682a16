// orvanel-convert: the conversion run without a window. The files are the
// list, in order; the options stand for the window's save mode and
// destination choices.
#include "ConvertArguments.h"
#include "engine/ConversionRun.h"
#include "engine/SaveModes.h"
#include "engine/SheetList.h"
#include "engine/TextLayout.h"
#include "platform/spreadsheet/EmbeddedApplication.h"
#include "run/ErrorReport.h"
#include "run/Host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orvanel;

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
    explicit CommandLineSurface(const convert::Arguments& options) : options_(options)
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
    engine::StructuredOptions structuredOptions() const override { return options_.structured; }
    std::string selectedModeCaption() const override { return std::string(options_.modeCaption); }
    void setProgressValue(double) override {}
    void showDefaultPointer() override {}

private:
    const convert::Arguments& options_;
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

class ConsoleHost : public run::Host {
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
        std::cerr << run::kErrorReportTitle << '\n'
                  << consoleLines(run::errorReportText(description, location, step)) << "\n\n";
    }

    void showMessage(const std::string& text) override
    {
        flushRepeats();
        clearProgress();
        std::ostream& out = text.starts_with(engine::kDoneMessage) && !dataOnStdout_ ? std::cout : std::cerr;
        out << consoleLines(text) << std::endl;
    }

    bool askYesNo(const std::string&) override { return true; }

    void noteUncachedFormulas(const std::string& workbookPath, std::int64_t count) override
    {
        flushRepeats();
        clearProgress();
        std::cerr << workbookPath << ": " << count << (count == 1 ? " formula cell has" : " formula cells have")
                  << " no stored value\n";
    }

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

// --list-sheets: each workbook's path, then its worksheets; 1 when a
// workbook cannot be read (said on stderr), else 0.
int listSheets(const std::vector<std::string>& files)
{
    int status = 0;
    spreadsheet::EmbeddedApplicationProvider provider;
    for (const std::string& file : files) {
        try {
            const auto application = provider.create();
            application->open(fullPath(file));
            const auto workbook = application->workbook(application->workbookCount());
            std::cout << file << '\n' << engine::worksheetListing(*workbook);
            application->closeAll();
        } catch (const spreadsheet::SpreadsheetError& e) {
            std::cerr << "orvanel-convert: " << e.what() << '\n';
            status = 1;
        }
    }
    return status;
}

int main(int argc, char** argv)
{
    convert::Arguments options;
    std::string error;
    if (!convert::parseArguments(argc, argv, options, error)) {
        std::cerr << "orvanel-convert: " << error << "\nTry 'orvanel-convert --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << convert::kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "orvanel-convert " ORVANEL_VERSION "\n";
        return 0;
    }
    std::error_code ec;
    if (options.hasDestination && std::filesystem::exists(options.destination, ec) &&
        !std::filesystem::is_directory(options.destination, ec)) {
        std::cerr << "orvanel-convert: " << options.destination << ": not a folder\n";
        return 2;
    }
    if (options.listSheets) {
        if (options.files.empty()) {
            std::cerr << "orvanel-convert: --list-sheets needs at least one FILE\n";
            return 2;
        }
        return listSheets(options.files);
    }
    CommandLineSurface surface(options);
    ConsoleHost host(options.toStandardOutput);
    spreadsheet::EmbeddedApplicationProvider spreadsheet;
    const engine::RunEnd end = engine::runConversion(surface, spreadsheet, host, /*askIfExcelOpen=*/false);
    if (end != engine::RunEnd::Done)
        return 2;
    return host.reportCount() > 0 ? 1 : 0;
}
