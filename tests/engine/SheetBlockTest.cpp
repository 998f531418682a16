// The block a worksheet gives: the data range's or the used range's edges
// for the open ends; merged areas filled into every cell, however the rows
// are asked for; and each kind of cell value as typed values write it.
#include "engine/SheetBlock.h"

#include "engine/JsonText.h"

#include "support/FakeSpreadsheet.h"
#include "support/TestNames.h"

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

// A worksheet of one cell, A1, with the value given.
class OneCellSheet : public spreadsheet::Worksheet {
public:
    explicit OneCellSheet(spreadsheet::CellValue value) : value_(std::move(value)) {}
    std::string name() const override { return "Sheet"; }
    std::int32_t lastRow() const override { return 1; }
    std::int32_t lastColumn() const override { return 1; }
    std::string text(std::int32_t, std::int32_t) const override { return value_.text; }
    spreadsheet::CellValue value(std::int32_t, std::int32_t, spreadsheet::ValueUse) const override { return value_; }

private:
    spreadsheet::CellValue value_;
};

using Kind = spreadsheet::CellValue::Kind;
using Format = spreadsheet::CellValue::Format;

spreadsheet::CellValue number(double n, Format format, std::string text, std::string isoValue = {})
{
    spreadsheet::CellValue v;
    v.kind = Kind::Number;
    v.number = n;
    v.format = format;
    v.text = std::move(text);
    v.isoValue = std::move(isoValue);
    return v;
}

spreadsheet::CellValue other(Kind kind, std::string text, std::string stored = {}, double n = 0)
{
    spreadsheet::CellValue v;
    v.kind = kind;
    v.text = std::move(text);
    v.stored = std::move(stored);
    v.number = n;
    return v;
}

struct TypedCase {
    const char* label;
    spreadsheet::CellValue value;
    std::string typed;     // --values typed
    std::string typedIso;  // --values typed --dates iso
};

class TypedValues : public ::testing::TestWithParam<TypedCase> {};

std::string written(const spreadsheet::CellValue& value, ValueStyle values, DateStyle dates)
{
    const OneCellSheet sheet(value);
    StructuredOptions options;
    options.headerRow = 0;
    options.values = values;
    options.dates = dates;
    const SheetBlock block(sheet, 1, 1, options, true);
    std::string out;
    block.appendCell(out, 1, 1);
    return out;
}

TEST_P(TypedValues, WriteWhatTheCellHolds)
{
    const TypedCase& c = GetParam();
    EXPECT_EQ(written(c.value, ValueStyle::Typed, DateStyle::Display), c.typed);
    EXPECT_EQ(written(c.value, ValueStyle::Typed, DateStyle::Iso), c.typedIso);
    std::string shown;
    appendJsonString(shown, c.value.text);
    EXPECT_EQ(written(c.value, ValueStyle::Both, DateStyle::Display), R"({"v":)" + c.typed + R"(,"w":)" + shown + "}");
    EXPECT_EQ(written(c.value, ValueStyle::Both, DateStyle::Iso), R"({"v":)" + c.typedIso + R"(,"w":)" + shown + "}");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedValues,
    ::testing::Values(TypedCase{"stored_text", other(Kind::Text, "foo kg", "foo"), R"("foo")", R"("foo")"},
                      TypedCase{"hidden_text", other(Kind::Text, "", "secret"), R"("secret")", R"("secret")"},
                      TypedCase{"plain_number", number(0.5, Format::Plain, "50%"), "0.5", "0.5"},
                      TypedCase{"round_integer", number(20000000, Format::Plain, "20,000,000"), "20000000", "20000000"},
                      TypedCase{"number_as_text", number(42, Format::Text, "42"), "42", "42"},
                      TypedCase{"duration", number(1.25, Format::Elapsed, "30:00"), "1.25", "1.25"},
                      TypedCase{"date", number(41333.5, Format::Date, "2013-02-28", "2013-02-28T12:00:00"),
                                R"("2013-02-28")", R"("2013-02-28T12:00:00")"},
                      TypedCase{"time", number(0.5, Format::Time, "12:00", "12:00:00"), R"("12:00")", R"("12:00:00")"},
                      TypedCase{"no_date", number(-1, Format::Date, "########"), "-1", "-1"},
                      TypedCase{"boolean", other(Kind::Boolean, "TRUE", {}, 1), "true", "true"},
                      TypedCase{"error", other(Kind::Error, "#DIV/0!"), R"("#DIV/0!")", R"("#DIV/0!")"}),
    testing::namedBy(&TypedCase::label));

struct EdgeCase {
    std::string name;
    std::string range;  // as --range takes it
    MergedStyle merged;
    int headerRow;
    std::int32_t firstDataRow, lastDataRow, firstColumn, lastColumn;
};

class SheetBlockEdges : public ::testing::TestWithParam<EdgeCase> {};

// The used range is A1:J50, the data range A1:E6: "Title" in A1, merged over
// A1:H1, and "x" in E6; an area from the empty B2 reaches I12.
TEST_P(SheetBlockEdges, OpenEndsStopAtTheChosenRange)
{
    const EdgeCase& c = GetParam();
    testing::FakeSheet sheet;
    sheet.rows = {{"Title"}, {}, {}, {}, {}, {"", "", "", "", "x"}};
    sheet.lastRow = 50;
    sheet.lastColumn = 10;
    sheet.dataLastRow = 6;
    sheet.dataLastColumn = 5;
    sheet.mergedAreas = {{1, 1, 1, 8}, {2, 2, 12, 9}};
    testing::FakeSpreadsheet spreadsheet;
    spreadsheet.books["book"] = testing::FakeBook{{sheet}};
    const auto application = spreadsheet.create();
    application->open("book");
    StructuredOptions options;
    ASSERT_TRUE(parseRangeOption(c.range, options));
    options.merged = c.merged;
    options.headerRow = c.headerRow;
    const SheetBlock block(*application->workbook(1)->worksheet(1), 50, 10, options, true);

    EXPECT_EQ(block.firstDataRow(), c.firstDataRow);
    EXPECT_EQ(block.lastDataRow(), c.lastDataRow);
    ASSERT_FALSE(block.columns().empty());
    EXPECT_EQ(block.columns().front(), c.firstColumn);
    EXPECT_EQ(block.columns().back(), c.lastColumn);
    EXPECT_EQ(block.columns().size(), std::size_t(c.lastColumn - c.firstColumn + 1));
}

const EdgeCase kEdges[] = {
    {"data range", "", MergedStyle::TopLeft, 1, 2, 6, 1, 5},
    {"data range named", "data", MergedStyle::TopLeft, 1, 2, 6, 1, 5},
    {"no header row", "", MergedStyle::TopLeft, 0, 1, 6, 1, 5},
    {"used range", "used", MergedStyle::TopLeft, 1, 2, 50, 1, 10},
    {"open end", "B3:", MergedStyle::TopLeft, 1, 4, 6, 2, 5},
    {"open last row", "B3:G", MergedStyle::TopLeft, 1, 4, 6, 2, 7},
    {"given ends within the used range", ":H60", MergedStyle::TopLeft, 1, 2, 50, 1, 8},
    {"filled area with a value", "", MergedStyle::Fill, 1, 2, 6, 1, 8},
    {"filled area, used range", "used", MergedStyle::Fill, 1, 2, 50, 1, 10},
};
INSTANTIATE_TEST_SUITE_P(Cases, SheetBlockEdges, ::testing::ValuesIn(kEdges), testing::namedBy(&EdgeCase::name));

}  // namespace
}  // namespace orvanel::engine
