// XML Spreadsheet 2003 documents and HTML tables, read through
// readers::readWorkbook as the program reads any file, and the rule for
// text files whose name says they are workbooks.
#include "ReaderTestSupport.h"

#include "platform/readers/markup/XmlControlCharacters.h"
#include "platform/workbook/WorkbookError.h"
#include "support/SheetShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

using namespace orvanel;
using orvanel::test::CellList;
using orvanel::test::cellsOf;
using orvanel::test::TempFile;
using orvanel::testing::describeFormulas;
using orvanel::testing::describeMergedAreas;
using orvanel::testing::describeRanges;
using orvanel::testing::namedBy;

namespace {

std::string markupFixture(const std::string& name) { return std::string(ORVANEL_FIXTURES) + "/markup/" + name; }

workbook::WorkbookData readAs(const std::string& name, const std::string& bytes)
{
    TempFile file(name, bytes);
    return readers::readWorkbook(file.path());
}

// The message of the refusal to read `bytes` as a file called `name`.
std::string refusalOf(const std::string& name, const std::string& bytes)
{
    try {
        readAs(name, bytes);
    } catch (const workbook::WorkbookError& e) {
        return e.what();
    }
    return "(read)";
}

template <class Body>
double secondsFor(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* const kXmlHead =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:html=\"http://www.w3.org/TR/REC-html40\">";

std::string xmlBook(const std::string& styles, const std::string& rows)
{
    return std::string(kXmlHead) + "<Styles>" + styles + "</Styles><Worksheet ss:Name=\"S\"><Table>" + rows +
           "</Table></Worksheet></Workbook>";
}

std::string style(const std::string& id, const std::string& format)
{
    return "<Style ss:ID=\"" + id + "\"><NumberFormat ss:Format=\"" + format + "\"/></Style>";
}

std::string dataCell(const std::string& type, const std::string& value, const std::string& attributes = "")
{
    return "<Cell" + attributes + "><Data ss:Type=\"" + type + "\">" + value + "</Data></Cell>";
}

// ---- XML Spreadsheet 2003: placement and types --------------------------

struct XmlCase {
    std::string name;
    std::string rows;
    CellList expected;
};

class Xml2003Cells : public ::testing::TestWithParam<XmlCase> {};

TEST_P(Xml2003Cells, AreRead)
{
    const auto& c = GetParam();
    const auto book = readAs("book.xml", xmlBook(style("p", "Percent"), c.rows));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "S");
    EXPECT_EQ(cellsOf(book, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003Cells,
    ::testing::Values(
        XmlCase{"row and cell index gaps",
                "<Row>" + dataCell("String", "a") + dataCell("String", "d", " ss:Index=\"4\"") +
                    dataCell("String", "e") + "</Row><Row ss:Index=\"3\">" + dataCell("Number", "1") + "</Row><Row>" +
                    dataCell("Number", "2", " ss:Index=\"2\"") + "</Row>",
                {{1, 1, "a"}, {1, 4, "d"}, {1, 5, "e"}, {3, 1, "1"}, {4, 2, "2"}}},
        XmlCase{"merge across takes its columns",
                "<Row>" + dataCell("String", "m", " ss:MergeAcross=\"2\"") + dataCell("String", "after") + "</Row>",
                {{1, 1, "m"}, {1, 4, "after"}}},
        XmlCase{"merge down takes places in later rows",
                "<Row>" + dataCell("String", "a") +
                    dataCell("String", "m", " ss:MergeAcross=\"1\" ss:MergeDown=\"1\"") + dataCell("String", "d") +
                    "</Row><Row>" + dataCell("String", "b") + dataCell("String", "e") + "</Row><Row>" +
                    dataCell("String", "c") + dataCell("String", "f") + "</Row>",
                {{1, 1, "a"}, {1, 2, "m"}, {1, 4, "d"}, {2, 1, "b"}, {2, 4, "e"}, {3, 1, "c"}, {3, 2, "f"}}},
        XmlCase{"every type",
                "<Row>" + dataCell("Number", "1.5") + dataCell("String", "text") +
                    dataCell("DateTime", "2021-03-14T13:45:00.000") + dataCell("Boolean", "1") +
                    dataCell("Boolean", "0") + dataCell("Error", "#N/A") +
                    dataCell("Number", "0.5", " ss:StyleID=\"p\"") + "</Row>",
                {{1, 1, "1.5"},
                 {1, 2, "text"},
                 {1, 3, "44269.57292"},
                 {1, 4, "TRUE"},
                 {1, 5, "FALSE"},
                 {1, 6, "#N/A"},
                 {1, 7, "50.00%"}}},
        XmlCase{"inline html in data is text only",
                "<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\"><B>Bold</B> "
                "<I>and</I> <Font html:Color=\"#FF0000\">red</Font><Sup>2</Sup></ss:Data></Cell></Row>",
                {{1, 1, "Bold and red2"}}},
        XmlCase{"a comment's data is not the cell's",
                "<Row><Cell><Data ss:Type=\"String\">value</Data><Comment><ss:Data>note</ss:Data></Comment></Cell>"
                "<Cell><Comment><ss:Data>only a note</ss:Data></Comment></Cell></Row>",
                {{1, 1, "value"}}},
        XmlCase{
            "numbers that are not numbers stay text", "<Row>" + dataCell("Number", "abc") + "</Row>", {{1, 1, "abc"}}},
        XmlCase{"absurd index and merge are clamped",
                "<Row>" +
                    dataCell("String", "x", " ss:MergeAcross=\"99999999999999999999\" ss:MergeDown=\"4000000000\"") +
                    "</Row><Row ss:Index=\"1048576\">" + dataCell("String", "last", " ss:Index=\"16384\"") + "</Row>",
                {{1, 1, "x"}, {1048576, 16384, "last"}}}),
    namedBy(&XmlCase::name));

// ---- XML Spreadsheet 2003: number formats --------------------------------

struct FormatCase {
    std::string format;
    std::string type;
    std::string value;
    std::string shown;
};

class Xml2003Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Xml2003Formats, AreShown)
{
    const auto& c = GetParam();
    const auto book = readAs(
        "book.xml", xmlBook(style("f", c.format), "<Row>" + dataCell(c.type, c.value, " ss:StyleID=\"f\"") + "</Row>"));
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, c.shown}}));
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003Formats,
    ::testing::Values(
        FormatCase{"General", "Number", "0.5", "0.5"}, FormatCase{"General Number", "Number", "1234.5", "1234.5"},
        FormatCase{"General Date", "DateTime", "2021-03-14T13:45:00.000", "3/14/2021 13:45"},
        FormatCase{"Long Date", "DateTime", "2021-03-14T00:00:00.000", "Sunday, March 14, 2021"},
        FormatCase{"Medium Date", "DateTime", "2021-03-14T00:00:00.000", "14-Mar-21"},
        FormatCase{"Short Date", "DateTime", "2021-03-14T13:45:00.000", "3/14/2021"},
        FormatCase{"Long Time", "DateTime", "1899-12-31T13:45:00.000", "1:45:00 PM"},
        FormatCase{"Medium Time", "DateTime", "1899-12-31T13:45:00.000", "1:45 PM"},
        FormatCase{"Short Time", "DateTime", "1899-12-31T13:45:00.000", "13:45"},
        FormatCase{"Currency", "Number", "-1234.5", "($1,234.50)"}, FormatCase{"Fixed", "Number", "3", "3.00"},
        FormatCase{"Standard", "Number", "1234.5", "1,234.50"}, FormatCase{"Percent", "Number", "0.5", "50.00%"},
        FormatCase{"Scientific", "Number", "12345", "1.23E+04"}, FormatCase{"Yes/No", "Number", "0", "No"},
        FormatCase{"True/False", "Number", "2", "True"}, FormatCase{"On/Off", "Number", "1", "On"},
        FormatCase{"0.000", "Number", "1", "1.000"},
        FormatCase{"[$-409]mmmm\\ d\\,\\ yyyy;@", "DateTime", "2021-03-14T00:00:00.000", "March 14, 2021"},
        FormatCase{"@", "String", "007", "007"}),
    namedBy(&FormatCase::format));

