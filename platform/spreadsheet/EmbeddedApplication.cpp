#include "platform/spreadsheet/EmbeddedApplication.h"

#include "platform/readers/ReadWorkbook.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/workbook/DataRange.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/WorkbookError.h"

#include <optional>
#include <vector>

namespace orvanel::spreadsheet {

namespace {

using workbook::Cell;
using workbook::SheetData;
using workbook::WorkbookData;

// The opened workbook, shared by the workbook and its worksheets. It reads a
// worksheet's cells when they are first asked for, and once no worksheet
// read before is held any more it lets their texts go, so that a walk over
// the worksheets holds one at a time.
class SheetLoader {
public:
    explicit SheetLoader(std::unique_ptr<readers::OpenedWorkbook> opened) : opened_(std::move(opened)) {}

    const readers::OpenedWorkbook& opened() const { return *opened_; }

    std::shared_ptr<const SheetData> load(std::size_t index)
    {
        std::erase_if(held_, [](const std::weak_ptr<const SheetData>& sheet) { return sheet.expired(); });
        if (held_.empty())
            opened_->forgetWorksheets();
        std::shared_ptr<const SheetData> sheet;
        try {
            sheet = opened_->readWorksheet(index);
        } catch (const workbook::WorkbookError& e) {
            throw SpreadsheetError(e.what());
        }
        held_.push_back(sheet);
        return sheet;
    }

private:
    std::unique_ptr<readers::OpenedWorkbook> opened_;
    std::vector<std::weak_ptr<const SheetData>> held_;
};

class EmbeddedWorksheet : public Worksheet {
public:
    EmbeddedWorksheet(std::shared_ptr<SheetLoader> loader, std::size_t index)
            : loader_(std::move(loader)), index_(index), book_(&loader_->opened().book())
    {}

    std::string name() const override { return loader_->opened().worksheetName(index_); }
    std::int32_t lastRow() const override { return sheet().lastRow(); }
    std::int32_t lastColumn() const override { return sheet().lastColumn(); }
    std::int32_t dataLastRow() const override { return dataEdges().lastRow; }
    std::int32_t dataLastColumn() const override { return dataEdges().lastColumn; }

    std::string text(std::int32_t row, std::int32_t column) const override
    {
        const Cell* cell = cellAt(row, column);
        return cell ? book_->displayText(*cell) : std::string();
    }

    CellValue value(std::int32_t row, std::int32_t column, ValueUse use) const override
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
            const bool date = c.kind == numfmt::ValueKind::Date || c.kind == numfmt::ValueKind::Time ||
                              c.kind == numfmt::ValueKind::DateTime;
            if (use != ValueUse::Held || date)
                v.text = book_->displayText(*cell);
            if (date && use == ValueUse::Shown)
                v.iso = numfmt::isoDateTime(cell->number, book_->date1904, c).value_or(std::string());
            else if (date)
                v.isoValue = numfmt::isoDateTimeOfValue(cell->number, book_->date1904, c).value_or(std::string());
            break;
        }
        case workbook::CellKind::Text:
            v.kind = CellValue::Kind::Text;
            if (use != ValueUse::Held)
                v.text = book_->displayText(*cell);
            if (use != ValueUse::Shown)
                v.stored = book_->strings.get(cell->string);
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
        switch (loader_->opened().worksheetVisibility(index_)) {
        case workbook::Visibility::Hidden: return Visibility::Hidden;
        case workbook::Visibility::VeryHidden: return Visibility::VeryHidden;
        case workbook::Visibility::Visible: break;
        }
        return Visibility::Visible;
    }
    bool rowHidden(std::int32_t row) const override
    {
        return row > 0 && sheet().hiddenRows.contains(std::uint32_t(row));
    }
    bool columnHidden(std::int32_t column) const override
    {
        return column > 0 && sheet().hiddenColumns.contains(std::uint32_t(column));
    }
    std::vector<Area> mergedAreas() const override
    {
        const SheetData& cells = sheet();
        std::vector<Area> areas;
        areas.reserve(cells.mergedAreas.size());
        for (const workbook::MergedArea& m : cells.mergedAreas)
            areas.push_back({std::int32_t(m.firstRow), std::int32_t(m.firstColumn), std::int32_t(m.lastRow),
                             std::int32_t(m.lastColumn)});
        return areas;
    }

    std::int64_t uncachedFormulaCount() const override
    {
        std::int64_t count = 0;
        for (const Cell& cell : sheet().cells())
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
        return sheet().find(std::uint32_t(row), std::uint32_t(column));
    }

    const workbook::DataEdges& dataEdges() const
    {
        if (!dataEdges_)
            dataEdges_ = workbook::dataEdges(*book_, sheet());
        return *dataEdges_;
    }

    // The worksheet's cells, read when first asked for. A worksheet that
    // cannot be read gives the same refusal each time it is asked.
    const SheetData& sheet() const
    {
        if (!sheet_) {
            if (failure_)
                throw SpreadsheetError(*failure_);
            try {
                sheet_ = loader_->load(index_);
            } catch (const SpreadsheetError& e) {
                failure_ = e.what();
                throw;
            }
        }
        return *sheet_;
    }

    std::shared_ptr<SheetLoader> loader_;
    std::size_t index_;
    const WorkbookData* book_;
    mutable std::shared_ptr<const SheetData> sheet_;
    mutable std::optional<std::string> failure_;
    mutable std::optional<workbook::DataEdges> dataEdges_;
};

class EmbeddedWorkbook : public Workbook {
public:
    EmbeddedWorkbook(std::string path, std::shared_ptr<SheetLoader> loader)
            : path_(std::move(path)), loader_(std::move(loader))
    {}

    std::string path() const override { return path_; }
    int worksheetCount() const override { return int(loader_->opened().worksheetCount()); }

    std::shared_ptr<Worksheet> worksheet(int position) const override
    {
        if (position < 1 || position > worksheetCount())
            throw SpreadsheetError("The workbook has no worksheet " + std::to_string(position) + ".");
        return std::make_shared<EmbeddedWorksheet>(loader_, std::size_t(position - 1));
    }

private:
    std::string path_;
    std::shared_ptr<SheetLoader> loader_;
};

}  // namespace

std::shared_ptr<Workbook> openWorkbookFile(const std::string& path)
{
    std::unique_ptr<readers::OpenedWorkbook> opened;
    try {
        opened = readers::openWorkbook(path);
    } catch (const workbook::WorkbookError& e) {
        throw SpreadsheetError(e.what());
    }
    return std::make_shared<EmbeddedWorkbook>(path, std::make_shared<SheetLoader>(std::move(opened)));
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
