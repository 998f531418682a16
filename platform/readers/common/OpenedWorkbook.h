// A workbook file opened for reading: the workbook-level parts (the sheet
// list, shared strings, number formats, date system) are read when it
// opens, each worksheet's cells when asked for, so that only the worksheets
// in use need be held.
#pragma once

#include "platform/workbook/WorkbookData.h"

#include <cstddef>
#include <memory>
#include <string>

namespace orvanel::readers {

class OpenedWorkbook {
public:
    virtual ~OpenedWorkbook() = default;

    virtual std::size_t worksheetCount() const = 0;
    virtual const std::string& worksheetName(std::size_t index) const = 0;
    virtual workbook::Visibility worksheetVisibility(std::size_t index) const = 0;

    // The strings, number formats and date system by which the cells of the
    // worksheets read so far show; its sheets are none of the business of
    // the caller.
    virtual const workbook::WorkbookData& book() const = 0;

    // One worksheet's cells, finished. Throws ReadFailure (or WorkbookError).
    virtual std::shared_ptr<const workbook::SheetData> readWorksheet(std::size_t index) = 0;

    // Says that no worksheet read so far is in use any more: the texts their
    // cells added to book() may go.
    virtual void forgetWorksheets() {}

    // Every worksheet, in order, with the workbook-level parts; the object
    // is spent afterwards. Throws as readWorksheet.
    virtual workbook::WorkbookData readAll() = 0;
};

// A workbook whose worksheets share one stream, read whole when it opens.
class WholeWorkbook : public OpenedWorkbook {
public:
    explicit WholeWorkbook(workbook::WorkbookData data) : data_(std::move(data)) {}

    std::size_t worksheetCount() const override { return data_.sheets.size(); }
    const std::string& worksheetName(std::size_t index) const override { return data_.sheets.at(index).name; }
    workbook::Visibility worksheetVisibility(std::size_t index) const override
    {
        return data_.sheets.at(index).visibility;
    }
    const workbook::WorkbookData& book() const override { return data_; }
    std::shared_ptr<const workbook::SheetData> readWorksheet(std::size_t index) override
    {
        // Points into the whole workbook, which the caller holds as long.
        return {std::shared_ptr<const workbook::SheetData>(), &data_.sheets.at(index)};
    }
    workbook::WorkbookData readAll() override { return std::move(data_); }

private:
    workbook::WorkbookData data_;
};

}  // namespace orvanel::readers