// ---- XML Spreadsheet 2003: hidden rows and columns, merges, formulas ----

struct XmlShapeCase {
    std::string name;
    std::string table;  // the content of <Table>
    std::string hiddenRows;
    std::string hiddenColumns;
    std::string mergedAreas;
    std::string formulas;  // as describeFormulas gives them
    CellList cells;
};

class Xml2003Shapes : public ::testing::TestWithParam<XmlShapeCase> {};

TEST_P(Xml2003Shapes, AreRead)
{
    const auto& c = GetParam();
    const auto book = readAs("book.xml", xmlBook(style("p", "Percent"), c.table));
    const auto& sheet = book.sheets.at(0);
    EXPECT_EQ(describeRanges(sheet.hiddenRows), c.hiddenRows);
    EXPECT_EQ(describeRanges(sheet.hiddenColumns), c.hiddenColumns);
    EXPECT_EQ(describeMergedAreas(sheet.mergedAreas), c.mergedAreas);
    EXPECT_EQ(describeFormulas(book, sheet), c.formulas);
    EXPECT_EQ(cellsOf(book, 0), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003Shapes,
    ::testing::Values(XmlShapeCase{"hidden rows with index and span",
                                   "<Row ss:Hidden=\"1\">" + dataCell("String", "a") +
                                       "</Row><Row ss:Index=\"4\" ss:Span=\"2\" ss:Hidden=\"1\"/><Row ss:Hidden=\"0\"/>"
                                       "<Row ss:Hidden=\"1\" ss:Height=\"20\"/>",
                                   "1-1 4-6 8-8",
                                   "",
                                   "",
                                   "",
                                   {{1, 1, "a"}}},
                      XmlShapeCase{"hidden columns with index and span",
                                   "<Column ss:Hidden=\"1\"/><Column ss:Index=\"4\" ss:Span=\"2\" ss:Hidden=\"1\"/>"
                                   "<Column ss:Width=\"9\"/><Column ss:Hidden=\"1\" ss:Span=\"99999\"/>",
                                   "",
                                   "1-1 4-6 8-16384",
                                   "",
                                   "",
                                   {}},
                      XmlShapeCase{"merge across and down",
                                   "<Row>" + dataCell("String", "m", " ss:MergeAcross=\"2\"") +
                                       dataCell("String", "d", " ss:Index=\"5\" ss:MergeDown=\"1\"") +
                                       dataCell("String", "one", " ss:MergeAcross=\"0\" ss:MergeDown=\"0\"") +
                                       "<Cell ss:MergeAcross=\"1\" ss:MergeDown=\"2\"/></Row>",
                                   "",
                                   "",
                                   "1:1-1:3 1:5-2:5 1:7-3:8",
                                   "",
                                   {{1, 1, "m"}, {1, 5, "d"}, {1, 6, "one"}}},
                      XmlShapeCase{"formulas with and without a result",
                                   "<Row><Cell ss:Formula=\"=R1C2+1\"/>" +
                                       dataCell("Number", "2", " ss:Formula=\"=1+1\"") +
                                       dataCell("String", "", " ss:Formula=\"=&quot;&quot;\"") +
                                       "<Cell ss:StyleID=\"p\" ss:Formula=\"=SUM(R1C1:R1C2)&amp;&quot;&lt;&quot;\"/>"
                                       "<Cell ss:Formula=\"\"/></Row>",
                                   "",
                                   "",
                                   "",
                                   "1:1 =R1C2+1\n1:4 =SUM(R1C1:R1C2)&\"<\"\n",
                                   {{1, 1, ""}, {1, 2, "2"}, {1, 4, ""}}}),
    namedBy(&XmlShapeCase::name));

// ---- XML Spreadsheet 2003: which style a cell takes ----------------------

struct StyleCase {
    std::string name;
    std::string tableAttributes;  // on <Table>
    std::string table;            // the content of <Table>
    CellList cells;
};

class Xml2003StyleChoice : public ::testing::TestWithParam<StyleCase> {};

// The cell's own style, else its row's, else its column's, else the
// table's, else Default.
TEST_P(Xml2003StyleChoice, FollowsTheOrder)
{
    const auto& c = GetParam();
    const std::string styles = style("Default", "0.0") + style("t", "Fixed") + style("c", "Percent") +
                               style("r", "0.000") + style("own", "0.0000");
    const auto book =
        readAs("book.xml", std::string(kXmlHead) + "<Styles>" + styles + "</Styles><Worksheet ss:Name=\"S\"><Table" +
                               c.tableAttributes + ">" + c.table + "</Table></Worksheet></Workbook>");
    EXPECT_EQ(cellsOf(book, 0), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003StyleChoice,
    ::testing::Values(
        StyleCase{
            "Default without a table style", "", "<Row>" + dataCell("Number", "74274") + "</Row>", {{1, 1, "74274.0"}}},
        StyleCase{"the table style",
                  " ss:StyleID=\"t\"",
                  "<Row>" + dataCell("Number", "74274") + "</Row>",
                  {{1, 1, "74274.00"}}},
        StyleCase{"a table style of no known style is General",
                  " ss:StyleID=\"missing\"",
                  "<Row>" + dataCell("Number", "74274") + "</Row>",
                  {{1, 1, "74274"}}},
        StyleCase{"the column style before the table style",
                  " ss:StyleID=\"t\"",
                  "<Column ss:Index=\"2\" ss:StyleID=\"c\"/><Row>" + dataCell("Number", "1") + dataCell("Number", "1") +
                      dataCell("Number", "1") + "</Row>",
                  {{1, 1, "1.00"}, {1, 2, "100.00%"}, {1, 3, "1.00"}}},
        StyleCase{"the row style before the column and table styles",
                  " ss:StyleID=\"t\"",
                  "<Column ss:StyleID=\"c\"/><Row ss:StyleID=\"r\">" + dataCell("Number", "1") +
                      dataCell("Number", "1") + "</Row><Row>" + dataCell("Number", "1") + dataCell("Number", "1") +
                      "</Row>",
                  {{1, 1, "1.000"}, {1, 2, "1.000"}, {2, 1, "100.00%"}, {2, 2, "1.00"}}},
        StyleCase{"the cell style before all others",
                  " ss:StyleID=\"t\"",
                  "<Column ss:StyleID=\"c\"/><Row ss:StyleID=\"r\">" + dataCell("Number", "1", " ss:StyleID=\"own\"") +
                      "</Row><Row>" + dataCell("Number", "2", " ss:StyleID=\"Default\"") + "</Row>",
                  {{1, 1, "1.0000"}, {2, 1, "2.0"}}}),
    namedBy(&StyleCase::name));

TEST(Xml2003Workbook, TableStyleOfTheNextWorksheetIsItsOwn)
{
    const auto book = readAs("book.xml", std::string(kXmlHead) + "<Styles>" + style("t", "Fixed") +
                                             "</Styles><Worksheet ss:Name=\"One\"><Table ss:StyleID=\"t\"><Row>" +
                                             dataCell("Number", "3") +
                                             "</Row></Table></Worksheet><Worksheet ss:Name=\"Two\"><Table><Row>" +
                                             dataCell("Number", "3") + "</Row></Table></Worksheet></Workbook>");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "3.00"}}));
    EXPECT_EQ(cellsOf(book, 1), (CellList{{1, 1, "3"}}));
}

