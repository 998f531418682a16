#include "engine/RecordSteps.h"

#include "engine/JsonLayout.h"
#include "engine/OutputNames.h"
#include "engine/TextWriter.h"

namespace orvanel::engine {

void showRecordProgress(StepGuard& guard, Host& host, std::int64_t number, int first)
{
    guard.step(first, [&] { host.processEvents(); });
    guard.step(first + 2, [&] { host.setProgressText(layout::progressText(number)); });
    guard.step(first + 4, [&] { host.showBusyPointer(); });
}

void startRecordFile(StepGuard& guard, const std::string& outputPath, std::int64_t& n, std::string& file, int first)
{
    guard.step(first, [&] { file = numberedOutputPath(outputPath, n); });
    guard.step(first + 2, [&] { ++n; });
    guard.step(first + 4, [&] { WriteTextFile(layout::kFileStart, file, kStartFile); });
    guard.step(first + 6, [&] { WriteTextFile(layout::kRecordStart, file, kAppendToFile); });
}

void writeCellLine(StepGuard& guard, Host& host, const WorkbookSession& book, std::string& line, std::int64_t row,
                   std::int64_t column, bool lastInRecord, const std::string& file, int first)
{
    guard.step(first, [&] { host.processEvents(); });
    guard.step(first + 2, [&] { line = layout::keyPart(book.text(1, column)); });
    guard.step(first + 4, [&] { line += layout::valuePart(book.text(row, column), lastInRecord); });
    guard.step(first + 6, [&] { WriteTextFile(line, file, kAppendToFile); });
}

}  // namespace orvanel::engine
