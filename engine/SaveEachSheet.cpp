#include "engine/JsonLayout.h"
#include "engine/OutputNames.h"
#include "engine/RecordSteps.h"
#include "engine/ReportLocations.h"
#include "engine/RunNames.h"
#include "engine/SaveModes.h"
#include "engine/TextWriter.h"
#include "engine/WorkbookSession.h"

namespace orvanel::engine {

void SaveEachSheet(const std::string& workbookPath, const std::string& outputPath,
                   spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    StepGuard guard(host, kSaveEachSheetLocation);
    WorkbookSession book;
    std::string line;
    std::string sheetFile;
    std::int64_t n = 0;

    book.begin(guard, spreadsheet, workbookPath);
    guard.step(104, [&] { n = 1; });
    guard.forEach(
        106, 156, [&] { return book.firstWorksheet(); }, [&] { return !host.stopRequested() && book.nextWorksheet(); },
        [&] {
            guard.step(108, [&] { sheetFile = numberedOutputPath(outputPath, n); });
            guard.step(112, [&] { WriteTextFile(layout::kFileStart, sheetFile, kStartFile); });
            if (book.readUsedRange(guard, 114)) {
                const std::int32_t lastRow = book.lastRow;
                const std::int32_t lastColumn = book.lastColumn;
                for (std::int64_t r = 2; r <= lastRow && !host.stopRequested(); ++r) {
                    showRecordProgress(guard, host, r, 124);
                    guard.step(130, [&] { WriteTextFile(layout::kRecordStart, sheetFile, kAppendToFile); });
                    for (std::int64_t c = 1; c <= lastColumn; ++c)
                        writeCellLine(guard, host, book, line, r, c, c == lastColumn, sheetFile, 134);
                    guard.step(146, [&] { WriteTextFile(layout::kRecordEnd, sheetFile, kAppendToFile); });
                }
            }
            // A stopped run leaves the file as written so far.
            if (!host.stopRequested())
                guard.step(152, [&] { WriteTextFile(layout::kFileEnd, sheetFile, kAppendToFile); });
            guard.step(154, [&] { ++n; });
        });
    book.end(guard, 158);
}

}  // namespace orvanel::engine
