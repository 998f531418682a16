// Finding a spreadsheet application that the current user already has
// running, from the process table. What counts (by the process's command
// name in /proc/PID/comm or the file name of its argv[0]):
//   - LibreOffice: "soffice.bin", "soffice" or "oosplash" (Calc runs inside
//     the suite's shared process, so any LibreOffice process counts);
//   - Gnumeric: "gnumeric";
//   - the Windows spreadsheet application under a compatibility layer such as
//     Wine: "EXCEL.EXE", in any letter case.
// Only processes whose real user id is the current user's count; zombies and
// this process itself do not.
#pragma once

#include "platform/spreadsheet/Spreadsheet.h"

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvanel::spreadsheet {

struct RunningSpreadsheet {
    int pid = 0;
    std::string name;  // one of the names in Spreadsheet.h
};

// The first matching process under `procRoot` (normally "/proc") owned by
// `uid`, or nothing.
std::optional<RunningSpreadsheet> findRunningSpreadsheet(const std::string& procRoot, uid_t uid);

// A handle to a running instance: it tells its name; it cannot be driven,
// so every other operation fails.
class RunningApplication : public Application {
public:
    explicit RunningApplication(RunningSpreadsheet found) : found_(std::move(found)) {}
    std::string name() const override { return found_.name; }
    int pid() const { return found_.pid; }
    void open(const std::string& path) override;
    int workbookCount() const override;
    std::shared_ptr<Workbook> workbook(int position) const override;
    void closeAll() override;
    void setDisplayAlerts(bool on) override;
    void quit() override;

private:
    [[noreturn]] void refuse() const;
    RunningSpreadsheet found_;
};

// The running instance of the current user, from /proc, or null.
std::unique_ptr<Application> findRunningApplication();

}  // namespace orvanel::spreadsheet
