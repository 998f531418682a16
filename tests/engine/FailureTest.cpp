// How the save modes go on after failures: each failing step is reported
// with its routine's location and number, and the routine goes on.
#include "engine/ReportLocations.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"

#include "support/FakeSpreadsheet.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using testing::bookOf;
using testing::FakeBook;
using testing::FakeSheet;
using testing::FakeSpreadsheet;
using testing::FileSizeLimit;
using testing::peopleRows;
using testing::readFile;
using testing::RecordingHost;
using testing::sheetOf;
using testing::TempFolder;

// One save mode: its routine, the location its reports carry, and the step number of its open in
// that mode's step table.
struct UnopenedCase {
    const char* mode;
    ModeRoutine routine;
    std::string_view location;
    int open;
};

class UnopenableWorkbook : public ::testing::TestWithParam<UnopenedCase> {};

// The open's report is the workbook's one report: the routine's later steps
// could only fail because of it, so they are not taken, and no output is
// started.
TEST_P(UnopenableWorkbook, ReportsTheOpenOnceAndWritesNothing)
{
    const UnopenedCase& c = GetParam();
    TempFolder dir;
    FakeSpreadsheet spreadsheet;
    RecordingHost host;
    // The braced last argument passes a value-initialised output setting.
    c.routine("/books/missing.xlsx", dir / "missing.json", spreadsheet, host, {});

    // Only the open step is reported, and the description quotes the full source path.
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{c.open}) << c.mode;
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports.front().location, c.location);
    EXPECT_EQ(host.reports.front().description, "'/books/missing.xlsx' could not be found.");
    EXPECT_TRUE(dir.names().empty()) << c.mode;
    EXPECT_EQ(spreadsheet.live, 0) << "the opening instance is released on the way out";
}

// Short aliases for the four step tables keep the expected step lists readable.
constexpr const SaveSteps& Book = kSaveEachBookSteps;
constexpr const SaveSteps& Sheet = kSaveEachSheetSteps;
constexpr const SaveSteps& Row = kSaveEachRowSteps;
constexpr const SaveSteps& Col = kSaveEachColSteps;

INSTANTIATE_TEST_SUITE_P(Modes, UnopenableWorkbook,
                         ::testing::Values(UnopenedCase{"book", SaveEachBook, kSaveEachBookLocation, Book.open},
                                           UnopenedCase{"sheet", SaveEachSheet, kSaveEachSheetLocation, Sheet.open},
                                           UnopenedCase{"row", SaveEachRow, kSaveEachRowLocation, Row.open},
                                           UnopenedCase{"column", SaveEachCol, kSaveEachColLocation, Col.open}),
                         testing::namedBy(&UnopenedCase::mode));

// Shared fixture: source is the key each test stores its fake book under and the path passed to
// the routine.
class SaveModeFailures : public ::testing::Test {
protected:
    std::string source = "/books/People.xlsx";
    TempFolder dir;
    FakeSpreadsheet spreadsheet;
    RecordingHost host;
};

// "no folder" does not exist, so every write fails and is reported in order. That is the start,
// then per data row a record start, one line per column and a record end, then the file end:
// twelve reports for two rows of three columns.
TEST_F(SaveModeFailures, EveryWriteToAnUnwritableFileIsReported)
{
    spreadsheet.books[source] = bookOf(peopleRows());
    SaveEachBook(source, dir / "no folder/People.json", spreadsheet, host);
    EXPECT_EQ(host.reportedSteps(), (std::vector<int>{Book.startFile, Book.recordStart, Book.writeLine, Book.writeLine,
                                                      Book.writeLine, Book.recordEnd, Book.recordStart, Book.writeLine,
                                                      Book.writeLine, Book.writeLine, Book.recordEnd, Book.fileEnd}));
    EXPECT_NE(host.reports.front().description.find("no folder/People.json"), std::string::npos);
    EXPECT_EQ(spreadsheet.quit, 1) << "the closing steps still run";
}

// Two columns give two groups of four reports, one group per column file.
TEST_F(SaveModeFailures, PerColumnClosingStepStopsAtItsFirstFailingWrite)
{
    spreadsheet.books[source] = bookOf({{"a", "b"}, {"1", "2"}});
    SaveEachCol(source, dir / "no folder/People.json", spreadsheet, host);
    // Per column: start, record start, one line, then the closing step once.
    EXPECT_EQ(host.reportedSteps(), (std::vector<int>{Col.startFile, Col.recordStart, Col.writeLine, Col.fileEnd,
                                                      Col.startFile, Col.recordStart, Col.writeLine, Col.fileEnd}));
}

