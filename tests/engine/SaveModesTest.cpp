#include "engine/SaveModes.h"

#include "support/FakeSpreadsheet.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using testing::bookOf;
using testing::FakeBook;
using testing::FakeSheet;
using testing::FakeSpreadsheet;
using testing::kPeopleBook;
using testing::peopleRows;
using testing::readFile;
using testing::RecordingHost;
using testing::sheetOf;
using testing::TempFolder;

class SaveModes : public ::testing::Test {
protected:
    std::string source = "/books/People.xlsx";
    TempFolder dir;
    std::string output = dir / "People.json";
    FakeSpreadsheet spreadsheet;
    RecordingHost host;

    void run(ModeRoutine routine) { routine(source, output, spreadsheet, host, {}); }
    std::string file(const std::string& name) const { return readFile(dir / name); }

    void expectCleanEnd() const
    {
        EXPECT_TRUE(host.reports.empty()) << host.reports.front().description;
        EXPECT_EQ(spreadsheet.created, 1);
        EXPECT_EQ(spreadsheet.quit, 1);
        EXPECT_EQ(spreadsheet.live, 0) << "the instance is released";
    }
};

TEST_F(SaveModes, WholeWorkbookWorkedExample)
{
    spreadsheet.books[source] = bookOf(peopleRows());
    run(SaveEachBook);
    EXPECT_EQ(file("People.json"), kPeopleBook);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"People.json"});
    EXPECT_EQ(host.progressTexts,
              (std::vector<std::string>{"Please wait.. processing.. 2", "Please wait.. processing.. 3"}));
    EXPECT_EQ(host.busyPointers, 2);
    EXPECT_EQ(host.eventPasses, 1 + 2 * (1 + 3)) << "per worksheet, per row, per cell";
    expectCleanEnd();
}

TEST_F(SaveModes, WholeWorkbookJoinsWorksheetsWithoutSeparator)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets.push_back(sheetOf({{"Only header"}}));
    book.sheets.push_back(sheetOf({{"K", "\"q"}, {"v", "say \"hi\""}}));
    spreadsheet.books[source] = book;
    run(SaveEachBook);
    const std::string withoutEnd = kPeopleBook.substr(0, kPeopleBook.size() - 1);
    EXPECT_EQ(file("People.json"), withoutEnd + "\t{\r\n"
                                                "\t\"K\" : \"v\", \r\n"
                                                "\t\"\"q\" : \"say \"hi\"\"\r\n"
                                                "\t}\r\n"
                                                "}");
    EXPECT_EQ(host.progressTexts.back(), "Please wait.. processing.. 2") << "rows start again at 2";
    expectCleanEnd();
}

TEST_F(SaveModes, WorksheetsWithoutDataGiveAnEmptyFrame)
{
    FakeBook book;
    book.sheets.push_back(FakeSheet{});                     // empty
    book.sheets.push_back(sheetOf({{"a", "b"}}));           // header only
    book.sheets.push_back(sheetOf({{"a"}, {"1"}, {"2"}}));  // one column
    book.sheets.push_back(sheetOf({{"a", "b"}}));
    book.sheets.back().lastRow = 1;  // a wide header row
    book.sheets.back().lastColumn = 9;
    spreadsheet.books[source] = book;
    run(SaveEachBook);
    EXPECT_EQ(file("People.json"), "{\r\n}");
    expectCleanEnd();
}

TEST_F(SaveModes, EmptyCellsInsideTheUsedRangeStillGiveLines)
{
    // Used range to row 3, column 2; row 2 is empty, the header of column 2 too.
    spreadsheet.books[source] = bookOf({{"k"}, {}, {"x", "y"}});
    run(SaveEachBook);
    EXPECT_EQ(file("People.json"), "{\r\n\t{\r\n\t\"k\" : \"\", \r\n\t\"\" : \"\"\r\n\t}\r\n"
                                   "\t{\r\n\t\"k\" : \"x\", \r\n\t\"\" : \"y\"\r\n\t}\r\n}");
}

TEST_F(SaveModes, PerSheetNumbersEveryWorksheet)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets.push_back(sheetOf({}, "Empty"));
    book.sheets.push_back(sheetOf({{"K", "L"}, {"1", "2"}}));
    spreadsheet.books[source] = book;
    run(SaveEachSheet);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"People_1.json", "People_2.json", "People_3.json"}));
    EXPECT_EQ(file("People_1.json"), kPeopleBook);
    EXPECT_EQ(file("People_2.json"), "{\r\n}");
    EXPECT_EQ(file("People_3.json"), "{\r\n\t{\r\n\t\"K\" : \"1\", \r\n\t\"L\" : \"2\"\r\n\t}\r\n}");
    expectCleanEnd();
}

