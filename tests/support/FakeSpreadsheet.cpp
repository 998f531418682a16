#include "support/FakeSpreadsheet.h"

#include <algorithm>

namespace orvanel::testing {

namespace {

class Worksheet : public spreadsheet::Worksheet {
public:
    explicit Worksheet(const FakeSheet& sheet) : sheet_(sheet) {}
    std::string name() const override { return sheet_.name; }
    std::int32_t lastRow() const override
    {
        if (sheet_.failLastRow)
            throw spreadsheet::SpreadsheetError("Method 'Rows' of object 'Range' failed");
        if (sheet_.lastRow)
            return *sheet_.lastRow;
        return sheet_.rows.empty() ? 1 : std::int32_t(sheet_.rows.size());
    }
    std::int32_t lastColumn() const override
    {
        if (sheet_.failLastColumn)
            throw spreadsheet::SpreadsheetError("Method 'Columns' of object 'Range' failed");
        if (sheet_.lastColumn)
            return *sheet_.lastColumn;
        std::size_t widest = 1;
        for (const auto& row : sheet_.rows)
            widest = std::max(widest, row.size());
        return std::int32_t(widest);
    }
    std::int32_t dataLastRow() const override { return sheet_.dataLastRow.value_or(lastRow()); }
    std::int32_t dataLastColumn() const override { return sheet_.dataLastColumn.value_or(lastColumn()); }
    std::vector<spreadsheet::Area> mergedAreas() const override { return sheet_.mergedAreas; }
    std::string text(std::int32_t row, std::int32_t column) const override
    {
        if (row < 1 || column < 1 || sheet_.failingCells.count({row, column}))
            throw spreadsheet::SpreadsheetError("Unable to get the Text property of cell " + std::to_string(row) + "," +
                                                std::to_string(column));
        if (std::size_t(row) > sheet_.rows.size() || std::size_t(column) > sheet_.rows[row - 1].size())
            return {};
        return sheet_.rows[row - 1][column - 1];
    }

private:
    const FakeSheet& sheet_;
};

class Workbook : public spreadsheet::Workbook {
public:
    Workbook(std::string path, const FakeBook& book) : path_(std::move(path)), book_(book) {}
    std::string path() const override { return path_; }
    int worksheetCount() const override { return int(book_.sheets.size()); }
    std::shared_ptr<spreadsheet::Worksheet> worksheet(int position) const override
    {
        if (position == book_.failingWorksheet || position < 1 || position > worksheetCount())
            throw spreadsheet::SpreadsheetError("Subscript out of range");
        return std::make_shared<Worksheet>(book_.sheets[std::size_t(position - 1)]);
    }

private:
    std::string path_;
    const FakeBook& book_;
};

class Application : public spreadsheet::Application {
public:
    explicit Application(FakeSpreadsheet& owner) : owner_(owner) { ++owner_.live; }
    ~Application() override { --owner_.live; }
    std::string name() const override { return "Fake Spreadsheet"; }
    void open(const std::string& path) override
    {
        if (owner_.whileOpening)
            owner_.whileOpening(path);
        auto found = owner_.books.find(path);
        if (found == owner_.books.end() || found->second.failOpen)
            throw spreadsheet::SpreadsheetError("'" + path + "' could not be found.");
        owner_.opened.push_back(path);
        workbooks_.push_back(std::make_shared<Workbook>(path, found->second));
    }
    int workbookCount() const override { return int(workbooks_.size()); }
    std::shared_ptr<spreadsheet::Workbook> workbook(int position) const override
    {
        if (position < 1 || position > workbookCount())
            throw spreadsheet::SpreadsheetError("Subscript out of range");
        return workbooks_[std::size_t(position - 1)];
    }
    void closeAll() override { workbooks_.clear(); }
    void setDisplayAlerts(bool) override {}
    void quit() override { ++owner_.quit; }

private:
    FakeSpreadsheet& owner_;
    std::vector<std::shared_ptr<spreadsheet::Workbook>> workbooks_;
};

class RunningInstance : public Application {
public:
    RunningInstance(FakeSpreadsheet& owner, std::string name) : Application(owner), name_(std::move(name)) {}
    std::string name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<spreadsheet::Application> FakeSpreadsheet::create()
{
    if (failCreate)
        throw spreadsheet::SpreadsheetError("ActiveX component can't create object");
    if (createNull)
        return nullptr;
    ++created;
    return std::make_unique<Application>(*this);
}

std::unique_ptr<spreadsheet::Application> FakeSpreadsheet::findRunning()
{
    if (failFindRunning)
        throw spreadsheet::SpreadsheetError("Operation unavailable");
    if (!runningName)
        return nullptr;
    return std::make_unique<RunningInstance>(*this, *runningName);
}

}  // namespace orvanel::testing
