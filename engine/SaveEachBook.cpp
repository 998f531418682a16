#include "engine/ErrorReport.h"
#include "engine/JsonLayout.h"
#include "engine/SaveModes.h"
#include "engine/StepGuard.h"
#include "engine/TextWriter.h"
#include "engine/WorkbookSession.h"

namespace orvanel::engine {

void SaveEachBook(const std::string& workbookPath, const std::string& outputPath,
                  spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    StepGuard guard(host, std::string(kSaveEachBookLocation));
    WorkbookSession book;
    std::string line;

    guard.step(100, [&] { book.application = OpenWorkbookInExcel(spreadsheet, workbookPath); });
    guard.step(102, [&] { book.selectLastWorkbook(); });
    guard.step(106, [&] { WriteTextFile(layout::kFileStart, outputPath, kStartFile); });
    guard.forEach(108, 146, [&] { return book.firstWorksheet(); }, [&] { return book.nextWorksheet(); }, [&] {
        guard.step(110, [&] { host.processEvents(); });
        guard.step(112, [&] { book.readLastRow(); });
        guard.step(114, [&] { book.readLastColumn(); });
        if (!guard.test(116, [&] { return book.worksheetHasData(); }))
            return;
        const std::int32_t lastRow = book.lastRow;
        const std::int32_t lastColumn = book.lastColumn;
        for (std::int64_t r = 2; r <= lastRow; ++r) {
            guard.step(120, [&] { host.processEvents(); });
            guard.step(122, [&] { host.setProgressText(layout::progressText(r)); });
            guard.step(124, [&] { host.showBusyPointer(); });
            guard.step(126, [&] { WriteTextFile(layout::kRecordStart, outputPath, kAppendToFile); });
            for (std::int64_t c = 1; c <= lastColumn; ++c) {
                guard.step(130, [&] { host.processEvents(); });
                guard.step(132, [&] { line = layout::keyPart(book.text(1, c)); });
                guard.step(134, [&] { line += layout::valuePart(book.text(r, c), c == lastColumn); });
                guard.step(136, [&] { WriteTextFile(line, outputPath, kAppendToFile); });
            }
            guard.step(142, [&] { WriteTextFile(layout::kRecordEnd, outputPath, kAppendToFile); });
        }
    });
    guard.step(148, [&] { WriteTextFile(layout::kFileEnd, outputPath, kAppendToFile); });
    book.end(guard, 150);
}

}  // namespace orvanel::engine
