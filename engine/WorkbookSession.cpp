#include "engine/WorkbookSession.h"

namespace orvanel::engine {

std::unique_ptr<spreadsheet::Application> OpenWorkbookInExcel(spreadsheet::ApplicationProvider& provider,
                                                              const std::string& workbookPath)
{
    std::unique_ptr<spreadsheet::Application> application = provider.create();
    use(application).open(workbookPath);
    return application;
}

void WorkbookSession::begin(StepGuard& guard, spreadsheet::ApplicationProvider& provider,
                            const std::string& workbookPath)
{
    guard.step(100, [&] { application = OpenWorkbookInExcel(provider, workbookPath); });
    guard.step(102, [&] { selectLastWorkbook(); });
}

void WorkbookSession::selectLastWorkbook()
{
    auto& app = use(application);
    workbook = app.workbook(app.workbookCount());
}

bool WorkbookSession::firstWorksheet()
{
    const int count = use(workbook).worksheetCount();
    if (count < 1)
        return false;
    worksheet = workbook->worksheet(1);
    worksheetCount = count;
    worksheetPosition = 1;
    return true;
}

bool WorkbookSession::nextWorksheet()
{
    if (worksheetPosition >= worksheetCount)
        return false;
    worksheet = use(workbook).worksheet(worksheetPosition + 1);
    ++worksheetPosition;
    return true;
}

void WorkbookSession::readLastRow() { lastRow = use(worksheet).lastRow(); }

void WorkbookSession::readLastColumn() { lastColumn = use(worksheet).lastColumn(); }

bool WorkbookSession::readUsedRange(StepGuard& guard, int firstStep)
{
    guard.step(firstStep, [&] { readLastRow(); });
    guard.step(firstStep + 2, [&] { readLastColumn(); });
    return guard.test(firstStep + 4, [&] { return worksheetHasData(); });
}

std::string WorkbookSession::text(std::int64_t row, std::int64_t column) const
{
    return use(worksheet).text(std::int32_t(row), std::int32_t(column));
}

void WorkbookSession::end(StepGuard& guard, int firstStep)
{
    guard.step(firstStep, [&] { use(application).setDisplayAlerts(false); });
    guard.step(firstStep + 2, [&] { use(application).closeAll(); });
    guard.step(firstStep + 4, [&] { use(application).quit(); });
    guard.step(firstStep + 6, [&] {
        worksheet.reset();
        workbook.reset();
    });
    guard.step(firstStep + 8, [&] { application.reset(); });
}

}  // namespace orvanel::engine
