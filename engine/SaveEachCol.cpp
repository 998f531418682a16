#include "engine/JsonLayout.h"
#include "engine/OutputNames.h"
#include "engine/RecordSteps.h"
#include "engine/ReportLocations.h"
#include "engine/RunNames.h"
#include "engine/SaveModes.h"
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

    book.begin(guard, spreadsheet, workbookPath);
    guard.step(104, [&] { n = 1; });
    guard.forEach(
        106, 146, [&] { return book.firstWorksheet(); }, [&] { return !host.stopRequested() && book.nextWorksheet(); },
        [&] {
            if (!book.readUsedRange(guard, 108))
                return;
            const std::int32_t lastRow = book.lastRow;
            const std::int32_t lastColumn = book.lastColumn;
            for (std::int64_t c = 1; c <= lastColumn && !host.stopRequested(); ++c) {
                showRecordProgress(guard, host, c, 116);
                startRecordFile(guard, outputPath, n, columnFile, 122);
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
