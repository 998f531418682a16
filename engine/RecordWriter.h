// What a save routine's walk hands its records to: the classic layout's
// writer or the standard layouts' (JSON, JSON Lines). The walk decides which
// files, worksheets and records there are; the writer takes the steps that
// read the cells and write the text, numbered from the walk's table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orvanel::engine {

class SheetWalk;

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // A file begins: the workbook's, a worksheet's, or one record's.
    virtual void startFile(const std::string& path) = 0;
    // The current worksheet's used range is read; `records` tells whether it
    // has any.
    virtual void startSheet(bool records) = 0;
    // One record: a data row, or the written column at `index`.
    virtual void writeRow(std::int32_t row) = 0;
    virtual void writeColumn(std::size_t index) = 0;
    // The worksheet's records are done (per workbook only).
    virtual void endSheet() = 0;
    // The file ends.
    virtual void endFile() = 0;
};

// The writer of the walk's layout.
std::unique_ptr<RecordWriter> makeRecordWriter(SheetWalk& walk);

}  // namespace orvanel::engine