// ---- XML Spreadsheet 2003: the used range ---------------------------------

struct UsedRangeCase {
    std::string name;
    std::string table;  // the content of <Table>
    int lastRow;
    int lastColumn;
};

class Xml2003UsedRange : public ::testing::TestWithParam<UsedRangeCase> {};

TEST_P(Xml2003UsedRange, TakesInCellsWithoutAValue)
{
    const auto& c = GetParam();
    const auto book = readAs("book.xml", xmlBook(style("p", "Percent"), c.table));
    const auto& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.hasUsedRange(), c.lastRow > 0);
    if (c.lastRow > 0) {
        EXPECT_EQ(sheet.lastRow(), c.lastRow);
        EXPECT_EQ(sheet.lastColumn(), c.lastColumn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003UsedRange,
    ::testing::Values(
        UsedRangeCase{"nothing", "<Row><Cell/></Row>", 0, 0},
        UsedRangeCase{"a value", "<Row>" + dataCell("String", "a", " ss:Index=\"2\"") + "</Row>", 1, 2},
        UsedRangeCase{"a styled cell", "<Row ss:Index=\"2\"><Cell ss:Index=\"3\" ss:StyleID=\"p\"/></Row>", 2, 3},
        UsedRangeCase{"a note only",
                      "<Row ss:Index=\"4\"><Cell ss:Index=\"5\"><Comment ss:Author=\"A\">"
                      "<ss:Data>a note</ss:Data></Comment></Cell></Row>",
                      4, 5},
        UsedRangeCase{"a note beyond the values",
                      "<Row>" + dataCell("String", "a") +
                          "<Cell ss:Index=\"7\"><Comment><ss:Data>note</ss:Data></Comment></Cell></Row>"
                          "<Row><Cell><Comment/></Cell></Row>",
                      2, 7},
        UsedRangeCase{"a note in the last place",
                      "<Row ss:Index=\"1048576\"><Cell ss:Index=\"16384\"><Comment/>"
                      "</Cell></Row>",
                      1048576, 16384},
        UsedRangeCase{"a note beyond the last column is left out",
                      "<Row>" + dataCell("String", "a") + "<Cell ss:Index=\"16385\"><Comment/></Cell></Row>", 1, 1}),
    namedBy(&UsedRangeCase::name));

TEST(Xml2003Workbook, WorksheetOptionsHideSheets)
{
    const auto options = [](const std::string& visible) {
        return "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\"><Selected/>" + visible +
               "</WorksheetOptions>";
    };
    const std::string bytes =
        std::string(kXmlHead) + "<Worksheet ss:Name=\"Shown\"><Table/>" + options("") +
        "</Worksheet><Worksheet ss:Name=\"Hidden\"><Table/>" + options("<Visible>SheetHidden</Visible>") +
        "</Worksheet><Worksheet ss:Name=\"Deep\"><Table/>" + options("<Visible>SheetVeryHidden</Visible>") +
        "</Worksheet><Worksheet ss:Name=\"Odd\"><Table/>" + options("<Visible>Sheet</Visible>") +
        "</Worksheet></Workbook>";
    const auto book = readAs("book.xml", bytes);
    using workbook::Visibility;
    std::vector<Visibility> visibilities;
    for (const auto& sheet : book.sheets)
        visibilities.push_back(sheet.visibility);
    EXPECT_EQ(visibilities, (std::vector<Visibility>{Visibility::Visible, Visibility::Hidden, Visibility::VeryHidden,
                                                     Visibility::Visible}));
}

// ---- XML Spreadsheet 2003: the whole workbook ----------------------------

TEST(Xml2003Workbook, FixtureWithMergesTypesAndAHiddenSheet)
{
    const auto book = readers::readWorkbook(markupFixture("structure.xls"));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "Layout");
    EXPECT_EQ(book.sheets[1].name, "Hidden");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "merged"},
                                          {1, 3, "right of merge"},
                                          {1, 6, "6"},
                                          {2, 3, "under merge"},
                                          {5, 1, "Bold and red2"},
                                          {5, 2, "TRUE"},
                                          {5, 3, "FALSE"},
                                          {5, 4, "#DIV/0!"},
                                          {5, 5, "line\nbreak"}}));
    // The hidden row with its own height widens the used range.
    EXPECT_EQ(book.sheets[0].lastRow(), 8);
    EXPECT_EQ(describeRanges(book.sheets[0].hiddenRows), "8-8");
    EXPECT_EQ(book.sheets[0].mergedAreas, (std::vector<workbook::MergedArea>{{1, 1, 2, 2}}));
    EXPECT_EQ(cellsOf(book, 1), (CellList{{1, 1, "kept"}}));
    EXPECT_EQ(book.sheets[0].visibility, workbook::Visibility::Visible);
    EXPECT_EQ(book.sheets[1].visibility, workbook::Visibility::Hidden);
}

