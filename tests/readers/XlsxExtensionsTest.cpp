// Newer versions of the application write extensions beside the workbook's
// own markup: elements of other namespaces inside <extLst>, and choices of
// mc:AlternateContent. Whatever their local names, they change nothing that
// is read; the fallback of an mc:AlternateContent is read in its place.
#include "ReaderTestSupport.h"

#include "support/XlsbImage.h"

#include <gtest/gtest.h>

#include <map>

using namespace orvanel;
using orvanel::test::TempFile;

namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
const std::string kRelationshipIds = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kOfficeRelationships = kRelationshipIds + "/";
const std::string kX15 = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";

std::string relationship(const std::string& id, const std::string& kind, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kOfficeRelationships + kind + "\" Target=\"" + target + "\"/>";
}

std::string relationships(const std::string& inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           inside + "</Relationships>";
}

// "<mc:AlternateContent>" with a choice the program does not know and a
// fallback.
std::string alternate(const std::string& choice, const std::string& fallback)
{
    return "<mc:AlternateContent xmlns:mc=\"" + kCompatibility + "\"><mc:Choice Requires=\"x15\" xmlns:x15=\"" + kX15 +
           "\">" + choice + "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback></mc:AlternateContent>";
}

// An <extLst> holding one extension of another namespace.
std::string extension(const std::string& inside)
{
    return "<extLst><ext uri=\"{7523E5D3-25F3-A5E0-1632-64F254C22452}\" xmlns:x15=\"" + kX15 + "\">" + inside +
           "</ext></extLst>";
}

// A workbook of one worksheet: A1 is 1 under the date format m/d/yyyy
// (cell format 1), B1 the shared string 0, and B2 holds a note.
std::map<std::string, std::string> baseParts()
{
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] = relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"));
    parts["xl/workbook.xml"] = "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationshipIds +
                               "\"><workbookPr/><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                        relationship("rId2", "styles", "styles.xml") +
                                                        relationship("rId3", "sharedStrings", "sharedStrings.xml"));
    parts["xl/styles.xml"] = "<styleSheet xmlns=\"" + kMain +
                             "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"
                             "</styleSheet>";
    parts["xl/sharedStrings.xml"] = "<sst xmlns=\"" + kMain + "\"><si><t>shared</t></si></sst>";
    parts["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + kMain +
        "\"><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>"
        "</sheetData></worksheet>";
    parts["xl/worksheets/_rels/sheet1.xml.rels"] = relationships(relationship("rId1", "comments", "../comments1.xml"));
    parts["xl/comments1.xml"] = "<comments xmlns=\"" + kMain +
                                "\"><authors><author>A</author></authors><commentList><comment ref=\"B2\" "
                                "authorId=\"0\"><text><t>a note</t></text></comment></commentList></comments>";
    return parts;
}

// What was read: the date system, every cell as shown, the used range and
// the hidden columns.
std::string describe(const workbook::WorkbookData& book)
{
    std::string out = book.date1904 ? "1904" : "1900";
    const auto& sheet = book.sheets.at(0);
    for (const auto& cell : sheet.cells())
        out += " " + std::to_string(cell.row) + ":" + std::to_string(cell.column) + "=" + book.displayText(cell);
    out += " to " + std::to_string(sheet.lastRow()) + ":" + std::to_string(sheet.lastColumn());
    return out;
}

struct ExtensionCase {
    std::string name;
    std::string part;
    std::string xml;
    std::string reads;  // as describe gives it
};

void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << c.name; }

class XlsxExtensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(XlsxExtensions, ChangeNothingThatIsRead)
{
    auto parts = baseParts();
    parts[GetParam().part] = GetParam().xml;
    const TempFile file("book.xlsx", orvanel::testing::xlsb::package(parts));
    EXPECT_EQ(describe(readers::readWorkbook(file.path())), GetParam().reads);
}

const std::string kWorkbookStart = "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationshipIds + "\">";
const std::string kSheets = "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
const std::string kSheetStart = "<worksheet xmlns=\"" + kMain + "\">";
const std::string kRows =
    "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row></sheetData>";

const ExtensionCase kExtensionCases[] = {
    {"nothing added", "xl/workbook.xml", kWorkbookStart + "<workbookPr/>" + kSheets + "</workbook>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"1904 dates with the application's own extension", "xl/workbook.xml",
     kWorkbookStart + "<workbookPr date1904=\"1\"/>" + kSheets +
         extension("<x15:workbookPr chartTrackingRefBase=\"1\"/>") + "</workbook>",
     "1904 1:1=1/2/1904 1:2=shared to 2:2"},
    {"1904 dates with a choice of workbook properties", "xl/workbook.xml",
     kWorkbookStart + "<workbookPr date1904=\"true\"/>" + alternate("<workbookPr/>", "") + kSheets + "</workbook>",
     "1904 1:1=1/2/1904 1:2=shared to 2:2"},
    {"a fallback is read in its place", "xl/workbook.xml",
     kWorkbookStart + alternate("<workbookPr/>", "<workbookPr date1904=\"1\"/>") + kSheets + "</workbook>",
     "1904 1:1=1/2/1904 1:2=shared to 2:2"},
    {"a sheet among the extensions", "xl/workbook.xml",
     kWorkbookStart + kSheets + extension("<x15:sheets><x15:sheet name=\"Ghost\" r:id=\"rId9\"/></x15:sheets>") +
         "</workbook>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"cell formats among the extensions", "xl/styles.xml",
     "<styleSheet xmlns=\"" + kMain + "\">" +
         alternate("<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"0\"/></cellXfs>", "") +
         "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>" +
         extension("<x15:numFmt numFmtId=\"14\" formatCode=\"0.00\"/>") + "</styleSheet>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"shared string texts among the extensions", "xl/sharedStrings.xml",
     "<sst xmlns=\"" + kMain + "\"><si><t>sha</t>" + alternate("<t>new</t>", "<t>r</t>") + "<x15:t xmlns:x15=\"" +
         kX15 + "\">ghost</x15:t><t>ed</t></si></sst>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"notes among the extensions", "xl/comments1.xml",
     "<comments xmlns=\"" + kMain + "\"><commentList><comment ref=\"B2\"/>" + alternate("<comment ref=\"Z99\"/>", "") +
         "</commentList>" + extension("<x15:comment ref=\"Y50\"/>") + "</comments>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"rows and columns among the extensions", "xl/worksheets/sheet1.xml",
     kSheetStart + alternate("<cols><col min=\"1\" max=\"9\" style=\"1\"/></cols>", "") + kRows +
         extension("<x15:sheetData><x15:row r=\"40\"><x15:c r=\"E40\"><x15:v>5</x15:v></x15:c></x15:row>"
                   "</x15:sheetData><x15:col min=\"1\" max=\"7\" style=\"1\"/>") +
         "</worksheet>",
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
    {"a relationship among the extensions", "xl/_rels/workbook.xml.rels",
     relationships("<x15:Relationship xmlns:x15=\"" + kX15 + "\" Id=\"rId1\" Type=\"" + kOfficeRelationships +
                   "worksheet\" Target=\"worksheets/ghost.xml\"/>" +
                   alternate(relationship("rId1", "worksheet", "worksheets/ghost.xml"), "") +
                   relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                   relationship("rId2", "styles", "styles.xml") +
                   relationship("rId3", "sharedStrings", "sharedStrings.xml")),
     "1900 1:1=1/1/1900 1:2=shared to 2:2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, XlsxExtensions, ::testing::ValuesIn(kExtensionCases),
                         orvanel::testing::namedBy(&ExtensionCase::name));

}  // namespace
