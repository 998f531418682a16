#include "engine/SaveStructured.h"

#include "engine/JsonText.h"
#include "engine/OutputNames.h"
#include "engine/OutputSink.h"
#include "engine/RecordSteps.h"
#include "engine/ReportLocations.h"
#include "engine/RunNames.h"
#include "engine/SheetBlock.h"
#include "engine/WorkbookSession.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <memory>
#include <vector>

namespace orvanel::engine {

namespace {

using Texts = std::vector<std::string>;

std::string_view locationOf(SaveMode mode)
{
    switch (mode) {
    case SaveMode::Sheet: return kSaveEachSheetLocation;
    case SaveMode::Row: return kSaveEachRowLocation;
    case SaveMode::Column: return kSaveEachColLocation;
    case SaveMode::Book: break;
    }
    return kSaveEachBookLocation;
}

// How records look: indented JSON, or one compact object per line. Values
// come as JSON already; an empty value leaves its member out.
class Shape {
public:
    explicit Shape(TextLayout layout) : lines_(layout == TextLayout::JsonLines) {}
    bool lines() const { return lines_; }

    // A record; in JSON its members stand `indent` + 2 spaces in, its closing
    // brace `indent` spaces in. A JSON Lines record ends its line.
    void record(std::string& out, const Texts& keys, const Texts& values, int indent) const
    {
        out += '{';
        bool first = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i >= values.size() || values[i].empty())
                continue;
            if (lines_) {
                if (!first)
                    out += ',';
            } else {
                out += first ? "\n" : ",\n";
                out.append(std::size_t(indent) + 2, ' ');
            }
            first = false;
            appendJsonString(out, keys[i]);
            out += lines_ ? ":" : ": ";
            out += values[i];
        }
        if (!lines_) {
            if (!first)
                out += '\n';
            out.append(first ? 0 : std::size_t(indent), ' ');
        }
        out += lines_ ? "}\n" : "}";
    }

    // {"key": [values]}, the whole file of one column.
    void column(std::string& out, const std::string& key, const Texts& values) const
    {
        out += lines_ ? "{" : "{\n  ";
        appendJsonString(out, key);
        out += lines_ ? ":[" : ": [";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (lines_) {
                if (i > 0)
                    out += ',';
            } else {
                out += i > 0 ? ",\n    " : "\n    ";
            }
            out += values[i];
        }
        out += lines_ ? "]}\n" : (values.empty() ? "]\n}\n" : "\n  ]\n}\n");
    }

private:
    bool lines_;
};

// One workbook's conversion: the steps of its routine, and the file being
// written.
class Conversion {
public:
    Conversion(SaveMode mode, const std::string& workbookPath, const StructuredOutput& output, Host& host)
            : guard(host, locationOf(mode)), host(host), shape(output.layout), workbookPath_(workbookPath),
              output_(output)
    {}

    StepGuard guard;
    Host& host;
    WorkbookSession book;
    const Shape shape;
    std::unique_ptr<SheetBlock> block;  // the current worksheet's

    const StructuredOptions& options() const { return output_.options; }

    void open(int step, const std::string& path)
    {
        failuresAtOpen_ = guard.failures();
        guard.step(step, [&] { sink_ = output_.toStandardOutput ? openStandardOutput() : openReplacingFile(path); });
    }

    // Nothing when the file could not be opened (reported then).
    void write(int step, const std::string& text)
    {
        if (sink_)
            guard.step(step, [&] { sink_->write(text); });
    }

    // Completes the file, unless a step failed while it was open or the run
    // is stopping: then it is left unwritten.
    void finish(int step)
    {
        if (sink_ && guard.failures() == failuresAtOpen_ && !stopped_)
            guard.step(step, [&] { sink_->finish(); });
        sink_.reset();
    }

    // Checked before each record: once the person has asked the run to
    // stop, no more records are written.
    bool stopping()
    {
        if (!stopped_ && host.stopRequested())
            stopped_ = true;
        return stopped_;
    }

    // The positions of the requested worksheets, found once; a requested
    // worksheet the workbook lacks is reported. True when every one is there.
    bool requestedSheetsExist(int step)
    {
        bool exist = true;
        if (options().sheets.empty())
            return true;
        guard.step(step, [&] {
            std::vector<std::string> names;
            for (int i = 1; i <= use(book.workbook).worksheetCount(); ++i)
                names.push_back(use(book.workbook).worksheet(i)->name());
            for (const std::string& wanted : options().sheets) {
                const int position = sheetPosition(wanted, names);
                if (!position) {
                    exist = false;
                    throw std::runtime_error("The workbook " + workbookPath_ + " has no worksheet \"" + wanted +
                                             "\"");
                }
                wantedPositions_.push_back(position);
            }
        });
        return exist;
    }

