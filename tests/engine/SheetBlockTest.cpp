// Merged areas filled into every cell, however the rows are asked for.
#include "engine/SheetBlock.h"

#include "support/FakeSpreadsheet.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

// A 60 x 6 sheet whose cell (r, c) reads "rRcC", with a thousand merged
// areas: two rows tall in column 1, one row wide over columns 2 and 3 on
// every row, and one tall area over column 5.
testing::FakeSheet mergedSheet()
{
    testing::FakeSheet sheet;
    for (int r = 1; r <= 60; ++r) {
        std::vector<std::string> row;
        for (int c = 1; c <= 6; ++c)
            row.push_back(std::string("r").append(std::to_string(r)).append("c").append(std::to_string(c)));
        sheet.rows.push_back(row);
    }
    for (int r = 1; r <= 60; r += 2)
        sheet.mergedAreas.push_back({r, 1, r + 1, 1});
    for (int r = 1; r <= 60; ++r)
        sheet.mergedAreas.push_back({r, 2, r, 3});
    sheet.mergedAreas.push_back({5, 5, 50, 5});
    for (int k = 0; k < 900; ++k)  // far to the right of the block
        sheet.mergedAreas.push_back({k + 1, 100, k + 1, 101});
    return sheet;
}

// What a filled cell shows: the top-left cell of its area.
std::string expected(int r, int c)
{
    if (c == 1)
        r -= (r - 1) % 2;
    if (c == 3)
        c = 2;
    if (c == 5 && r >= 5 && r <= 50)
        r = 5;
    std::string text = "\"r";
    text.append(std::to_string(r)).append("c").append(std::to_string(c)).append("\"");
    return text;
}

TEST(SheetBlockMerged, FilledCellsShowTheTopLeftInAnyOrder)
{
    testing::FakeSpreadsheet spreadsheet;
    spreadsheet.books["book"] = testing::FakeBook{{mergedSheet()}};
    const auto application = spreadsheet.create();
    application->open("book");
    const auto sheet = application->workbook(1)->worksheet(1);
    StructuredOptions options;
    options.merged = MergedStyle::Fill;
    const SheetBlock block(*sheet, 60, 6, options, true);

    // Row by row, then column by column (rows again from the top), then
    // backwards.
    for (int r = 2; r <= 60; ++r)
        for (int c = 1; c <= 6; ++c) {
            std::string out;
            ASSERT_TRUE(block.appendCell(out, r, c));
            ASSERT_EQ(out, expected(r, c)) << r << "," << c;
        }
    for (int c = 1; c <= 6; ++c)
        for (int r = 2; r <= 60; ++r) {
            std::string out;
            block.appendCell(out, r, c);
            ASSERT_EQ(out, expected(r, c)) << r << "," << c;
        }
    for (int r = 60; r >= 2; --r) {
        std::string out;
        block.appendCell(out, r, 5);
        ASSERT_EQ(out, expected(r, 5)) << r;
    }
    EXPECT_EQ(block.headerText(2), "r1c2");  // column 3 of the header row
}

}  // namespace
}  // namespace orvanel::engine
