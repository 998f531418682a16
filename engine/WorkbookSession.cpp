#include "engine/WorkbookSession.h"

namespace orvanel::engine {

std::unique_ptr<spreadsheet::Application> OpenWorkbookInExcel(spreadsheet::ApplicationProvider& provider,
                                                              const std::string& workbookPath)
{
    std::unique_ptr<spreadsheet::Application> application = provider.create();
    use(application).open(workbookPath);
    return application;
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

std::string WorkbookSession::text(std::int64_t row, std::int64_t column) const
{
    return use(worksheet).text(std::int32_t(row), std::int32_t(column));
}

}  // namespace orvanel::engine
