#include "engine/ExcelChecks.h"

#include "platform/spreadsheet/Spreadsheet.h"

#include <memory>
#include <string>

namespace orvanel::engine {

bool CheckExcelStarts(spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    std::unique_ptr<spreadsheet::Application> probe;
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

bool IsExcelRunning(spreadsheet::ApplicationProvider& spreadsheet)
{
    try {
        const std::unique_ptr<spreadsheet::Application> running = spreadsheet.findRunning();
        return running && spreadsheet::isSpreadsheetApplicationName(running->name());
    } catch (...) {
        return false;
    }
}

bool AskIfExcelOpen(spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    if (!IsExcelRunning(spreadsheet))
        return false;
    return !host.askYesNo(std::string(kExcelOpenQuestion));
}

}  // namespace orvanel::engine
