// The spreadsheet application as the conversion engine sees it: an
// application instance opens workbooks; a workbook has worksheets in order;
// a worksheet has a used range and a displayed text for every cell.
//
// Every failure is a SpreadsheetError whose message a person can act on.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvanel::spreadsheet {

class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Worksheet {
public:
    virtual ~Worksheet() = default;
    virtual std::string name() const = 0;
    // Absolute sheet row and column of the used range's last cell, from 1.
    // An empty worksheet reports row 1 and column 1.
    virtual std::int32_t lastRow() const = 0;
    virtual std::int32_t lastColumn() const = 0;
    // The displayed text of the cell at an absolute row and column, from 1;
    // empty for an empty cell. Row and column outside the sheet's limits fail.
    virtual std::string text(std::int32_t row, std::int32_t column) const = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual std::string path() const = 0;
    virtual int worksheetCount() const = 0;
    // Worksheets in workbook order, position from 1.
    virtual std::shared_ptr<Worksheet> worksheet(int position) const = 0;
};

class Application {
public:
    virtual ~Application() = default;
    // The application's own name (its default value).
    virtual std::string name() const = 0;
    // Opens a workbook; it becomes the last of the open workbooks.
    virtual void open(const std::string& path) = 0;
    virtual int workbookCount() const = 0;
    // Open workbooks, position from 1.
    virtual std::shared_ptr<Workbook> workbook(int position) const = 0;
    // Closes every open workbook without saving.
    virtual void closeAll() = 0;
    virtual void setDisplayAlerts(bool on) = 0;
    virtual void quit() = 0;
};

// The names a running instance (ApplicationProvider::findRunning) gives.
inline constexpr std::string_view kLibreOfficeName = "LibreOffice";
inline constexpr std::string_view kGnumericName = "Gnumeric";
inline constexpr std::string_view kExcelName = "Microsoft Excel";

// True for the names above.
bool isSpreadsheetApplicationName(std::string_view name);

// Where application instances come from.
class ApplicationProvider {
public:
    virtual ~ApplicationProvider() = default;
    // A new instance; may fail (throw) or give null.
    virtual std::unique_ptr<Application> create() = 0;
    // An instance already running on the desktop, or null when none runs.
    virtual std::unique_ptr<Application> findRunning() = 0;
};

}  // namespace orvanel::spreadsheet
