#include "engine/JsonLayout.h"
#include "engine/OutputNames.h"
#include "engine/RecordSteps.h"
#include "engine/ReportLocations.h"
#include "engine/RunNames.h"
#include "engine/SaveModes.h"
#include "engine/TextWriter.h"
#include "engine/WorkbookSession.h"

namespace orvanel::engine {

void SaveEachRow(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    StepGuard guard(host, kSaveEachRowLocation);
    WorkbookSession book;
    std::string line;
    std::string rowFile;
    std::int64_t n = 0;

    book.begin(guard, spreadsheet, workbookPath);
    guard.step(104, [&] { n = 1; });
    guard.forEach(
        106, 150, [&] { return book.firstWorksheet(); }, [&] { return !host.stopRequested() && book.nextWorksheet(); },
        [&] {
            if (!book.readUsedRange(guard, 108))
                return;
            const std::int32_t lastRow = book.lastRow;
            const std::int32_t lastColumn = book.lastColumn;
            for (std::int64_t r = 2; r <= lastRow && !host.stopRequested(); ++r) {
                showRecordProgress(guard, host, r, 116);
                startRecordFile(guard, outputPath, n, rowFile, 122);
                for (std::int64_t c = 1; c <= lastColumn; ++c)
                    writeCellLine(guard, host, book, line, r, c, c == lastColumn, rowFile, 132);
                guard.step(144, [&] { WriteTextFile(layout::kRecordEnd, rowFile, kAppendToFile); });
                guard.step(146, [&] { WriteTextFile(layout::kFileEnd, rowFile, kAppendToFile); });
            }
        });
    book.end(guard, 152);
}

}  // namespace orvanel::engine
