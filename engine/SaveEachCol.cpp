#include "engine/ErrorReport.h"
#include "engine/JsonLayout.h"
#include "engine/OutputNames.h"
#include "engine/RecordSteps.h"
#include "engine/SaveModes.h"
#include "engine/StepGuard.h"
#include "engine/TextWriter.h"
#include "engine/WorkbookSession.h"

namespace orvanel::engine {

void SaveEachCol(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    StepGuard guard(host, kSaveEachColLocation);
    WorkbookSession book;
    std::string line;
    std::string columnFile;
    std::int64_t n = 0;

    guard.step(100, [&] { book.application = OpenWorkbookInExcel(spreadsheet, workbookPath); });
    guard.step(102, [&] { book.selectLastWorkbook(); });
    guard.step(104, [&] { n = 1; });
    guard.forEach(106, 146, [&] { return book.firstWorksheet(); }, [&] { return book.nextWorksheet(); }, [&] {
        guard.step(108, [&] { book.readLastRow(); });
        guard.step(110, [&] { book.readLastColumn(); });
        if (!guard.test(112, [&] { return book.worksheetHasData(); }))
            return;
        const std::int32_t lastRow = book.lastRow;
        const std::int32_t lastColumn = book.lastColumn;
        for (std::int64_t c = 1; c <= lastColumn; ++c) {
            showRecordProgress(guard, host, c, 116);
            guard.step(122, [&] { columnFile = numberedOutputPath(outputPath, n); });
            guard.step(124, [&] { ++n; });
            guard.step(126, [&] { WriteTextFile(layout::kFileStart, columnFile, kStartFile); });
            guard.step(128, [&] { WriteTextFile(layout::kRecordStart, columnFile, kAppendToFile); });
            for (std::int64_t r = 2; r <= lastRow; ++r)
                writeCellLine(guard, host, book, line, r, c, r == lastRow, columnFile, 132);
            guard.step(142, [&] {
                WriteTextFile(layout::kRecordEnd, columnFile, kAppendToFile);
                WriteTextFile(layout::kFileEnd, columnFile, kAppendToFile);
            });
        }
    });
    book.end(guard, 148);
}

}  // namespace orvanel::engine
