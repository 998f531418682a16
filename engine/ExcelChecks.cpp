#include "engine/ExcelChecks.h"

#include "platform/spreadsheet/RunningApplication.h"

#include <memory>
#include <string>

namespace orvanel::engine {

bool CheckExcelStarts(sheet::ApplicationProvider& spreadsheet, Host& host)
{
    std::unique_ptr<sheet::Application> probe;
    try {
        probe = spreadsheet.create();
    } catch (...) {
        // A failed creation counts as an empty result.
    }
    if (probe)
        return true;
    host.showMessage(std::string(kExcelCannotStartMessage));
    return false;
}

bool IsExcelRunning(sheet::ApplicationProvider& spreadsheet)
{
    try {
        const std::unique_ptr<sheet::Application> running = spreadsheet.findRunning();
        return running && sheet::isSpreadsheetApplicationName(running->name());
    } catch (...) {
        return false;
    }
}

bool AskIfExcelOpen(sheet::ApplicationProvider& spreadsheet, Host& host)
{
    if (!IsExcelRunning(spreadsheet))
        return false;
    return !host.askYesNo(std::string(kExcelOpenQuestion));
}

}  // namespace orvanel::engine
