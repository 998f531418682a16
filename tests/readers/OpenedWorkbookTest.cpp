// A workbook opened for reading: the sheet list at once, each worksheet's
// cells when asked for, and none of them kept by the opened workbook, so a
// walk over the worksheets holds one at a time.
#include "ReaderTestSupport.h"

#include "support/BiffImage.h"
#include "support/XlsbImage.h"

#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::test::TempFile;

namespace {

// Three worksheets, each holding its name as the text of A1.
struct ThreeSheets {
    std::string format;
    std::string (*bytes)();
};

void PrintTo(const ThreeSheets& c, std::ostream* out) { *out << c.format; }

std::string xlsbBook()
{
    namespace x = orvanel::testing::xlsb;
    x::Workbook book;
    for (const char* name : {"one", "two", "three"})
        book.sheets.push_back(x::worksheet(name, x::row(0) + x::inlineText(0, name)));
    return x::package(book);
}

std::string xlsBook()
{
    namespace b = orvanel::testing::biff;
    b::Workbook book;
    for (const char* name : {"one", "two", "three"})
        book.sheet(name, b::label(0, 0, name));
    return b::file(book);
}

class OpenedWorkbook : public ::testing::TestWithParam<ThreeSheets> {};

TEST_P(OpenedWorkbook, ReadsEachWorksheetWhenAskedAndKeepsNone)
{
    const TempFile file("book." + GetParam().format, GetParam().bytes());
    const auto opened = readers::openWorkbook(file.path());
    ASSERT_EQ(opened->worksheetCount(), 3u);
    EXPECT_EQ(opened->worksheetName(1), "two");
    const std::size_t workbookTexts = opened->book().strings.size();

    auto sheet = opened->readWorksheet(2);
    EXPECT_EQ(sheet.use_count(), 1);  // the caller's alone
    ASSERT_EQ(sheet->cells().size(), 1u);
    EXPECT_EQ(opened->book().displayText(sheet->cells()[0]), "three");
    EXPECT_GT(opened->book().strings.size(), workbookTexts);

    // Once no worksheet is held, their texts go too.
    sheet.reset();
    opened->forgetWorksheets();
    EXPECT_EQ(opened->book().strings.size(), workbookTexts);
    sheet = opened->readWorksheet(0);
    EXPECT_EQ(opened->book().displayText(sheet->cells()[0]), "one");
    EXPECT_EQ(opened->book().strings.size(), workbookTexts + 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, OpenedWorkbook,
                         ::testing::Values(ThreeSheets{"xlsb", xlsbBook}, ThreeSheets{"xls", xlsBook}),
                         orvanel::testing::namedBy(&ThreeSheets::format));

}  // namespace
