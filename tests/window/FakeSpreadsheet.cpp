#include "FakeSpreadsheet.h"

#include <algorithm>

namespace orvanel::testing {

namespace {

class FakeWorksheet : public spreadsheet::Worksheet {
public:
    explicit FakeWorksheet(Grid grid) : grid_(std::move(grid)) {}
    std::string name() const override { return "Sheet1"; }
    std::int32_t lastRow() const override { return std::max<std::int32_t>(1, std::int32_t(grid_.size())); }
    std::int32_t lastColumn() const override
    {
        std::size_t columns = 1;
        for (const auto& row : grid_)
            columns = std::max(columns, row.size());
        return std::int32_t(columns);
    }
    std::string text(std::int32_t row, std::int32_t column) const override
    {
        if (row < 1 || column < 1)
            throw spreadsheet::SpreadsheetError("Cell outside the worksheet");
        if (std::size_t(row) > grid_.size() || std::size_t(column) > grid_[std::size_t(row - 1)].size())
            return {};
        return grid_[std::size_t(row - 1)][std::size_t(column - 1)];
    }

private:
    Grid grid_;
};

class FakeWorkbook : public spreadsheet::Workbook {
public:
    FakeWorkbook(std::string path, Grid grid) : path_(std::move(path)), sheet_(std::make_shared<FakeWorksheet>(std::move(grid))) {}
    std::string path() const override { return path_; }
    int worksheetCount() const override { return 1; }
    std::shared_ptr<spreadsheet::Worksheet> worksheet(int position) const override
    {
        if (position != 1)
            throw spreadsheet::SpreadsheetError("No such worksheet");
        return sheet_;
    }

private:
    std::string path_;
    std::shared_ptr<FakeWorksheet> sheet_;
};

class FakeApplication : public spreadsheet::Application {
public:
    FakeApplication(FakeSpreadsheet& provider, std::string name) : provider_(provider), name_(std::move(name)) {}
    std::string name() const override { return name_; }
    void open(const std::string& path) override
    {
        provider_.opened.push_back(path);
        if (provider_.whileOpening)
            provider_.whileOpening(path);
        const auto found = provider_.workbooks.find(path);
        if (found == provider_.workbooks.end())
            throw spreadsheet::SpreadsheetError("Cannot open " + path);
        books_.push_back(std::make_shared<FakeWorkbook>(path, found->second));
    }
    int workbookCount() const override { return int(books_.size()); }
    std::shared_ptr<spreadsheet::Workbook> workbook(int position) const override
    {
        if (position < 1 || position > workbookCount())
            throw spreadsheet::SpreadsheetError("No such workbook");
        return books_[std::size_t(position - 1)];
    }
    void closeAll() override { books_.clear(); }
    void setDisplayAlerts(bool) override {}
    void quit() override { books_.clear(); }

private:
    FakeSpreadsheet& provider_;
    std::string name_;
    std::vector<std::shared_ptr<spreadsheet::Workbook>> books_;
};

}  // namespace

std::unique_ptr<spreadsheet::Application> FakeSpreadsheet::create()
{
    if (!canStart)
        return nullptr;
    return std::make_unique<FakeApplication>(*this, "Fake Spreadsheet");
}

std::unique_ptr<spreadsheet::Application> FakeSpreadsheet::findRunning()
{
    if (!userInstanceRunning)
        return nullptr;
    return std::make_unique<FakeApplication>(*this, "LibreOffice");
}

}  // namespace orvanel::testing