TEST_F(SaveModes, PerRowWorkedExample)
{
    spreadsheet.books[source] = bookOf(peopleRows());
    run(SaveEachRow);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"People_1.json", "People_2.json"}));
    EXPECT_EQ(file("People_1.json"),
              "{\r\n\t{\r\n\t\"Name\" : \"Ann\", \r\n\t\"Age\" : \"30\", \r\n\t\"City\" : \"Oslo\"\r\n\t}\r\n}");
    EXPECT_EQ(file("People_2.json"),
              "{\r\n\t{\r\n\t\"Name\" : \"Bob\", \r\n\t\"Age\" : \"25\", \r\n\t\"City\" : \"Rome\"\r\n\t}\r\n}");
    expectCleanEnd();
}

TEST_F(SaveModes, PerRowNumbersRunAcrossWorksheets)
{
    FakeBook book = bookOf({{"a", "b"}, {"1", "1"}, {"2", "2"}, {"3", "3"}});
    book.sheets.push_back(sheetOf({}, "Empty"));
    book.sheets.push_back(sheetOf({{"c", "d"}, {"4", "4"}, {"5", "5"}}));
    spreadsheet.books[source] = book;
    run(SaveEachRow);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"People_1.json", "People_2.json", "People_3.json", "People_4.json",
                                                     "People_5.json"}));
    EXPECT_EQ(file("People_3.json"), "{\r\n\t{\r\n\t\"a\" : \"3\", \r\n\t\"b\" : \"3\"\r\n\t}\r\n}");
    EXPECT_EQ(file("People_4.json"), "{\r\n\t{\r\n\t\"c\" : \"4\", \r\n\t\"d\" : \"4\"\r\n\t}\r\n}");
    expectCleanEnd();
}

TEST_F(SaveModes, PerColumnWorkedExample)
{
    spreadsheet.books[source] = bookOf(peopleRows());
    run(SaveEachCol);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"People_1.json", "People_2.json", "People_3.json"}));
    EXPECT_EQ(file("People_1.json"), "{\r\n\t{\r\n\t\"Name\" : \"Ann\", \r\n\t\"Name\" : \"Bob\"\r\n\t}\r\n}");
    EXPECT_EQ(file("People_2.json"), "{\r\n\t{\r\n\t\"Age\" : \"30\", \r\n\t\"Age\" : \"25\"\r\n\t}\r\n}");
    EXPECT_EQ(file("People_3.json"), "{\r\n\t{\r\n\t\"City\" : \"Oslo\", \r\n\t\"City\" : \"Rome\"\r\n\t}\r\n}");
    EXPECT_EQ(host.progressTexts,
              (std::vector<std::string>{"Please wait.. processing.. 1", "Please wait.. processing.. 2",
                                        "Please wait.. processing.. 3"}));
    expectCleanEnd();
}

TEST_F(SaveModes, PerColumnNumbersRunAcrossWorksheets)
{
    FakeBook book = bookOf(peopleRows());
    book.sheets.push_back(sheetOf({{"x"}, {"1"}}));  // a single column: no data
    book.sheets.push_back(sheetOf({{"K", "L"}, {"1", "2"}}));
    spreadsheet.books[source] = book;
    run(SaveEachCol);
    EXPECT_EQ(dir.names().size(), 5u);
    EXPECT_EQ(file("People_5.json"), "{\r\n\t{\r\n\t\"L\" : \"2\"\r\n\t}\r\n}") << "one data row: no \", \"";
    EXPECT_EQ(host.progressTexts.back(), "Please wait.. processing.. 2") << "columns start again at 1";
    expectCleanEnd();
}

TEST_F(SaveModes, NumberedModesNeverWriteTheOutputPathAndKeepOlderNumbers)
{
    testing::writeFile(dir / "People_9.json", "older");
    spreadsheet.books[source] = bookOf(peopleRows());
    for (ModeRoutine routine : {SaveEachSheet, SaveEachRow, SaveEachCol})
        run(routine);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(file("People_9.json"), "older");
}

}  // namespace
}  // namespace orvanel::engine
