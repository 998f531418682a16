// The sheet scanner: where it hands a worksheet back to the XML parser, and
// that the two ways through a worksheet give the same result on every input,
// well-formed or not, whole or arriving a few bytes at a time.
#include "platform/readers/xlsx/SheetScanner.h"

#include "support/SheetPaths.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using orvanel::readers::SheetScanner;
using orvanel::readers::XlsxCells;
using orvanel::testing::differenceBetween;
using orvanel::testing::differenceBetweenPaths;
using orvanel::testing::namedBy;
using orvanel::testing::readSheetXml;
using orvanel::testing::readWorkbookFile;

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
                          "<dimension ref=\"A1:C3\"/><cols><col min=\"1\" max=\"2\" width=\"9\" style=\"1\"/></cols>";

std::string sheet(const std::string& rows) { return kHead + "<sheetData>" + rows + "</sheetData></worksheet>"; }

// ASCII text (and a leading U+FEFF) as UTF-16LE.
std::string utf16(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

// ---- Where the scanner stops ----------------------------------------------

struct StopCase {
    std::string name;
    std::string rows;      // what follows <sheetData>
    std::string restFrom;  // how the bytes handed back begin
    bool inRow;
    std::size_t cells;  // stored by the scanner itself
};

class ScannerStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(ScannerStops, HandsBackAtTheStartOfWhatItDoesNotKnow)
{
    const StopCase& c = GetParam();
    orvanel::workbook::WorkbookData book;
    for (int i = 0; i < 4; ++i)
        book.strings.add("s");
    orvanel::workbook::SheetData& sheetData = book.sheets.emplace_back();
    XlsxCells cells(4, book, sheetData);
    SheetScanner scanner(cells);
    const orvanel::readers::ByteSource nothing = [](char*, std::size_t) { return std::size_t(0); };
    const SheetScanner::Handoff handoff = scanner.scan(c.rows, nothing);
    EXPECT_EQ(std::string(handoff.rest.substr(0, c.restFrom.size())), c.restFrom);
    EXPECT_EQ(handoff.inRow, c.inRow);
    EXPECT_EQ(sheetData.cells().size(), c.cells);
}

const StopCase kStopCases[] = {
    {"the end of the rows",
     R"(<row r="1" spans="1:2" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c>)"
     R"(<c r="B1" s="1"><f>1+1</f><v>2</v></c></row><row r="2"/></sheetData></worksheet>)",
     "</sheetData>", false, 2},
    {"inline string and references",
     R"(<row><c t="inlineStr"><is><t xml:space="preserve"> a&amp;b&#x1F600; </t></is></c>)"
     "</row>\n  </sheetData>",
     "\n  </sheetData>", false, 1},
    {"a comment between cells",
     R"(<row r="1"><c r="A1"><v>1</v></c><!-- x --><c r="B1"><v>2</v></c></row></sheetData>)", "<!-- x -->", true, 1},
    {"rich text", R"(<row r="1"><c r="A1"><v>1</v></c><c t="inlineStr"><is><r><t>a</t></r></is></c></row>)",
     R"(<c t="inlineStr"><is><r>)", true, 1},
    {"a carriage return in a value", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\rb</v></c></row>", "<c r=\"A1\"", true,
     0},
    {"a prefixed row", R"(<row r="1"><c r="A1"><v>1</v></c></row><x:row r="2"/>)", "<x:row", false, 1},
    {"a tab inside a tag", "<row r=\"1\"><c\tr=\"A1\"><v>1</v></c></row>", "<c\tr", true, 0},
    {"an attribute twice", R"(<row r="1"><c r="A1" r="A2"><v>1</v></c></row>)", "<c r=\"A1\" r=", true, 0},
    {"a truncated cell", R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2)", "<c r=\"B1\"><v>2", true, 1},
    {"bytes that are not UTF-8", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xC3\x28</v></c></row>", "<c r=\"A1\"", true,
     0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ScannerStops, ::testing::ValuesIn(kStopCases), namedBy(&StopCase::name));

// ---- Both ways, the same outcome -------------------------------------------

struct SheetCase {
    std::string name;
    std::string xml;
};

class SheetPaths : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetPaths, ScannerAndParserAgree)
{
    const std::string& xml = GetParam().xml;
    for (std::size_t piece : {0, 1, 2, 5, 64}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        EXPECT_EQ(differenceBetweenPaths(xml, piece), "");
    }
}

