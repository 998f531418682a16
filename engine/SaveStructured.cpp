#include "engine/SaveStructured.h"

#include "engine/ErrorReport.h"
#include "engine/JsonText.h"
#include "engine/OutputNames.h"
#include "engine/OutputSink.h"
#include "engine/RecordSteps.h"
#include "engine/StepGuard.h"
#include "engine/WorkbookSession.h"

#include <algorithm>
#include <functional>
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

// How records look: indented JSON, or one compact object per line.
class Shape {
public:
    explicit Shape(TextLayout layout) : lines_(layout == TextLayout::JsonLines) {}
    bool lines() const { return lines_; }

    // A record; in JSON its members stand `indent` + 2 spaces in, its closing
    // brace `indent` spaces in. A JSON Lines record ends its line.
    void record(std::string& out, const Texts& keys, const Texts& values, int indent) const
    {
        out += '{';
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (lines_) {
                if (i > 0)
                    out += ',';
            } else {
                out += i > 0 ? ",\n" : "\n";
                out.append(std::size_t(indent) + 2, ' ');
            }
            appendJsonString(out, keys[i]);
            out += lines_ ? ":" : ": ";
            appendJsonString(out, i < values.size() ? values[i] : std::string());
        }
        if (!lines_) {
            out += '\n';
            out.append(std::size_t(indent), ' ');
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
            appendJsonString(out, values[i]);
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
    Conversion(SaveMode mode, const StructuredOutput& output, Host& host)
            : guard(host, locationOf(mode)), host(host), shape(output.layout), output_(output)
    {}

    StepGuard guard;
    Host& host;
    WorkbookSession book;
    const Shape shape;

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

    // Completes the file, unless a step failed while it was open: then it is
    // left unwritten.
    void finish(int step)
    {
        if (sink_ && guard.failures() == failuresAtOpen_)
            guard.step(step, [&] { sink_->finish(); });
        sink_.reset();
    }

    // The used range of the current worksheet; true when it has data rows.
    bool readRange(int firstStep)
    {
        guard.step(firstStep, [&] { book.readLastRow(); });
        guard.step(firstStep + 2, [&] { book.readLastColumn(); });
        return guard.test(firstStep + 4, [&] { return book.lastRow > 1; });
    }

    Texts keys(int step)
    {
        Texts headers(std::size_t(std::max(book.lastColumn, 1)));
        for (std::size_t c = 0; c < headers.size(); ++c)
            guard.step(step, [&] { headers[c] = book.text(1, std::int64_t(c) + 1); });
        return uniqueKeys(headers);
    }

    Texts rowValues(int step, std::int64_t row)
    {
        Texts values(std::size_t(std::max(book.lastColumn, 1)));
        for (std::size_t c = 0; c < values.size(); ++c)
            guard.step(step, [&] { values[c] = book.text(row, std::int64_t(c) + 1); });
        return values;
    }

    Texts columnValues(int step, std::int64_t column)
    {
        Texts values;
        for (std::int64_t r = 2; r <= book.lastRow; ++r)
            guard.step(step, [&] { values.push_back(book.text(r, column)); });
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
            headerStep, advanceStep, [&] { return book.firstWorksheet(); }, [&] { return book.nextWorksheet(); }, body);
    }

private:
    const StructuredOutput& output_;
    std::unique_ptr<OutputSink> sink_;
    int failuresAtOpen_ = 0;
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
            for (std::int64_t r = 2; r <= run.book.lastRow; ++r) {
                showRecordProgress(run.guard, run.host, r, 120);
                std::string text = json ? (firstRecord ? "\n    " : ",\n    ") : "";
                run.shape.record(text, keys, run.rowValues(134, r), 4);
                run.write(136, text);
                firstRecord = false;
            }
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
        std::string path;
        run.guard.step(108, [&] { path = numberedOutputPath(outputPath, n); });
        run.open(112, path);
        if (json)
            run.write(140, "[");
        bool firstRecord = true;
        if (run.readRange(114)) {
            const Texts keys = run.keys(136);
            for (std::int64_t r = 2; r <= run.book.lastRow; ++r) {
                showRecordProgress(run.guard, run.host, r, 124);
                std::string text = json ? (firstRecord ? "\n  " : ",\n  ") : "";
                run.shape.record(text, keys, run.rowValues(138, r), 2);
                run.write(140, text);
                firstRecord = false;
            }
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
        if (!run.readRange(108))
            return;
        const Texts keys = run.keys(134);
        for (std::int64_t r = 2; r <= run.book.lastRow; ++r) {
            showRecordProgress(run.guard, run.host, r, 116);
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
        }
    });
}

void saveColumns(Conversion& run, const std::string& outputPath)
{
    std::int64_t n = 0;
    run.guard.step(104, [&] { n = 1; });
    run.forEachWorksheet(106, 146, [&] {
        if (!run.readRange(108))
            return;
        const Texts keys = run.keys(134);
        for (std::int64_t c = 1; c <= std::int64_t(keys.size()); ++c) {
            showRecordProgress(run.guard, run.host, c, 116);
            std::string path;
            run.guard.step(122, [&] { path = numberedOutputPath(outputPath, n); });
            run.guard.step(124, [&] { ++n; });
            run.open(126, path);
            std::string text;
            run.shape.column(text, keys[std::size_t(c - 1)], run.columnValues(136, c));
            run.write(138, text);
            run.finish(142);
        }
    });
}

}  // namespace

void saveStructured(SaveMode mode, const std::string& workbookPath, const std::string& outputPath,
                    const StructuredOutput& output, spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    Conversion run(mode, output, host);
    run.book.begin(run.guard, spreadsheet, workbookPath);
    switch (mode) {
    case SaveMode::Book: saveBook(run, outputPath); break;
    case SaveMode::Sheet: saveSheets(run, outputPath); break;
    case SaveMode::Row: saveRows(run, outputPath); break;
    case SaveMode::Column: saveColumns(run, outputPath); break;
    }
    const int endStep = mode == SaveMode::Book    ? 150
                        : mode == SaveMode::Sheet ? 158
                        : mode == SaveMode::Row   ? 152
                                                  : 148;
    run.book.end(run.guard, endStep);
}

}  // namespace orvanel::engine
