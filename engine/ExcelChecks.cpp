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
    const std::string question = RunningApplicationCheck(spreadsheet).question();
    return !question.empty() && !host.askYesNo(question);
}

std::string RunningApplicationCheck::question()
{
    return IsExcelRunning(spreadsheet_) ? std::string(kExcelOpenQuestion) : std::string();
}

}  // namespace orvanel::engine
