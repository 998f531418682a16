#include "engine/JsonLayout.h"
#include "engine/RecordSteps.h"
#include "engine/ReportLocations.h"
#include "engine/RunNames.h"
#include "engine/SaveModes.h"
#include "engine/TextWriter.h"
#include "engine/WorkbookSession.h"

namespace orvanel::engine {

void SaveEachBook(const std::string& workbookPath, const std::string& outputPath,
                  spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    StepGuard guard(host, kSaveEachBookLocation);
    WorkbookSession book;
    std::string line;

    book.begin(guard, spreadsheet, workbookPath);
    guard.step(106, [&] { WriteTextFile(layout::kFileStart, outputPath, kStartFile); });
    guard.forEach(
        108, 146, [&] { return book.firstWorksheet(); }, [&] { return !host.stopRequested() && book.nextWorksheet(); },
        [&] {
            guard.step(110, [&] { host.processEvents(); });
            if (!book.readUsedRange(guard, 112))
                return;
            const std::int32_t lastRow = book.lastRow;
            const std::int32_t lastColumn = book.lastColumn;
            for (std::int64_t r = 2; r <= lastRow && !host.stopRequested(); ++r) {
                showRecordProgress(guard, host, r, 120);
                guard.step(126, [&] { WriteTextFile(layout::kRecordStart, outputPath, kAppendToFile); });
                for (std::int64_t c = 1; c <= lastColumn; ++c)
                    writeCellLine(guard, host, book, line, r, c, c == lastColumn, outputPath, 130);
                guard.step(142, [&] { WriteTextFile(layout::kRecordEnd, outputPath, kAppendToFile); });
            }
        });
    // A stopped run leaves the file as written so far.
    if (!host.stopRequested())
        guard.step(148, [&] { WriteTextFile(layout::kFileEnd, outputPath, kAppendToFile); });
    book.end(guard, 150);
}

}  // namespace orvanel::engine