const std::string kTypical = R"(<row r="1" spans="1:3"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" t="s"><v>3</v></c>)"
                             R"(<c r="C1" s="2"><v>44197.5</v></c></row>)"
                             R"(<row r="2" spans="1:3" ht="20" customHeight="1"><c r="A2" t="b"><v>1</v></c>)"
                             R"(<c r="B2" t="e"><v>#DIV/0!</v></c><c r="C2" s="3"><f t="shared" ref="C2:C3" si="0">)"
                             R"(A2&lt;B2</f><v>-1.5E-3</v></c></row><row r="3"><c r="C3" s="3"><f t="shared" si="0"/>)"
                             R"(<v>+7</v></c><c r="D3" t="str"><f>"x"&amp;"y"</f><v>x&amp;y</v></c></row>)";

const SheetCase kSheetCases[] = {
    {"typical", sheet(kTypical)},
    {"inline strings", sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>plain</t></is></c>)"
                             R"(<c r="B1" t="inlineStr"><is><t xml:space="preserve">  spaced  </t></is></c>)"
                             R"(<c r="C1" t="inlineStr"><is><t/></is></c><c r="D1" t="inlineStr"><is/></c>)"
                             R"(<c r="E1" t="inlineStr"><v>ignored</v></c><c r="F1" t="inlineStr"><is></is></c>)"
                             R"(<c r="G1" t="inlineStr"><is><t>_x000D_line_x005F_x</t></is></c></row>)")},
    {"references", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;"
                         "&#9;&#13;&#xD7FF;&#xE000;&#xFFFD;&#x10FFFF;</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                         "&#0065;&#x00000042;</t></is></c></row>")},
    {"references XML refuses", sheet(R"(<row r="1"><c r="A1" t="str"><v>&#0;</v></c></row>)")},
    {"a surrogate reference", sheet(R"(<row r="1"><c r="A1" t="str"><v>&#xD800;</v></c></row>)")},
    {"an unknown entity", sheet(R"(<row r="1"><c r="A1" t="str"><v>&nbsp;</v></c></row>)")},
    {"an unfinished reference", sheet(R"(<row r="1"><c r="A1" t="str"><v>a &amp b</v></c></row>)")},
    {"an upper case X", sheet(R"(<row r="1"><c r="A1" t="str"><v>&#X41;</v></c></row>)")},
    {"non-ASCII text", sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>M\xC3\xBCller \xE6\x97\xA5\xE6\x9C\xAC "
                             "\xF0\x9F\x98\x80 \xEF\xBF\xBD</t></is></c></row>")},
    {"U+FFFE", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xEF\xBF\xBE</v></c></row>")},
    {"an overlong sequence", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xC0\xAF</v></c></row>")},
    {"an encoded surrogate", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xED\xA0\x80</v></c></row>")},
    {"a cut sequence at the end", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xE6\x97</v></c></row>")},
    {"control characters", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\x01z</v></c></row>")},
    {"a delete character", sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\x7Fz</v></c></row>")},
    {"a CDATA end in text",
     sheet(R"(<row r="1"><c r="A1" t="str"><v>a]]>b</v></c><c r="B1" t="str"><v>]]</v></c></row>)")},
    {"a CDATA section", sheet(R"(<row r="1"><c r="A1" t="str"><v><![CDATA[<x>]]></v></c></row>)")},
    {"comments and instructions", sheet(R"(<!-- a --><row r="1"><?pi x?><c r="A1"><!--b--><v>1</v></c></row>)")},
    {"pretty printed with CR LF", sheet("\r\n  <row r=\"1\">\r\n    <c r=\"A1\">\r\n      <v>1</v>\r\n    </c>\r\n"
                                        "    <c r=\"B1\" t=\"str\"><v>two\nlines</v></c>\r\n  </row>\r\n")},
    {"a lone carriage return", sheet("<row r=\"1\">\r<c r=\"A1\"><v>1</v></c></row>")},
    {"line breaks before a complaint", sheet("\n\n<row r=\"1\">\n<c r=\"A1\" t=\"str\"><v>a\nb</v></c>\n"
                                             "<c r=\"1A\"><v>1</v></c></row>")},
    {"line breaks before a malformed tag",
     sheet("\n\n<row r=\"1\">\n<c r=\"A1\"><v>1</v></c>\n<c r=\"B1\"<v>1</v></c></row>")},
    {"prefixed elements", kHead + R"(<x:sheetData xmlns:x="urn:x"><x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c>)"
                                  R"(</x:row></x:sheetData></worksheet>)"},
    {"prefixed attributes",
     sheet(R"(<row x:r="4" r="2" x:hidden="1"><c x:r="B2" r="C2" x:t="s" s="1"><v>1</v></c></row>)")},
    {"attributes every way", sheet(R"(<row  r = '1'  ><c r='A1' s = "2" t ='n' ><v >5</v ></c ></row >)")},
    {"a tag with a tab", sheet("<row r=\"1\"><c r=\"A1\"\t><v>1</v></c></row>")},
    {"a line break in a value attribute", sheet("<row r=\"1\"><c r=\"A1\n\"><v>1</v></c></row>")},
    {"a tab in an attribute value", sheet("<row r=\"1\"><c r=\"A1\" s=\"\t1\"><v>1</v></c></row>")},
    {"a reference in an attribute", sheet(R"(<row r="1"><c r="A&#49;"><v>1</v></c></row>)")},
    {"a less-than sign in an attribute", sheet(R"(<row r="1"><c r="A1" x="<"><v>1</v></c></row>)")},
    {"an attribute twice", sheet(R"(<row r="1"><c r="A1" r="A1"><v>1</v></c></row>)")},
    {"attributes without a space", sheet(R"(<row r="1"><c r="A1"s="1"><v>1</v></c></row>)")},
    {"an attribute without a value", sheet(R"(<row r="1" hidden><c r="A1"><v>1</v></c></row>)")},
    {"an unquoted value", sheet(R"(<row r=1><c r="A1"><v>1</v></c></row>)")},
    {"many attributes", sheet(R"(<row r="1" a="1" b="1" c="1" d="1" e="1" f="1" g="1" h="1" i="1" j="1" k="1" l="1")"
                              R"( m="1" n="1" o="1" p="1" q="1"><c r="A1"><v>1</v></c></row>)")},
    {"names with a colon at either end", sheet(R"(<row r="1"><c r="A1" a:="1"><v>1</v></c></row>)")},
    {"mismatched end tags", sheet(R"(<row r="1"><c r="A1"><v>1</c></v></row>)")},
    {"a wrong row end", sheet(R"(<row r="1"><c r="A1"><v>1</v></c></rows></sheetData>)")},
    {"text between cells", sheet(R"(<row r="1">x<c r="A1"><v>1</v></c>y</row>z)")},
    {"a namespace declared on a row",
     sheet(R"(<row r="1" xmlns="urn:other"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2</v></c></row>)")},
    {"a namespace declared on a cell", sheet(R"(<row r="1"><c r="A1" xmlns="urn:other"><v>1</v></c>)"
                                             R"(<c r="B1" xmlns:x="urn:x"><v>2</v></c></row>)")},
    {"the workbook's namespace declared again",
     sheet(R"(<row r="1" xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A1"><v>1</v></c>)"
           R"(</row>)")},
    {"alternate content between rows",
     sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row><mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/)"
           R"(markup-compatibility/2006"><mc:Choice Requires="x"><row r="2"><c r="A2"><v>2</v></c></row></mc:Choice>)"
           R"(<mc:Fallback><row r="3"><c r="A3"><v>3</v></c></row></mc:Fallback></mc:AlternateContent>)"
           R"(<row r="4"><c r="A4"><v>4</v></c></row>)")},
    {"an extension inside a cell",
     sheet(R"(<row r="1"><c r="A1"><v>1</v><x14:v xmlns:x14="urn:x14">9</x14:v></c></row>)")},
    {"unknown elements", sheet(R"(<row r="1"><c r="A1"><extLst/><v>1</v></c><x/></row><y/>)")},
    {"two values", sheet(R"(<row r="1"><c r="A1"><v>1</v><v>2</v></c><c r="B1"><v>3</v><is><t>x</t></is></c></row>)")},
    {"a value inside an inline string",
     sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><v>9</v><t>x</t></is></c></row>)")},
    {"phonetic runs", sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t><rPh><t>b</t></rPh></is></c></row>)")},
    {"styled blanks and hidden rows",
     sheet(R"(<row r="5" hidden="1"/><row r="6" customFormat="true" s="3"><c r="E6" s="2"/>)"
           R"(<c r="F6" s="0"/><c r="G6" s="4"><v> </v></c><c r="H6" s="4"><v></v></c></row>)")},
    {"hidden rows",
     sheet(R"(<row r="2" hidden="1"><c r="A2"><v>1</v></c></row><row r="3" hidden="true"/>)"
           R"(<row r="4" hidden="0"/><row r="5" hidden="1" customHeight="1" ht="0"/><row hidden="1"/>)")},
    {"hidden columns",
     kHead.substr(0, kHead.find("<cols>")) +
         R"(<cols><col min="2" max="3" hidden="1"/><col min="5" max="5" hidden="true" style="2"/>)"
         R"(<col min="7" max="7" hidden="0"/><col min="9" max="99999" hidden="1"/><col max="4" hidden="1"/>)"
         R"(<col min="0" max="1" hidden="1"/></cols><sheetData><row r="1"><c r="A1"><v>1</v></c></row>)"
         R"(</sheetData></worksheet>)"},
    {"merged cells",
     sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"/></row>)") +
         R"(<mergeCells count="6"><mergeCell ref="A1:C2"/><mergeCell ref="D4"/><mergeCell ref="C2:A1"/>)"
         R"(<mergeCell ref="A1:XFE1"/><mergeCell ref="x"/><mergeCell ref="E5:E1048576"/></mergeCells>)"},
    {"formulas without values",
     sheet(R"(<row r="1"><c r="A1"><f>SUM(B1:B2)</f></c><c r="B1" s="2"><f>A1&amp;"&lt;"</f><v></v></c>)"
           R"(<c r="C1" t="s"><f>C2</f><v/></c><c r="D1" t="str"><f>"&amp;"</f></c>)"
           R"(<c r="E1" t="str"><f>""</f><v></v></c><c r="F1" t="inlineStr"><f>G1</f><is><t>i</t></is></c>)"
           R"(<c r="G1" t="b"><f>TRUE()</f><v> </v></c><c r="H1"><f t="shared" ref="H1:H2" si="0">A1+1</f></c>)"
           R"(</row><row r="2"><c r="H2"><f t="shared" si="0"/></c><c r="I2"><f></f></c>)"
           R"(<c r="J2"><f>A1_x0041_</f></c><c r="K2" t="str"><v>&amp;</v><f>"&gt;"</f></c></row>)")},
    {"formulas beside values", sheet(R"(<row r="1"><c r="A1" t="str"><f>"&lt;"&amp;"x"</f><v>&lt;x</v></c>)"
                                     R"(<c r="B1"><f>1</f><f>2</f></c><c r="C1"><f>1</f><v>1</v><f>3</f></c></row>)")},
    {"a formula with markup inside",
     sheet(R"(<row r="1"><c r="A1"><f>A<x/>B</f></c><c r="B1"><f>1<v>2</v>3</f></c></row>)")},
    {"cells and rows without numbers",
     sheet(R"(<row><c><v>1</v></c><c t="s"><v>2</v></c></row><row><c/><c><v>3</v></c></row>)")},
    {"cells out of order",
     sheet(R"(<row r="3"><c r="B3"><v>1</v></c><c r="A3"><v>2</v></c></row><row r="1"><c r="A1"><v>3</v></c></row>)")},
    {"the last row and column", sheet(R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)")},
    {"past the last column", sheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)")},
    {"past the last row", sheet(R"(<row r="1048577"><c r="A1"><v>1</v></c></row>)")},
    {"a malformed reference", sheet(R"(<row r="1"><c r="a1"><v>1</v></c></row>)")},
    {"a malformed row number", sheet(R"(<row r="x"><c r="A1"><v>1</v></c></row>)")},
    {"a malformed style", sheet(R"(<row r="1"><c r="A1" s="-1"><v>1</v></c></row>)")},
    {"a huge style",
     sheet(R"(<row r="1"><c r="A1" s="99999999999"><v>1</v></c><c r="B1" s="67108864"><v>1</v></c></row>)")},
    {"an unknown type", sheet(R"(<row r="1"><c r="A1" t="zz"><v>1</v></c></row>)")},
    {"an empty type", sheet(R"(<row r="1"><c r="A1" t=""><v>1</v></c></row>)")},
    {"a missing shared string", sheet(R"(<row r="1"><c r="A1" t="s"><v>4</v></c></row>)")},
    {"numbers of every shape",
     sheet(R"(<row r="1"><c r="A1"><v> 1.5 </v></c><c r="B1"><v>1e400</v></c><c r="C1"><v>inf</v></c>)"
           R"(<c r="D1"><v>nan</v></c><c r="E1"><v>0x10</v></c><c r="F1"><v>1,5</v></c></row>)")},
    {"dates",
     sheet(R"(<row r="1"><c r="A1" t="d"><v>2021-08-31T12:00:00</v></c><c r="B1" t="d"><v>someday</v></c></row>)")},
    {"booleans",
     sheet(
         R"(<row r="1"><c r="A1" t="b"><v>true</v></c><c r="B1" t="b"><v>0</v></c><c r="C1" t="b"><v>yes</v></c></row>)")},
    {"an empty worksheet", kHead + "<sheetData/></worksheet>"},
    {"sheetData with attributes",
     kHead + R"(<sheetData a="1"><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)"},
    {"sheetData nested deeper",
     kHead + R"(<x><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></x></worksheet>)"},
    {"two sheetData elements", kHead + R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"
                                       R"(<sheetData><row r="2"><c r="A2"><v>2</v></c></row></sheetData></worksheet>)"},
    {"columns after the rows",
     sheet(R"(<row r="2"><c r="A2"><v>1</v></c></row>)") + "<cols><col min=\"1\" max=\"9\" style=\"2\"/></cols>"},
    {"a prefixed document element", R"(<?xml version="1.0"?><m:worksheet xmlns:m="urn:m"><sheetData><row r="1">)"
                                    R"(<c r="A1"><v>1</v></c></row></sheetData></m:worksheet>)"},
    {"no declaration", R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)"},
    {"a byte order mark", "\xEF\xBB\xBF" + sheet(kTypical)},
    {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\">"
                         "<c r=\"A1\" t=\"str\"><v>caf\xE9</v></c></row></sheetData></worksheet>"},
    {"UTF-16",
     utf16(u"\uFEFF<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>")},
    {"UTF-16 without a byte order mark",
     utf16(u"<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>")},
    {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><worksheet><sheetData/></worksheet>"},
    {"a document type",
     "<!DOCTYPE worksheet [<!ENTITY e \"x\">]><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\">"
     "<v>&e;</v></c></row></sheetData></worksheet>"},
    {"truncated in a row", (kHead + "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2")},
    {"truncated between rows", (kHead + "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")},
    {"truncated after the rows", sheet(kTypical).substr(0, sheet(kTypical).size() - 8)},
    {"junk after the document", sheet(kTypical) + "<x/>"},
    {"a complaint then broken XML", sheet(R"(<row r="1"><c r="A1" t="q"><v>1</v></c></row><<)")},
    {"broken XML then a complaint", sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row><< <row><c t="q"/></row>)")},
};
INSTANTIATE_TEST_SUITE_P(Cases, SheetPaths, ::testing::ValuesIn(kSheetCases), namedBy(&SheetCase::name));

// Values far longer than the scanner's block, and one longer than it holds
// whole, among thousands of ordinary rows.
TEST(SheetPathsAtScale, LongRowsAndValuesReadAlike)
{
    std::string rows;
    for (int r = 1; r <= 40000; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" s=\"1\"><v>" +
                std::to_string(r * 7) + "</v></c><c r=\"B" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>x&amp;" +
                std::to_string(r) + "</t></is></c>";
        if (r == 100)
            rows += "<c r=\"C100\" t=\"inlineStr\"><is><t>" + std::string(3 << 20, 'a') + "</t></is></c>";
        if (r == 30000)
            rows += "<c r=\"C30000\" t=\"str\"><v>" + std::string(SheetScanner::kLargestUnit + 10, 'b') + "</v></c>";
        rows += "</row>";
    }
    const std::string xml = sheet(rows);
    const auto scanned = readSheetXml(xml, true);
    EXPECT_EQ(scanned.complaint, "");
    EXPECT_EQ(scanned.book.sheets[0].cells().size(), 80002u);
    EXPECT_EQ(differenceBetween(scanned, readSheetXml(xml, false)), "");
    EXPECT_EQ(differenceBetweenPaths(xml, 100003), "");
}

// Every workbook the tests and the fuzz targets start from reads the same
// both ways.
TEST(SheetPathsOnFiles, FixturesAndSeedsReadAlike)
{
    namespace fs = std::filesystem;
    int files = 0;
    for (const fs::path& folder : {fs::path(ORVANEL_FIXTURES) / "xlsx", fs::path(ORVANEL_FUZZ_CORPUS) / "fuzz_xlsx"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            SCOPED_TRACE(entry.path().string());
            ++files;
            EXPECT_EQ(differenceBetween(readWorkbookFile(entry.path(), true), readWorkbookFile(entry.path(), false)),
                      "");
        }
    }
    EXPECT_GT(files, 20);
    for (const auto& entry : fs::directory_iterator(fs::path(ORVANEL_FUZZ_CORPUS) / "fuzz_sheet_scanner")) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string seed = bytes.str();
        if (!seed.empty()) {
            EXPECT_EQ(differenceBetweenPaths(std::string_view(seed).substr(1)), "");
        }
    }
}

// Writes the cases above as seeds for fuzz_sheet_scanner:
//   ORVANEL_SCANNER_SEEDS=fuzz/corpus/fuzz_sheet_scanner build/reader_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
TEST(SheetPathsOnFiles, DISABLED_WriteFuzzSeeds)
{
    const char* folder = std::getenv("ORVANEL_SCANNER_SEEDS");
    ASSERT_NE(folder, nullptr);
    for (const SheetCase& c : kSheetCases) {
        // Whole, and (first byte 130) three bytes at a time.
        for (const char piece : {'\0', char(130)})
            orvanel::testing::writeFile(std::string(folder) + "/" + orvanel::testing::testNameFrom(c.name) +
                                            (piece ? "-pieces" : ""),
                                        std::string(1, piece) + c.xml);
    }
}

}  // namespace
