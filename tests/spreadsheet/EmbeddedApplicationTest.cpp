// The embedded application: workbooks opened through the readers, read by
// position, as the engine drives them.
#include "platform/spreadsheet/EmbeddedApplication.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvanel;

namespace {

std::string fixture(const std::string& name) { return std::string(ORVANEL_FIXTURES) + "/xlsx/" + name; }

}  // namespace

TEST(EmbeddedApplication, OpensWorkbooksAndReadsCellsByPosition)
{
    spreadsheet::EmbeddedApplication app;
    app.open(fixture("structure.xlsx"));
    app.open(fixture("values.xlsx"));
    ASSERT_EQ(app.workbookCount(), 2);
    auto book = app.workbook(app.workbookCount());
    EXPECT_EQ(book->worksheetCount(), 1);
    auto sheet = book->worksheet(1);
    EXPECT_EQ(sheet->name(), "Values");
    EXPECT_EQ(sheet->lastRow(), 5);
    EXPECT_EQ(sheet->lastColumn(), 7);
    // Out of order and repeated reads give the same answers as a sweep.
    EXPECT_EQ(sheet->text(4, 5), "14");
    EXPECT_EQ(sheet->text(1, 1), "plain");
    EXPECT_EQ(sheet->text(3, 3), "");
    EXPECT_EQ(sheet->text(4, 5), "14");
    EXPECT_EQ(sheet->text(1048576, 16384), "");
    EXPECT_THROW(sheet->text(0, 1), spreadsheet::SpreadsheetError);
    EXPECT_THROW(sheet->text(1, 16385), spreadsheet::SpreadsheetError);
    EXPECT_THROW(book->worksheet(2), spreadsheet::SpreadsheetError);
    EXPECT_THROW(app.workbook(3), spreadsheet::SpreadsheetError);

    app.setDisplayAlerts(false);
    app.closeAll();
    EXPECT_EQ(app.workbookCount(), 0);
    EXPECT_EQ(sheet->text(1, 1), "plain");  // a handle kept by the caller stays valid
    app.quit();
    EXPECT_THROW(app.workbookCount(), spreadsheet::SpreadsheetError);
    EXPECT_THROW(app.open(fixture("values.xlsx")), spreadsheet::SpreadsheetError);
}

TEST(EmbeddedApplication, FailsToOpenWhatItCannotRead)
{
    spreadsheet::EmbeddedApplication app;
    EXPECT_THROW(app.open("/nonexistent/folder/book.xlsx"), spreadsheet::SpreadsheetError);
    EXPECT_THROW(app.open(ORVANEL_FIXTURES), spreadsheet::SpreadsheetError);  // a folder
    EXPECT_EQ(app.workbookCount(), 0);
}