TEST(Xml2003Workbook, FixtureOfNamedFormats)
{
    const auto book = readers::readWorkbook(markupFixture("formats.xml"));
    const CellList cells = cellsOf(book, 0);
    ASSERT_EQ(cells.size(), 19u);
    EXPECT_EQ(cells[0], (std::tuple<int, int, std::string>{1, 1, "50.00%"}));
    EXPECT_EQ(cells[1], (std::tuple<int, int, std::string>{1, 2, "3/14/2021"}));
    // A style without a format of its own takes its parent's.
    EXPECT_EQ(cells[18], (std::tuple<int, int, std::string>{1, 19, "12.50%"}));
}

TEST(Xml2003Workbook, DefaultStyleAndRowStyleGiveFormats)
{
    const auto book = readAs("book.xml", xmlBook(style("Default", "0.0") + style("r", "Percent"),
                                                 "<Row>" + dataCell("Number", "2") + "</Row><Row ss:StyleID=\"r\">" +
                                                     dataCell("Number", "0.5") + "</Row>"));
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "2.0"}, {2, 1, "50.00%"}}));
}

TEST(Xml2003Workbook, ReadUnderEveryNameButAnOfficeOpenXmlOne)
{
    const std::string bytes = xmlBook("", "<Row>" + dataCell("String", "x") + "</Row>");
    for (const char* name : {"book.xml", "book.xls", "book.txt", "book"})
        EXPECT_EQ(cellsOf(readAs(name, bytes), 0), (CellList{{1, 1, "x"}})) << name;
    EXPECT_NE(refusalOf("book.xlsx", bytes).find("text file"), std::string::npos);
}

TEST(Xml2003Workbook, DocumentTypeAndEntitiesAreRefused)
{
    const std::string bytes =
        std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE Workbook [<!ENTITY big \"xxxxxxxx\">]>\n") +
        (kXmlHead + std::string(kXmlHead).find("<Workbook")) +
        "<Worksheet ss:Name=\"S\"><Table><Row><Cell><Data ss:Type=\"String\">&big;</Data></Cell>"
        "</Row></Table></Worksheet></Workbook>";
    EXPECT_NE(refusalOf("book.xml", bytes).find("document type declaration"), std::string::npos);
}

TEST(Xml2003Workbook, CellBeyondTheLastColumnIsRefused)
{
    const std::string bytes = xmlBook("", "<Row>" + dataCell("String", "x", " ss:Index=\"16385\"") + "</Row>");
    EXPECT_NE(refusalOf("book.xml", bytes).find("beyond column 16384"), std::string::npos);
}

TEST(Xml2003Workbook, MalformedXmlIsRefused)
{
    EXPECT_NE(refusalOf("book.xml", xmlBook("", "<Row><Cell>")).find("not well-formed"), std::string::npos);
}

TEST(Xml2003Workbook, FixtureWithATableStyleAndANoteOnly)
{
    const auto book = readers::readWorkbook(markupFixture("styles_and_notes.xml"));
    EXPECT_EQ(cellsOf(book, 0),
              (CellList{{1, 1, "74274.00"}, {1, 2, "50.00%"}, {1, 3, "1"}, {2, 1, "1.000"}, {2, 2, "1.000"}}));
    EXPECT_EQ(book.sheets[0].lastRow(), 5);
    EXPECT_EQ(book.sheets[0].lastColumn(), 6);
}

