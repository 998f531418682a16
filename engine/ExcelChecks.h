// The spreadsheet application checks around a conversion: can an instance be
// created at all (at start-up), and is one already running (before a run).
// Questions and messages go through the host.
#pragma once

#include "engine/BeforeRunCheck.h"
#include "engine/RunNames.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <string_view>

namespace orvanel::engine {

inline constexpr std::string_view kExcelCannotStartMessage =
    "Error 842001. A normal instance of Excel could not be created.\r\n\r\n"
    "1. Please make sure Excel is installed on this computer.\r\n\r\n"
    "2. Please open Excel normally and make sure a blank spreadsheet opens immediately without any "
    "interrupting window (such as an Excel file recovery window).\r\n\r\n"
    "3. Please make sure that when you double-click on a XLS or XLSX file that Excel opens normally "
    "without any interrupting messages.\r\n\r\n"
    "4. All versions of Excel are supported by this software except for the rare Excel Starter and "
    "Student editions.";

inline constexpr std::string_view kExcelOpenQuestion =
    "Excel may be open. It is recommended that you close Excel first.\r"
    "Use Ctrl+Alt+Del > Task Manager > EXCEL.EXE if necessary.\r\n\r\n"
    "Would you like to proceed anyway?";

// Creates a probe instance and releases it (it is not quit). When none can
// be created, shows the message above and returns false: the caller must then
// end the program at once, without any further start-up or saving.
bool CheckExcelStarts(spreadsheet::ApplicationProvider& spreadsheet, Host& host);

// True when a running instance was found and it is a spreadsheet
// application; every failure counts as none running.
bool IsExcelRunning(spreadsheet::ApplicationProvider& spreadsheet);

// Before a run: false to go on; true when the person chose not to go on
// after being told an instance is running.
bool AskIfExcelOpen(spreadsheet::ApplicationProvider& spreadsheet, Host& host);

// The question above whenever an instance is running, for a program that
// drives the application during a run.
class RunningApplicationCheck : public BeforeRunCheck {
public:
    explicit RunningApplicationCheck(spreadsheet::ApplicationProvider& spreadsheet) : spreadsheet_(spreadsheet) {}
    std::string question() override;

private:
    spreadsheet::ApplicationProvider& spreadsheet_;
};

}  // namespace orvanel::engine