    // Whether the options convert the current worksheet, and its block.
    bool selectSheet(int step)
    {
        bool wanted = true;
        block.reset();
        guard.step(step, [&] {
            const spreadsheet::Worksheet& sheet = use(book.worksheet);
            if (options().skipHiddenSheets && sheet.visibility() != spreadsheet::Visibility::Visible)
                wanted = false;
            if (!options().sheets.empty())
                wanted = wanted && std::find(wantedPositions_.begin(), wantedPositions_.end(),
                                             book.worksheetPosition) != wantedPositions_.end();
            if (wanted)
                uncachedFormulas_ += sheet.uncachedFormulaCount();
        });
        return wanted;
    }

    // The used range of the current worksheet and the block the options
    // take from it; true when it has data rows.
    bool readRange(int firstStep)
    {
        guard.step(firstStep, [&] { book.readLastRow(); });
        guard.step(firstStep + 2, [&] { book.readLastColumn(); });
        guard.step(firstStep + 2, [&] {
            block = std::make_unique<SheetBlock>(use(book.worksheet), book.lastRow, book.lastColumn, options(),
                                                 shape.lines());
        });
        return guard.test(firstStep + 4, [&] { return block && block->hasDataRows(); });
    }

    // The keys: the header texts made unique, or the column letters.
    Texts keys(int step)
    {
        Texts headers(block->columns().size());
        if (block->hasHeaderRow())
            for (std::size_t c = 0; c < headers.size(); ++c)
                guard.step(step, [&] { headers[c] = block->headerText(c); });
        return uniqueKeys(headers, block->columns());
    }

    // The rows that give records, in order.
    template <typename Body>
    void forEachRecordRow(Body&& body)
    {
        for (std::int32_t r = block->firstDataRow(); r <= block->lastDataRow() && !stopping(); ++r) {
            if (block->rowSkipped(r))
                continue;
            if (options().skipEmptyRows) {
                bool empty = false;
                guard.step(134, [&] { empty = block->rowEmpty(r); });
                if (empty)
                    continue;
            }
            body(r);
        }
    }

    Texts rowValues(int step, std::int32_t row)
    {
        const auto& columns = block->columns();
        Texts values(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            bool kept = true;
            // A cell that cannot be read is written empty.
            if (!guard.step(step, [&] { kept = block->appendCell(values[c], row, columns[c]); }))
                values[c] = "\"\"";
            else if (!kept)
                values[c].clear();
        }
        return values;
    }

    // A column's values, one a kept row; a value left out becomes null.
    Texts columnValues(int step, std::int32_t column)
    {
        Texts values;
        forEachRecordRow([&](std::int32_t r) {
            std::string value;
            bool kept = true;
            if (!guard.step(step, [&] { kept = block->appendCell(value, r, column); }))
                value = "\"\"";
            else if (!kept)
                value = "null";
            values.push_back(std::move(value));
        });
        return values;
    }

    std::string sheetName()
    {
        std::string name;
        guard.step(118, [&] { name = use(book.worksheet).name(); });
        return name;
    }

    void forEachWorksheet(int headerStep, int advanceStep, const std::function<void()>& body)
    {
        guard.forEach(
            headerStep, advanceStep, [&] { return book.firstWorksheet(); },
            [&] { return !stopping() && book.nextWorksheet(); }, body);
    }

    // Tells the host how many formula cells had no stored value.
    void reportUncached()
    {
        if (uncachedFormulas_ > 0)
            host.noteUncachedFormulas(workbookPath_, uncachedFormulas_);
    }

private:
    // The position (from 1) of the worksheet a list item names: by name, or
    // else by its position; 0 when there is none.
    static int sheetPosition(const std::string& item, const std::vector<std::string>& names)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == item)
                return int(i) + 1;
        int position = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), position);
        if (ec == std::errc() && end == item.data() + item.size() && position >= 1 && position <= int(names.size()))
            return position;
        return 0;
    }

    const std::string& workbookPath_;
    const StructuredOutput& output_;
    std::unique_ptr<OutputSink> sink_;
    int failuresAtOpen_ = 0;
    bool stopped_ = false;
    std::int64_t uncachedFormulas_ = 0;
    std::vector<int> wantedPositions_;  // of the requested worksheets, from 1
};