// ---- XML Spreadsheet 2003: control characters ----------------------------

// The application writes control characters into cells as references or
// as raw bytes, although XML allows neither; they are read as it reads
// them, a zero byte too (as U+0000).
struct ControlCase {
    std::string name;
    std::string rows;
    CellList cells;
};

class Xml2003ControlCharacters : public ::testing::TestWithParam<ControlCase> {};

TEST_P(Xml2003ControlCharacters, AreKept)
{
    const auto& c = GetParam();
    EXPECT_EQ(cellsOf(readAs("book.xml", xmlBook("", c.rows)), 0), c.cells);
}

const std::string kMarker = "\xEF\xB7\x90";  // U+FDD0, a noncharacter

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003ControlCharacters,
    ::testing::Values(
        ControlCase{"a reference",
                    "<Row>" + dataCell("String", "a&#7;b") + "</Row>",
                    {{1, 1,
                      "a\x07"
                      "b"}}},
        ControlCase{"references of every form",
                    "<Row>" + dataCell("String", "&#1;&#x1F;&#x0b;&#0012;&#8;") + "</Row>",
                    {{1, 1, "\x01\x1F\x0B\x0C\x08"}}},
        ControlCase{"raw bytes",
                    "<Row>" +
                        dataCell("String", "a\x07"
                                           "b\x0C"
                                           "c\x01"
                                           "d\x1B") +
                        "</Row>",
                    {{1, 1,
                      "a\x07"
                      "b\x0C"
                      "c\x01"
                      "d\x1B"}}},
        ControlCase{"a zero byte and a zero reference",
                    "<Row>" + dataCell("String", std::string("a\0b", 3)) + dataCell("String", "&#0;") + "</Row>",
                    {{1, 1, std::string("a\0b", 3)}, {1, 2, std::string(1, '\0')}}},
        ControlCase{"a zero byte for a number that is none",
                    "<Row>" + dataCell("Number", std::string(1, '\0')) + dataCell("Number", "1") + "</Row>",
                    {{1, 2, "1"}}},
        ControlCase{"tabs and line breaks as they were",
                    "<Row>" + dataCell("String", "a&#9;b&#10;c&#13;d\te") + "</Row>",
                    {{1, 1, "a\tb\nc\rd\te"}}},
        ControlCase{"in html data",
                    "<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                    "<B>a&#7;</B>\x02</ss:Data></Cell></Row>",
                    {{1, 1, "a\x07\x02"}}},
        ControlCase{"in character data sections",
                    "<Row><Cell><Data ss:Type=\"String\"><![CDATA[a\x07]]]]>&#7;"
                    "<![CDATA[&#7;]]></Data></Cell></Row>",
                    {{1, 1, "a\x07]]\x07&#7;"}}},
        ControlCase{"the marker written in the file stays",
                    "<Row>" + dataCell("String", kMarker + "@" + kMarker + "!&#xFDD0;A&#64976;") + "</Row>",
                    {{1, 1, kMarker + "@" + kMarker + "!" + kMarker + "A" + kMarker}}}),
    namedBy(&ControlCase::name));

// The filter alone, fed and read in pieces of every size.
struct PieceSizes {
    std::size_t given;  // the most bytes the source gives at a time
    std::size_t taken;  // the room the filter is read into
};

std::string filtered(const std::string& document, PieceSizes sizes)
{
    std::size_t at = 0;
    const readers::ByteSource source = [&](char* into, std::size_t capacity) {
        const std::size_t n = std::min({capacity, sizes.given, document.size() - at});
        std::copy_n(document.data() + at, n, into);
        at += n;
        return n;
    };
    const readers::ByteSource marked = readers::markingControlCharacters(source);
    std::string out;
    std::string piece(sizes.taken, '\0');
    while (const std::size_t n = marked(piece.data(), piece.size()))
        out.append(piece.data(), n);
    return out;
}

class ControlCharacterFilter : public ::testing::TestWithParam<PieceSizes> {};

TEST_P(ControlCharacterFilter, MarksTextAndAttributeValuesOnly)
{
    const std::string mark = kMarker;
    const std::string document = "<?xml version=\"1.0\"?>\n<a b=\"x\x07&#7;y\" c='&#1;\"'>t\x01&#x1F;&#65;&amp;"
                                 "<![CDATA[c\x02]&#7;]]><!-- \x03 &#7; --><?pi \x04?>" +
                                 mark + "&#64976;&#xFFFE;&#000000000000007;</a>\n";
    const std::string expected = "<?xml version=\"1.0\"?>\n<a b=\"x" + mark + "G" + mark + "Gy\" c='" + mark +
                                 "A\"'>t" + mark + "A" + mark + "_&#65;&amp;<![CDATA[c" + mark +
                                 "B]&#7;]]><!-- \x03 &#7; --><?pi \x04?>" + mark + "!" + mark +
                                 "!&#xFFFE;&#000000000000007;</a>\n";
    EXPECT_EQ(filtered(document, GetParam()), expected);
    std::string restored = expected;
    readers::restoreControlCharacters(restored);
    EXPECT_EQ(restored,
              "<?xml version=\"1.0\"?>\n<a b=\"x\x07\x07y\" c='\x01\"'>t\x01\x1F&#65;&amp;<![CDATA[c\x02]&#7;]]>"
              "<!-- \x03 &#7; --><?pi \x04?>" +
                  mark + mark + "&#xFFFE;&#000000000000007;</a>\n");
}

TEST_P(ControlCharacterFilter, LeavesOtherEncodingsAlone)
{
    for (const std::string& document : {std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x07&#7;</a>"),
                                        std::string("\xFF\xFE<\0a\0>\0\x07\0", 10), std::string("<\0a\0>\0\x07\0", 8)})
        EXPECT_EQ(filtered(document, GetParam()), document);
}

