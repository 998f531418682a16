#include "engine/JsonWriter.h"

#include "engine/JsonText.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

JsonWriter::JsonWriter(SheetWalk& walk) : walk_(walk), shape_(walk.output.layout), json_(!shape_.lines()) {}

void JsonWriter::write(int step, const std::string& text)
{
    if (sink_)
        walk_.guard.step(step, [&] { sink_->write(text); });
}

void JsonWriter::startFile(const std::string& path)
{
    const SaveSteps& steps = walk_.steps;
    failuresAtOpen_ = walk_.guard.failures();
    walk_.guard.step(steps.startFile, [&] {
        sink_ = walk_.output.toStandardOutput ? openStandardOutput() : openReplacingFile(path);
        walk_.noteWritten(path);
    });
    firstSheet_ = true;
    firstRecord_ = true;
    if (json_ && walk_.mode == SaveMode::Book)
        write(steps.startFile, "{");
    if (json_ && walk_.mode == SaveMode::Sheet)
        write(steps.writeLine, "[");
}

void JsonWriter::startSheet(bool records)
{
    if (walk_.mode == SaveMode::Book) {
        if (json_) {
            std::string member = firstSheet_ ? "\n  " : ",\n  ";
            std::string name;
            walk_.guard.step(walk_.steps.sheetName, [&] { name = use(walk_.book.worksheet).name(); });
            appendJsonString(member, name);
            write(walk_.steps.writeLine, member + ": [");
        }
        firstSheet_ = false;
        firstRecord_ = true;
    }
    if (records)
        keys_ = keys();
}

void JsonWriter::writeRow(std::int32_t row)
{
    // In a file of records, each stands on its own line(s), indented in JSON.
    const int indent = walk_.mode == SaveMode::Book ? 4 : walk_.mode == SaveMode::Sheet ? 2 : 0;
    std::string text;
    if (json_ && indent > 0) {
        text = firstRecord_ ? "\n" : ",\n";
        text.append(std::size_t(indent), ' ');
    }
    shape_.record(text, keys_, rowValues(row), indent);
    if (json_ && indent == 0)
        text += '\n';
    write(walk_.steps.writeLine, text);
    firstRecord_ = false;
}

void JsonWriter::writeColumn(std::size_t index)
{
    std::string text;
    shape_.column(text, keys_[index], columnValues(walk_.column(index)));
    write(walk_.steps.writeLine, text);
}

void JsonWriter::endSheet()
{
    if (json_)
        write(walk_.steps.writeLine, firstRecord_ ? "]" : "\n  ]");
}

void JsonWriter::endFile()
{
    const SaveSteps& steps = walk_.steps;
    if (json_ && walk_.mode == SaveMode::Book)
        write(steps.fileEnd, firstSheet_ ? "}\n" : "\n}\n");
    if (json_ && walk_.mode == SaveMode::Sheet)
        write(steps.fileEnd, firstRecord_ ? "]\n" : "\n]\n");
    // Complete unless a step failed while it was open or the run is stopping:
    // then it is left unwritten.
    if (sink_ && walk_.guard.failures() == failuresAtOpen_ && !walk_.stopped())
        walk_.guard.step(steps.fileEnd, [&] { sink_->finish(); });
    sink_.reset();
}

JsonWriter::Texts JsonWriter::keys()
{
    const SheetBlock& block = *walk_.block();
    Texts headers(block.columns().size());
    if (block.hasHeaderRow())
        for (std::size_t c = 0; c < headers.size(); ++c)
            walk_.guard.step(walk_.steps.keyPart, [&] { headers[c] = block.headerText(c); });
    return uniqueKeys(headers, block.columns());
}

JsonWriter::Texts JsonWriter::rowValues(std::int32_t row)
{
    const SheetBlock& block = *walk_.block();
    const auto& columns = block.columns();
    Texts values(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        bool kept = true;
        // A cell that cannot be read is written empty.
        if (!walk_.guard.step(walk_.steps.valuePart, [&] { kept = block.appendCell(values[c], row, columns[c]); }))
            values[c] = "\"\"";
        else if (!kept)
            values[c].clear();
    }
    return values;
}

JsonWriter::Texts JsonWriter::columnValues(std::int32_t column)
{
    const SheetBlock& block = *walk_.block();
    Texts values;
    walk_.forEachRecordRow([&](std::int32_t r) {
        std::string value;
        bool kept = true;
        if (!walk_.guard.step(walk_.steps.valuePart, [&] { kept = block.appendCell(value, r, column); }))
            value = "\"\"";
        else if (!kept)
            value = "null";
        values.push_back(std::move(value));
    });
    return values;
}

}  // namespace orvanel::engine
