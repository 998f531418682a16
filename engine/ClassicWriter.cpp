#include "engine/ClassicWriter.h"

#include "engine/JsonLayout.h"
#include "engine/SheetWalk.h"
#include "engine/TextWriter.h"

namespace orvanel::engine {

void ClassicWriter::append(std::string_view text) { file_.write(text, path_, kAppendToFile); }

void ClassicWriter::startFile(const std::string& path)
{
    path_ = path;
    walk_.guard.step(walk_.steps.startFile, [&] {
        file_.write(layout::kFileStart, path_, kStartFile);
        walk_.noteWritten(path_);
    });
}

void ClassicWriter::startRecord()
{
    walk_.guard.step(walk_.steps.recordStart, [&] { append(layout::kRecordStart); });
}

void ClassicWriter::writeRow(std::int32_t row)
{
    startRecord();
    const std::size_t columns = walk_.columnCount();
    for (std::size_t c = 0; c < columns; ++c)
        writeCellLine(row, walk_.column(c), c + 1 == columns);
    walk_.guard.step(walk_.steps.recordEnd, [&] {
        append(layout::kRecordEnd);
        file_.flush();
    });
}

void ClassicWriter::writeColumn(std::size_t index)
{
    startRecord();
    const std::int32_t column = walk_.column(index);
    const std::int64_t last = walk_.lastDataRow();
    for (std::int64_t r = walk_.firstDataRow(); r <= last; ++r)
        writeCellLine(std::int32_t(r), column, r == last);
    // The record ends with its file (endFile).
}

void ClassicWriter::endFile()
{
    const SaveMode mode = walk_.mode;
    // A stopped run leaves the workbook's or worksheet's file as written so far.
    if ((mode == SaveMode::Book || mode == SaveMode::Sheet) && walk_.host.stopRequested()) {
        walk_.noteLeftIncomplete(path_);
        return;
    }
    walk_.guard.step(walk_.steps.fileEnd, [&] {
        if (mode == SaveMode::Column)
            append(layout::kRecordEnd);
        append(layout::kFileEnd);
        file_.close();
    });
}

void ClassicWriter::writeCellLine(std::int32_t row, std::int32_t column, bool lastInRecord)
{
    const SaveSteps& steps = walk_.steps;
    StepGuard& guard = walk_.guard;
    guard.step(steps.cellEvents, [&] { walk_.host.processEvents(); });
    guard.step(steps.keyPart, [&] { line_ = layout::keyPart(walk_.book.text(1, column)); });
    guard.step(steps.valuePart, [&] { line_ += layout::valuePart(walk_.book.text(row, column), lastInRecord); });
    guard.step(steps.writeLine, [&] { append(line_); });
}

}  // namespace orvanel::engine