INSTANTIATE_TEST_SUITE_P(Markup, ControlCharacterFilter,
                         ::testing::Values(PieceSizes{1, 1}, PieceSizes{1, 1000}, PieceSizes{3, 2}, PieceSizes{7, 5},
                                           PieceSizes{1000, 1}, PieceSizes{1000, 9}, PieceSizes{1 << 20, 1 << 18}),
                         [](const auto& info) {
                             return "given_" + std::to_string(info.param.given) + "_taken_" +
                                    std::to_string(info.param.taken);
                         });

TEST(Xml2003Workbook, ControlCharactersInAttributesAreKept)
{
    const auto book = readAs(
        "book.xml", std::string(kXmlHead) + "<Styles>" + style("f", "0&#7;0") +
                        "</Styles><Worksheet ss:Name=\"A&#1;\x02\"><Table><Row><Cell ss:StyleID="
                        "\"f\"><Data ss:Type=\"Number\">12</Data></Cell><Cell ss:Formula=\"=&quot;&#7;\x03&quot;\"/>"
                        "</Row></Table></Worksheet></Workbook>");
    EXPECT_EQ(book.sheets.at(0).name, "A\x01\x02");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1,
                                           "1\x07"
                                           "2"},
                                          {1, 2, ""}}));
    EXPECT_EQ(describeFormulas(book, book.sheets.at(0)), "1:2 =\"\x07\x03\"\n");
}

TEST(Xml2003Workbook, ControlCharactersAcrossTheReadChunksAreKept)
{
    // References and raw bytes wherever the file's bytes are cut into pieces.
    std::string text;
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
        text += (i % 3 == 0) ? "&#7;" : (i % 3 == 1) ? "\x01" : "ab";
        expected += (i % 3 == 0) ? "\x07" : (i % 3 == 1) ? "\x01" : "ab";
    }
    const auto book = readAs("book.xml", xmlBook("", "<Row>" + dataCell("String", text) + "</Row>"));
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, expected}}));
}

TEST(Xml2003Workbook, ControlCharactersAtTheStartAreAWorkbookUnderAnyTextName)
{
    // The first bytes look binary; they are still an XML Spreadsheet 2003
    // document, and a name of an Office Open XML workbook still refuses it.
    const std::string bytes = xmlBook("", "<Row>" + dataCell("String", "\x07\x01") + "</Row>");
    for (const char* name : {"book.xml", "book.xls", "book"})
        EXPECT_EQ(cellsOf(readAs(name, bytes), 0), (CellList{{1, 1, "\x07\x01"}})) << name;
    EXPECT_NE(refusalOf("book.xlsx", bytes).find("text file"), std::string::npos);
    EXPECT_NE(refusalOf("book.xml", "<a>\x07</a>").find("not a workbook"), std::string::npos);
}

struct ControlRefusalCase {
    std::string name;
    std::string rows;
    std::string says;
};

class Xml2003ControlRefusals : public ::testing::TestWithParam<ControlRefusalCase> {};

// Only control characters in text and attribute values are let through:
// anything else malformed is refused as before, at the line it is on.
TEST_P(Xml2003ControlRefusals, SayWhy)
{
    const auto& c = GetParam();
    const std::string message = refusalOf("book.xml", xmlBook("", c.rows));
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Xml2003ControlRefusals,
    ::testing::Values(
        ControlRefusalCase{"in a tag", "<Row>\n<Cell\x07/></Row>", "not well-formed (invalid token) at line 4"},
        ControlRefusalCase{"in a name", "<Row>\n\n<Ce\x07ll/></Row>", "at line 5"},
        ControlRefusalCase{"in a comment", "<Row><!-- \x07 --></Row>", "not well-formed (invalid token) at line 3"},
        ControlRefusalCase{"a reference to a noncharacter", "<Row>" + dataCell("String", "&#xFFFE;") + "</Row>",
                           "reference to invalid character number"},
        ControlRefusalCase{"a reference to a surrogate", "<Row>" + dataCell("String", "&#55296;") + "</Row>",
                           "reference to invalid character number"},
        ControlRefusalCase{"an undefined entity", "<Row>" + dataCell("String", "&#7;&bel;") + "</Row>",
                           "undefined entity"},
        ControlRefusalCase{"a malformed tag after control characters",
                           "<Row>\x07\n&#7;\n" + dataCell("String", "\x07\n\x01") + "\n<Cell></Row>",
                           "mismatched tag at line 7"}),
    namedBy(&ControlRefusalCase::name));

TEST(Xml2003Workbook, ControlCharactersInAnotherEncodingAreRefused)
{
    std::string bytes = xmlBook("", "<Row>" + dataCell("String", "&#7;") + "</Row>");
    bytes.replace(0, std::string("<?xml version=\"1.0\"?>").size(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_NE(refusalOf("book.xml", bytes).find("reference to invalid character number"), std::string::npos);
}

TEST(Xml2003Workbook, FixtureWithControlCharacters)
{
    const auto book = readers::readWorkbook(markupFixture("control_characters.xml"));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "bell\x07"},
                                          {1, 2,
                                           "form\x0C"
                                           "feed"},
                                          {1, 3, "\x01start"},
                                          {1, 4, std::string("zero\0byte", 9)},
                                          {2, 1, "ref\x07"},
                                          {2, 3, "2"}}));
}

// ---- HTML tables: cells ---------------------------------------------------

struct HtmlCase {
    std::string name;
    std::string html;
    CellList expected;
};

