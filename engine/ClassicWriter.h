// The classic layout's record writer: a file frame "{" CR LF ... "}", each
// record TAB "{" CR LF ... TAB "}" CR LF with one key/value line per cell
// (see JsonLayout.h), every line its own step. The file stays open while it
// is written, and each record reaches it whole when the record ends.
#pragma once

#include "engine/RecordWriter.h"
#include "engine/TextFile.h"

#include <string>
#include <string_view>

namespace orvanel::engine {

class ClassicWriter final : public RecordWriter {
public:
    explicit ClassicWriter(SheetWalk& walk) : walk_(walk) {}

    void startFile(const std::string& path) override;
    void startSheet(bool) override {}
    void writeRow(std::int32_t row) override;
    void writeColumn(std::size_t index) override;
    void endSheet() override {}
    void endFile() override;

private:
    // Four steps that write one key/value line: let the window process
    // events, take the key from row 1 of `column`, add the value at (`row`,
    // `column`), append the line. A failing step leaves what the earlier ones
    // made of the line.
    void writeCellLine(std::int32_t row, std::int32_t column, bool lastInRecord);
    void append(std::string_view text);
    // The record's first line.
    void startRecord();

    SheetWalk& walk_;
    TextFile file_;
    std::string path_;
    std::string line_;
};

}  // namespace orvanel::engine