// Per data row the reports come in cell order: first the failing value of column 2, then the
// failing header key of column 3.
TEST_F(SaveModeFailures, FailedCellReadLeavesTheLineAsItWas)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets[0].failingCells = {{2, 2}, {3, 2}};
    book.sheets[0].failingCells.insert({1, 3});
    spreadsheet.books[source] = book;
    SaveEachBook(source, dir / "People.json", spreadsheet, host);

    // In each row the value of column 2 fails, so its line keeps only its
    // key part; then the header of column 3 fails, so the line stays as it
    // is and gets column 3's value appended.
    EXPECT_EQ(readFile(dir / "People.json"), "{\r\n\t{\r\n"
                                             "\t\"Name\" : \"Ann\", \r\n"
                                             "\t\"Age\" : "
                                             "\t\"Age\" : \"Oslo\"\r\n"
                                             "\t}\r\n\t{\r\n"
                                             "\t\"Name\" : \"Bob\", \r\n"
                                             "\t\"Age\" : "
                                             "\t\"Age\" : \"Rome\"\r\n"
                                             "\t}\r\n}");
    EXPECT_EQ(host.reportedSteps(), (std::vector<int>{Book.valuePart, Book.keyPart, Book.valuePart, Book.keyPart}));
}

// The second worksheet's last-row lookup fails, so the row count 3 from the first worksheet is
// used again. That gives People_3 and People_4 from the second worksheet. Row 3 is past its data,
// so People_4 has empty values.
TEST_F(SaveModeFailures, FailedBoundsKeepThePreviousWorksheetsValues)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets.push_back(sheetOf({{"K", "L"}, {"1", "2"}}));
    book.sheets.back().failLastRow = true;
    spreadsheet.books[source] = book;
    SaveEachRow(source, dir / "People.json", spreadsheet, host);
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{Row.lastRow});
    // The second worksheet is read to row 3, as the first one was.
    EXPECT_EQ(dir.names().size(), 4u);
    EXPECT_EQ(readFile(dir / "People_4.json"), "{\r\n\t{\r\n\t\"K\" : \"\", \r\n\t\"L\" : \"\"\r\n\t}\r\n}");
}

// Moving to the second worksheet fails and ends the loop. The file holds only the first worksheet
// and still closes properly.
TEST_F(SaveModeFailures, FailedWorksheetAdvanceLeavesTheLoop)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets.push_back(sheetOf({{"K", "L"}, {"1", "2"}}));
    book.sheets.push_back(sheetOf({{"M", "N"}, {"3", "4"}}));
    book.failingWorksheet = 2;
    spreadsheet.books[source] = book;
    SaveEachBook(source, dir / "People.json", spreadsheet, host);
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{Book.nextSheet});
    EXPECT_EQ(readFile(dir / "People.json"), testing::kPeopleBook);
}

// secondRecord is where the second record's "\t{" starts; searching from 4 skips the first
// record's, at index 3. The limit leaves room for 4 more bytes only, so closing the second record
// fails. The file keeps the first record and gets its closing "}". The limit's scope ends before
// the file is read back.
TEST_F(SaveModeFailures, RecordThatCannotBeWrittenWholeLeavesNothingOfItself)
{
    spreadsheet.books[source] = bookOf(peopleRows());
    // Room for the file's start, the first record and a few bytes more.
    const std::size_t secondRecord = testing::kPeopleBook.find("\t{", 4);
    {
        const FileSizeLimit limit(secondRecord + 4);
        SaveEachBook(source, dir / "People.json", spreadsheet, host);
    }
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{Book.recordEnd});
    EXPECT_NE(host.reports.front().description.find("Cannot write to \"" + dir / "People.json"), std::string::npos)
        << host.reports.front().description;
    EXPECT_EQ(readFile(dir / "People.json"), testing::kPeopleBook.substr(0, secondRecord) + "}");
}

// The Json and JsonLines layouts use the same step numbers. A failed open is reported as the open
// step and starts no file.
TEST_F(SaveModeFailures, StandardLayoutsReportTheBlockAndTheEmptyRowTestAtTheirOwnSteps)
{
    SaveOutput output;
    output.layout = TextLayout::Json;
    SaveEachBook("/books/missing.xlsx", dir / "missing.json", spreadsheet, host, output);
    EXPECT_EQ(host.reportedSteps(), std::vector<int>{Book.open});
    EXPECT_TRUE(dir.names().empty()) << "a workbook that could not be opened starts no file";

    host.reports.clear();
    FakeBook book = bookOf(peopleRows());
    book.sheets[0].failingCells = {{2, 1}};
    spreadsheet.books[source] = book;
    output.layout = TextLayout::JsonLines;
    output.options.skipEmptyRows = true;
    SaveEachBook(source, dir / "People.jsonl", spreadsheet, host, output);
    // With skipEmptyRows, the failing cell in row 2, column 1 is reported twice: first by the
    // empty-row test, then when its value is written.
    EXPECT_EQ(host.reportedSteps(), (std::vector<int>{Book.emptyRow, Book.valuePart}));
}

}  // namespace
}  // namespace orvanel::engine