class HtmlCells : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlCells, AreRead)
{
    const auto& c = GetParam();
    const auto book = readAs("page.html", c.html);
    ASSERT_GE(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "page");
    EXPECT_EQ(cellsOf(book, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlCells,
    ::testing::Values(
        HtmlCase{"colspan and rowspan",
                 "<table><tr><td colspan=2>a</td><td rowspan=\"3\">b</td><td>c</td></tr>"
                 "<tr><td rowspan=2>d</td><td>e</td><td>f</td></tr><tr><td>g</td><td>h</td></tr>"
                 "<tr><td>i</td><td>j</td><td>k</td></tr></table>",
                 {{1, 1, "a"},
                  {1, 3, "b"},
                  {1, 4, "c"},
                  {2, 1, "d"},
                  {2, 2, "e"},
                  {2, 4, "f"},
                  {3, 2, "g"},
                  {3, 4, "h"},
                  {4, 1, "i"},
                  {4, 2, "j"},
                  {4, 3, "k"}}},
        HtmlCase{"br is a line feed",
                 "<table><tr><td>one<br>two <BR/> three<br></td></tr></table>",
                 {{1, 1, "one\ntwo\nthree\n"}}},
        HtmlCase{"entities",
                 "<table><tr><td>&amp;&lt;&gt;&quot;&apos;</td><td>a&nbsp;b</td><td>&#65;&#x42;&#67</td>"
                 "<td>&eacute;&euro;&copy;&mdash;&hellip;</td><td>AT&T &bogus; &#150;</td></tr></table>",
                 {{1, 1, "&<>\"'"},
                  {1, 2,
                   "a\xC2\xA0"
                   "b"},
                  {1, 3, "ABC"},
                  {1, 4, "\xC3\xA9\xE2\x82\xAC\xC2\xA9\xE2\x80\x94\xE2\x80\xA6"},
                  {1, 5, "AT&T &bogus; \xE2\x80\x93"}}},
        HtmlCase{"whitespace collapsed and trimmed",
                 "<table>\n  <tr>\n    <td>\n   many \t\r\n  spaces   </td>\n<td>   </td><td>x</td>\n  </tr>\n</table>",
                 {{1, 1, "many spaces"}, {1, 3, "x"}}},
        HtmlCase{"script style and comments skipped",
                 "<html><head><style>td { color: red } </style><script>if (a < b) document.write('<td>no</td>');"
                 "</script></head><body><table><tr><td>a<!-- <td>hidden</td> -->b</td>"
                 "<td><script type=\"x\">var t = '</td>';</SCRIPT>c</td></tr></table></body></html>",
                 {{1, 1, "ab"}, {1, 2, "c"}}},
        HtmlCase{"unclosed cells and rows",
                 "<table><tr><td>a<td>b<tr><td>c<th>d</table>",
                 {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 2, "d"}}},
        HtmlCase{"uppercase tags and attributes in every quoting",
                 "<TABLE BORDER=1><TR><TD COLSPAN='2'>a</TD><TD>b</TD></TR><TR><TD ROWSPAN = \"1\" "
                 "CLASS=x>c</TD><TD colspan=2 title=\"a > b\">d</TD><TD>e</TD></TR></TABLE>",
                 {{1, 1, "a"}, {1, 3, "b"}, {2, 1, "c"}, {2, 2, "d"}, {2, 4, "e"}}},
        HtmlCase{"typed numbers stay text",
                 "<table><tr><td>007</td><td>1,234.50</td><td>3/4</td><td>1e3</td></tr></table>",
                 {{1, 1, "007"}, {1, 2, "1,234.50"}, {1, 3, "3/4"}, {1, 4, "1e3"}}},
        HtmlCase{"a nested table's text joins the outer cell",
                 "<table><tr><td>outer <table><tr><td>in1</td><td>in2</td></tr><tr><td>in3</td></tr></table> "
                 "after</td><td><p>p1</p><p>p2</p></td></tr></table>",
                 {{1, 1, "outer\nin1 in2\nin3\nafter"}, {1, 2, "p1\np2"}}},
        HtmlCase{"text outside cells is dropped",
                 "<p>before</p><table><caption>cap</caption>stray<tr><td>a</td></tr></table><p>after</p>",
                 {{1, 1, "a"}}},
        HtmlCase{"office export numbers and formats",
                 "<html><head><style>\n<!--\n.xl65 {mso-number-format:\"0\\.00%\";}\n"
                 "td.xl66, .xl67\n\t{mso-number-format:\"\\0022$\\0022\\#\\,\\#\\#0\\.00\";}\n"
                 ".xl68 {mso-number-format:\"\\@\";}\n-->\n</style></head><body><table><tr>"
                 "<td x:num=\"0.5\" style='mso-number-format:\"0%\"'>50%</td>"
                 "<td x:num class=xl65>0.25</td>"
                 "<td class=xl67 x:num=\"1234.5\">$1,234.50</td>"
                 "<td class=\"xl68\" x:num=\"7\">007</td>"
                 "<td style=\"mso-number-format:'\\@'\">007</td>"
                 "<td x:str=\"'007\">007</td>"
                 "<td x:num=\"44269\" style=\"mso-number-format:'Short Date'\">3/14/2021</td>"
                 "<td x:num=\"44197\">1/1/2021</td>"
                 "<td x:bool=\"TRUE\">TRUE</td><td x:err=\"#DIV/0!\">#DIV/0!</td>"
                 "</tr></table></body></html>",
                 {{1, 1, "50%"},
                  {1, 2, "25.00%"},
                  {1, 3, "$1,234.50"},
                  {1, 4, "007"},
                  {1, 5, "007"},
                  {1, 6, "007"},
                  {1, 7, "3/14/2021"},
                  {1, 8, "44197"},
                  {1, 9, "TRUE"},
                  {1, 10, "#DIV/0!"}}}),
    namedBy(&HtmlCase::name));

// A cell spanning rows or columns is a merged area; one spanning a single
// cell is not.
TEST(HtmlTables, SpannedCellsAreMergedAreas)
{
    const auto book = readAs("page.html", "<table><tr><td colspan=2>a</td><td rowspan=\"3\">b</td><td>c</td>"
                                          "<td colspan=1 rowspan=1>x</td></tr><tr><td rowspan=2 colspan=0>d</td>"
                                          "<td>e</td></tr><tr><td>f</td><td colspan=2 rowspan=2></td></tr></table>");
    EXPECT_EQ(describeMergedAreas(book.sheets.at(0).mergedAreas), "1:1-1:2 1:3-3:3 2:1-3:1 3:4-4:5");
}

// ---- HTML tables: documents -----------------------------------------------

TEST(HtmlTables, EachTableIsASheetNamedAfterTheFile)
{
    const auto book = readers::readWorkbook(markupFixture("tables.html"));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "tables");
    EXPECT_EQ(book.sheets[1].name, "tables (2)");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "Name"},
                                          {1, 3, "Total"},
                                          {2, 1, "first"},
                                          {2, 2, "last"},
                                          {3, 1, "Ada"},
                                          {3, 2, "Lovelace"},
                                          {3, 3, "1,815"}}));
    EXPECT_EQ(cellsOf(book, 1), (CellList{{1, 1, "second & last"}}));
}

