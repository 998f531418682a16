#include "platform/spreadsheet/EmbeddedApplication.h"

#include "platform/readers/ReadWorkbook.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/WorkbookError.h"

namespace orvanel::spreadsheet {

namespace {

using workbook::Cell;
using workbook::SheetData;
using workbook::WorkbookData;

class EmbeddedWorksheet : public Worksheet {
public:
    EmbeddedWorksheet(std::shared_ptr<const WorkbookData> book, std::size_t index)
            : book_(std::move(book)), sheet_(book_->sheets[index])
    {}

    std::string name() const override { return sheet_.name; }
    std::int32_t lastRow() const override { return sheet_.lastRow(); }
    std::int32_t lastColumn() const override { return sheet_.lastColumn(); }

    std::string text(std::int32_t row, std::int32_t column) const override
    {
        const Cell* cell = cellAt(row, column);
        return cell ? book_->displayText(*cell) : std::string();
    }

    CellValue value(std::int32_t row, std::int32_t column, bool plainNumberText) const override
    {
        CellValue v;
        const Cell* cell = cellAt(row, column);
        if (!cell)
            return v;
        switch (cell->kind) {
        case workbook::CellKind::Number: {
            v.kind = CellValue::Kind::Number;
            v.number = cell->number;
            const numfmt::ValueClass c = book_->valueClass(*cell);
            v.format = formatOf(c.kind);
            if (plainNumberText || v.format != CellValue::Format::Plain)
                v.text = book_->displayText(*cell);
            if (c.kind == numfmt::ValueKind::Date || c.kind == numfmt::ValueKind::Time ||
                c.kind == numfmt::ValueKind::DateTime)
                v.iso = numfmt::isoDateTime(cell->number, book_->date1904, c).value_or(std::string());
            break;
        }
        case workbook::CellKind::Text:
            v.kind = CellValue::Kind::Text;
            v.text = book_->displayText(*cell);
            break;
        case workbook::CellKind::Boolean:
            v.kind = CellValue::Kind::Boolean;
            v.number = cell->number;
            v.text = book_->displayText(*cell);
            break;
        case workbook::CellKind::Error:
            v.kind = CellValue::Kind::Error;
            v.text = book_->displayText(*cell);
            break;
        case workbook::CellKind::Formula:
            v.kind = CellValue::Kind::Formula;
            v.formula = std::string(book_->strings.get(cell->string));
            break;
        }
        return v;
    }

    Visibility visibility() const override
    {
        switch (sheet_.visibility) {
        case workbook::Visibility::Hidden: return Visibility::Hidden;
        case workbook::Visibility::VeryHidden: return Visibility::VeryHidden;
        case workbook::Visibility::Visible: break;
        }
        return Visibility::Visible;
    }
    bool rowHidden(std::int32_t row) const override { return row > 0 && sheet_.hiddenRows.contains(std::uint32_t(row)); }
    bool columnHidden(std::int32_t column) const override
    {
        return column > 0 && sheet_.hiddenColumns.contains(std::uint32_t(column));
    }
    std::vector<Area> mergedAreas() const override
    {
        std::vector<Area> areas;
        areas.reserve(sheet_.mergedAreas.size());
        for (const workbook::MergedArea& m : sheet_.mergedAreas)
            areas.push_back({std::int32_t(m.firstRow), std::int32_t(m.firstColumn), std::int32_t(m.lastRow),
                             std::int32_t(m.lastColumn)});
        return areas;
    }

    std::int64_t uncachedFormulaCount() const override
    {
        std::int64_t count = 0;
        for (const Cell& cell : sheet_.cells())
            count += cell.kind == workbook::CellKind::Formula;
        return count;
    }

private:
    static CellValue::Format formatOf(numfmt::ValueKind kind)
    {
        switch (kind) {
        case numfmt::ValueKind::Text: return CellValue::Format::Text;
        case numfmt::ValueKind::Date: return CellValue::Format::Date;
        case numfmt::ValueKind::Time: return CellValue::Format::Time;
        case numfmt::ValueKind::DateTime: return CellValue::Format::DateTime;
        case numfmt::ValueKind::Elapsed: return CellValue::Format::Elapsed;
        case numfmt::ValueKind::Plain: break;
        }
        return CellValue::Format::Plain;
    }

    const Cell* cellAt(std::int32_t row, std::int32_t column) const
    {
        if (row < 1 || row > workbook::kMaxRows || column < 1 || column > workbook::kMaxColumns)
            throw SpreadsheetError("Cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                   ") lies outside the worksheet.");
        return sheet_.find(std::uint32_t(row), std::uint32_t(column));
    }

    std::shared_ptr<const WorkbookData> book_;
    const SheetData& sheet_;
};

class EmbeddedWorkbook : public Workbook {
public:
    EmbeddedWorkbook(std::string path, std::shared_ptr<const WorkbookData> data)
            : path_(std::move(path)), data_(std::move(data))
    {}

    std::string path() const override { return path_; }
    int worksheetCount() const override { return int(data_->sheets.size()); }

    std::shared_ptr<Worksheet> worksheet(int position) const override
    {
        if (position < 1 || position > worksheetCount())
            throw SpreadsheetError("The workbook has no worksheet " + std::to_string(position) + ".");
        return std::make_shared<EmbeddedWorksheet>(data_, std::size_t(position - 1));
    }

private:
    std::string path_;
    std::shared_ptr<const WorkbookData> data_;
};

}  // namespace

std::shared_ptr<Workbook> openWorkbookFile(const std::string& path)
{
    std::shared_ptr<const WorkbookData> data;
    try {
        data = std::make_shared<WorkbookData>(readers::readWorkbook(path));
    } catch (const workbook::WorkbookError& e) {
        throw SpreadsheetError(e.what());
    }
    return std::make_shared<EmbeddedWorkbook>(path, std::move(data));
}

std::string EmbeddedApplication::name() const { return "Orvanel Workbook Reader"; }

void EmbeddedApplication::checkRunning() const
{
    if (quit_)
        throw SpreadsheetError("The spreadsheet application has already quit.");
}

void EmbeddedApplication::open(const std::string& path)
{
    checkRunning();
    workbooks_.push_back(openWorkbookFile(path));
}

int EmbeddedApplication::workbookCount() const
{
    checkRunning();
    return int(workbooks_.size());
}

std::shared_ptr<Workbook> EmbeddedApplication::workbook(int position) const
{
    checkRunning();
    if (position < 1 || position > int(workbooks_.size()))
        throw SpreadsheetError("No workbook is open at position " + std::to_string(position) + ".");
    return workbooks_[std::size_t(position - 1)];
}

void EmbeddedApplication::closeAll()
{
    checkRunning();
    workbooks_.clear();
}

void EmbeddedApplication::setDisplayAlerts(bool) { checkRunning(); }

void EmbeddedApplication::quit()
{
    checkRunning();
    workbooks_.clear();
    quit_ = true;
}

std::unique_ptr<Application> EmbeddedApplicationProvider::create() { return std::make_unique<EmbeddedApplication>(); }

std::unique_ptr<Application> EmbeddedApplicationProvider::findRunning() { return findRunningApplication(); }

}  // namespace orvanel::spreadsheet
