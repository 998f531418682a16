// A spreadsheet application for tests: workbooks are tables given in the
// test, and opening, bounds and cell reads fail on demand. A hook runs at the
// start of every opening, that is in the middle of a conversion.
#pragma once

#include "platform/spreadsheet/Spreadsheet.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvanel::testing {

struct FakeSheet {
    std::string name = "Sheet";
    std::vector<std::vector<std::string>> rows;  // rows[0] is sheet row 1
    // The used range's end; from the rows when not given (an empty sheet
    // reports 1 and 1).
    std::optional<int> lastRow;
    std::optional<int> lastColumn;
    // The data range's end; the used range's when not given.
    std::optional<int> dataLastRow;
    std::optional<int> dataLastColumn;
    bool failLastRow = false;
    bool failLastColumn = false;
    std::set<std::pair<int, int>> failingCells;  // (row, column)
    std::vector<spreadsheet::Area> mergedAreas;
};

struct FakeBook {
    std::vector<FakeSheet> sheets;
    bool failOpen = false;
    int failingWorksheet = 0;  // position whose lookup fails; 0 for none
};

class FakeSpreadsheet : public spreadsheet::ApplicationProvider {
public:
    std::map<std::string, FakeBook> books;
    bool failCreate = false;
    bool createNull = false;
    std::optional<std::string> runningName;  // a running instance's name
    bool failFindRunning = false;
    // Called with the path at the start of every opening, whether or not it
    // succeeds.
    std::function<void(const std::string& path)> whileOpening;

    int created = 0;
    int quit = 0;
    int live = 0;                     // instances not yet released
    std::vector<std::string> opened;  // the paths opened successfully, in order

    std::unique_ptr<spreadsheet::Application> create() override;
    std::unique_ptr<spreadsheet::Application> findRunning() override;
};

inline FakeSheet sheetOf(std::vector<std::vector<std::string>> rows, std::string name = "Sheet")
{
    FakeSheet sheet;
    sheet.name = std::move(name);
    sheet.rows = std::move(rows);
    return sheet;
}

// A table workbook with one worksheet.
inline FakeBook bookOf(std::vector<std::vector<std::string>> rows)
{
    FakeBook book;
    book.sheets.push_back(sheetOf(std::move(rows)));
    return book;
}

// The worked example: Name/Age/City, Ann 30 Oslo, Bob 25 Rome.
inline std::vector<std::vector<std::string>> peopleRows()
{
    return {{"Name", "Age", "City"}, {"Ann", "30", "Oslo"}, {"Bob", "25", "Rome"}};
}

// The whole-workbook file of the worked example.
inline const std::string kPeopleBook = "{\r\n"
                                       "\t{\r\n"
                                       "\t\"Name\" : \"Ann\", \r\n"
                                       "\t\"Age\" : \"30\", \r\n"
                                       "\t\"City\" : \"Oslo\"\r\n"
                                       "\t}\r\n"
                                       "\t{\r\n"
                                       "\t\"Name\" : \"Bob\", \r\n"
                                       "\t\"Age\" : \"25\", \r\n"
                                       "\t\"City\" : \"Rome\"\r\n"
                                       "\t}\r\n"
                                       "}";

}  // namespace orvanel::testing
