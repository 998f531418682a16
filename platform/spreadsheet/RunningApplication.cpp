#include "platform/spreadsheet/RunningApplication.h"

#include "platform/text/Ascii.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvanel::spreadsheet {

namespace {

std::string readSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file name of argv[0], with "/" and "\" both taken as separators.
std::string programFileName(const std::string& cmdline)
{
    const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
    const std::size_t cut = argv0.find_last_of("/\\");
    return cut == std::string::npos ? argv0 : argv0.substr(cut + 1);
}

std::optional<std::string_view> applicationOf(std::string_view command)
{
    if (command == "soffice.bin" || command == "soffice" || command == "oosplash")
        return kLibreOfficeName;
    if (command == "gnumeric")
        return kGnumericName;
    if (text::equalsIgnoringCase(command, "excel.exe"))
        return kExcelName;
    return std::nullopt;
}

// Real user id and state from /proc/PID/status.
bool ownedLiveProcess(const std::string& status, uid_t uid)
{
    std::istringstream in(status);
    std::string line;
    bool owned = false;
    bool zombie = false;
    while (std::getline(in, line)) {
        if (line.starts_with("Uid:")) {
            std::istringstream ids(line.substr(4));
            long long realUid = -1;
            owned = (ids >> realUid) && realUid == static_cast<long long>(uid);
        } else if (line.starts_with("State:")) {
            zombie = line.find('Z') != std::string::npos || line.find('X') != std::string::npos;
        }
    }
    return owned && !zombie;
}

}  // namespace

std::optional<RunningSpreadsheet> findRunningSpreadsheet(const std::string& procRoot, uid_t uid)
{
    DIR* dir = ::opendir(procRoot.c_str());
    if (!dir)
        return std::nullopt;
    const int self = int(::getpid());
    std::optional<RunningSpreadsheet> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view pidText(entry->d_name);
        if (pidText.empty() ||
            !std::all_of(pidText.begin(), pidText.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (pidText.size() > 9)
            continue;
        const int pid = std::stoi(std::string(pidText));
        if (pid == self)
            continue;
        const std::string base = procRoot + "/" + std::string(pidText) + "/";
        std::string comm = readSmallFile(base + "comm");
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0'))
            comm.pop_back();
        auto application = applicationOf(comm);
        if (!application)
            application = applicationOf(programFileName(readSmallFile(base + "cmdline")));
        if (application && ownedLiveProcess(readSmallFile(base + "status"), uid)) {
            found = RunningSpreadsheet{pid, std::string(*application)};
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool isSpreadsheetApplicationName(std::string_view name)
{
    return name == kLibreOfficeName || name == kGnumericName || name == kExcelName;
}

void RunningApplication::refuse() const
{
    throw SpreadsheetError("The running " + found_.name + " cannot be driven by Orvanel.");
}

void RunningApplication::open(const std::string&) { refuse(); }
int RunningApplication::workbookCount() const { refuse(); }
std::shared_ptr<Workbook> RunningApplication::workbook(int) const { refuse(); }
void RunningApplication::closeAll() { refuse(); }
void RunningApplication::setDisplayAlerts(bool) { refuse(); }
void RunningApplication::quit() { refuse(); }

std::unique_ptr<Application> findRunningApplication()
{
    try {
        if (auto found = findRunningSpreadsheet("/proc", ::getuid()))
            return std::make_unique<RunningApplication>(std::move(*found));
    } catch (...) {
        // An unreadable process table counts as no running instance.
    }
    return nullptr;
}

}  // namespace orvanel::spreadsheet