void saveBook(Conversion& run, const std::string& outputPath)
{
    const bool json = !run.shape.lines();
    run.open(106, outputPath);
    if (json)
        run.write(106, "{");
    bool firstSheet = true;
    run.forEachWorksheet(108, 146, [&] {
        run.guard.step(110, [&] { run.host.processEvents(); });
        if (!run.selectSheet(111))
            return;
        const bool rows = run.readRange(112);
        if (json) {
            std::string member = firstSheet ? "\n  " : ",\n  ";
            appendJsonString(member, run.sheetName());
            run.write(136, member + ": [");
        }
        firstSheet = false;
        bool firstRecord = true;
        if (rows) {
            const Texts keys = run.keys(132);
            std::int64_t number = 0;
            run.forEachRecordRow([&](std::int32_t r) {
                showRecordProgress(run.guard, run.host, ++number + 1, 120);
                std::string text = json ? (firstRecord ? "\n    " : ",\n    ") : "";
                run.shape.record(text, keys, run.rowValues(134, r), 4);
                run.write(136, text);
                firstRecord = false;
            });
        }
        if (json)
            run.write(136, firstRecord ? "]" : "\n  ]");
    });
    if (json)
        run.write(148, firstSheet ? "}\n" : "\n}\n");
    run.finish(148);
}

void saveSheets(Conversion& run, const std::string& outputPath)
{
    const bool json = !run.shape.lines();
    std::int64_t n = 0;
    run.guard.step(104, [&] { n = 1; });
    run.forEachWorksheet(106, 156, [&] {
        if (!run.selectSheet(107))
            return;
        std::string path;
        run.guard.step(108, [&] { path = numberedOutputPath(outputPath, n); });
        run.open(112, path);
        if (json)
            run.write(140, "[");
        bool firstRecord = true;
        if (run.readRange(114)) {
            const Texts keys = run.keys(136);
            std::int64_t number = 0;
            run.forEachRecordRow([&](std::int32_t r) {
                showRecordProgress(run.guard, run.host, ++number + 1, 124);
                std::string text = json ? (firstRecord ? "\n  " : ",\n  ") : "";
                run.shape.record(text, keys, run.rowValues(138, r), 2);
                run.write(140, text);
                firstRecord = false;
            });
        }
        if (json)
            run.write(152, firstRecord ? "]\n" : "\n]\n");
        run.finish(152);
        run.guard.step(154, [&] { ++n; });
    });
}

void saveRows(Conversion& run, const std::string& outputPath)
{
    std::int64_t n = 0;
    run.guard.step(104, [&] { n = 1; });
    run.forEachWorksheet(106, 150, [&] {
        if (!run.selectSheet(107) || !run.readRange(108))
            return;
        const Texts keys = run.keys(134);
        std::int64_t number = 0;
        run.forEachRecordRow([&](std::int32_t r) {
            showRecordProgress(run.guard, run.host, ++number + 1, 116);
            std::string path;
            run.guard.step(122, [&] { path = numberedOutputPath(outputPath, n); });
            run.guard.step(124, [&] { ++n; });
            run.open(126, path);
            std::string text;
            run.shape.record(text, keys, run.rowValues(136, r), 0);
            if (!run.shape.lines())
                text += '\n';
            run.write(138, text);
            run.finish(146);
        });
    });
}

void saveColumns(Conversion& run, const std::string& outputPath)
{
    std::int64_t n = 0;
    run.guard.step(104, [&] { n = 1; });
    run.forEachWorksheet(106, 146, [&] {
        if (!run.selectSheet(107) || !run.readRange(108))
            return;
        const Texts keys = run.keys(134);
        const std::vector<std::int32_t> columns = run.block->columns();
        for (std::size_t c = 0; c < columns.size() && !run.stopping(); ++c) {
            showRecordProgress(run.guard, run.host, std::int64_t(c) + 1, 116);
            std::string path;
            run.guard.step(122, [&] { path = numberedOutputPath(outputPath, n); });
            run.guard.step(124, [&] { ++n; });
            run.open(126, path);
            std::string text;
            run.shape.column(text, keys[c], run.columnValues(136, columns[c]));
            run.write(138, text);
            run.finish(142);
        }
    });
}

}  // namespace

void saveStructured(SaveMode mode, const std::string& workbookPath, const std::string& outputPath,
                    const StructuredOutput& output, spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    Conversion run(mode, workbookPath, output, host);
    run.book.begin(run.guard, spreadsheet, workbookPath);
    if (run.requestedSheetsExist(103)) {
        switch (mode) {
        case SaveMode::Book: saveBook(run, outputPath); break;
        case SaveMode::Sheet: saveSheets(run, outputPath); break;
        case SaveMode::Row: saveRows(run, outputPath); break;
        case SaveMode::Column: saveColumns(run, outputPath); break;
        }
        run.reportUncached();
    }
    const int endStep = mode == SaveMode::Book    ? 150
                        : mode == SaveMode::Sheet ? 158
                        : mode == SaveMode::Row   ? 152
                                                  : 148;
    run.book.end(run.guard, endStep);
}

}  // namespace orvanel::engine