TEST(HtmlTables, OfficeExportNamedXls)
{
    const auto book = readers::readWorkbook(markupFixture("office_export.xls"));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "office_export");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "Item"},
                                          {1, 2, "Share"},
                                          {1, 3, "Code"},
                                          {1, 4, "Amount"},
                                          {2, 1, "Apples"},
                                          {2, 2, "50%"},
                                          {2, 3, "007"},
                                          {2, 4, "1,234.50"},
                                          {3, 1, "Pears"},
                                          {3, 2, "12.50%"},
                                          {3, 3, "042"},
                                          {3, 4, "3/14/2021"}}));
}

TEST(HtmlTables, DeepNestingIsBoundedAndFast)
{
    std::string html = "<html><body><table><tr><td>";
    for (int i = 0; i < 100000; ++i)
        html += "<div>";
    html += "deep";
    for (int i = 0; i < 100000; ++i)
        html += "</div>";
    html += "</td><td>next</td></tr></table></body></html>";
    CellList cells;
    const double seconds = secondsFor([&] { cells = cellsOf(readAs("deep.html", html), 0); });
    EXPECT_EQ(cells, (CellList{{1, 1, "deep"}, {1, 2, "next"}}));
    EXPECT_LT(seconds, 5.0);
}

TEST(HtmlTables, DeeplyNestedTablesAreBounded)
{
    std::string html = "<table><tr><td>top";
    for (int i = 0; i < 100000; ++i)
        html += "<table><tr><td>";
    const auto book = readAs("deep.html", html);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "top"}}));
}

TEST(HtmlTables, HugeSpansAreClampedAndFast)
{
    std::string html = "<table><tr><td>a</td><td colspan=999999999 rowspan=999999999>wide</td></tr>";
    for (int i = 0; i < 20000; ++i)
        html += "<tr><td>r</td></tr>";
    html += "</table>";
    CellList cells;
    const double seconds = secondsFor([&] { cells = cellsOf(readAs("wide.html", html), 0); });
    ASSERT_EQ(cells.size(), 20002u);
    EXPECT_EQ(cells[1], (std::tuple<int, int, std::string>{1, 2, "wide"}));
    EXPECT_EQ(describeMergedAreas(readAs("wide.html", html).sheets.at(0).mergedAreas), "1:2-1048576:16384");
    EXPECT_EQ(cells[2], (std::tuple<int, int, std::string>{2, 1, "r"}));
    EXPECT_LT(seconds, 5.0);
}

TEST(HtmlTables, CellPushedPastTheLastColumnIsRefused)
{
    EXPECT_NE(refusalOf("wide.html", "<table><tr><td colspan=999999999>a</td><td>b</td></tr></table>")
                  .find("wider than 16384 columns"),
              std::string::npos);
}

TEST(HtmlTables, DocumentWithoutATableIsRefused)
{
    EXPECT_NE(
        refusalOf("page.html", "<!DOCTYPE html><html><body><p>no table</p></body></html>").find("without a table"),
        std::string::npos);
}

// ---- Which reader a text file gets -------------------------------------------

struct NamingCase {
    std::string name;
    std::string bytes;
    std::string refusal;  // empty: read
};

class TextFileNames : public ::testing::TestWithParam<NamingCase> {};

TEST_P(TextFileNames, FollowTheRule)
{
    const auto& c = GetParam();
    const std::string message = refusalOf(c.name, c.bytes);
    if (c.refusal.empty())
        EXPECT_EQ(message, "(read)");
    else
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
}

const std::string kCsv = "a,b\n1,2\n";
const std::string kHtml = "<!DOCTYPE html>\n<html><body><table><tr><td>a</td></tr></table></body></html>";

INSTANTIATE_TEST_SUITE_P(
    Markup, TextFileNames,
    ::testing::Values(NamingCase{"data.xlsx", kCsv, "it is a text file, not a workbook, although its name says .xlsx"},
                      NamingCase{"data.xlsm", kCsv, "although its name says .xlsm"},
                      NamingCase{"data.XLSB", kCsv, "although its name says .xlsb"},
                      NamingCase{"page.xlsx", kHtml, "although its name says .xlsx"}, NamingCase{"data.csv", kCsv, ""},
                      NamingCase{"data.xls", kCsv, ""}, NamingCase{"page.xls", kHtml, ""},
                      NamingCase{"page.htm", kHtml, ""},
                      NamingCase{"table.xls", "\xEF\xBB\xBF  <TABLE><tr><td>a</td></tr></TABLE>", ""}),
    namedBy(&NamingCase::name));

TEST(TextFileNames, HtmlNamedXlsIsReadAsTables)
{
    const auto book = readAs("page.xls", kHtml);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "page");
    EXPECT_EQ(cellsOf(book, 0), (CellList{{1, 1, "a"}}));
}

}  // namespace
