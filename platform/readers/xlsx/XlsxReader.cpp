#include "platform/readers/xlsx/XlsxReader.h"

#include "platform/readers/common/Opc.h"
#include "platform/readers/common/ReadFailure.h"
#include "platform/readers/common/XmlParser.h"
#include "platform/readers/xlsb/XlsbReader.h"
#include "platform/readers/xlsx/XlsxParts.h"

#include <map>

namespace orvanel::readers {

namespace {

struct SheetEntry {
    std::string name;
    std::string relationshipId;
    workbook::Visibility visibility = workbook::Visibility::Visible;
};

// state="hidden" or "veryHidden"; any other state shows the sheet.
workbook::Visibility sheetVisibility(const char* state)
{
    const std::string_view s = state ? std::string_view(state) : std::string_view();
    if (s == "hidden")
        return workbook::Visibility::Hidden;
    if (s == "veryHidden")
        return workbook::Visibility::VeryHidden;
    return workbook::Visibility::Visible;
}

// <workbook><workbookPr date1904="1"/><sheets><sheet name="Sheet1" state="hidden" r:id="rId1"/></sheets></workbook>
// Only the workbook's own workbookPr counts: the application also writes
// one of another namespace among its extensions, without date1904.
class WorkbookHandler : public XmlHandler {
public:
    bool isWorkbook = false;
    bool date1904 = false;
    std::vector<SheetEntry> sheets;

    void startElement(std::string_view name, const char** attrs) override
    {
        if (depth_++ == 0) {
            isWorkbook = name == "workbook";
            return;
        }
        if (name == "workbookPr" && depth_ == 2) {
            date1904 = isTrue(attribute(attrs, "date1904"));
        } else if (name == "sheet" && depth_ == 3) {
            const char* sheetName = attribute(attrs, "name");
            const char* id = attribute(attrs, "id");
            sheets.push_back({sheetName ? sheetName : "", id ? id : "", sheetVisibility(attribute(attrs, "state"))});
        }
    }
    void endElement(std::string_view) override { --depth_; }

private:
    int depth_ = 0;
};

}  // namespace

std::optional<std::string> findWorkbookPart(const ZipArchive& zip)
{
    const auto rels = readRelationships(zip, "");
    if (const Relationship* doc = firstOfKind(rels, "officeDocument"))
        return doc->target;
    if (zip.contains("xl/workbook.xml"))
        return std::string("xl/workbook.xml");
    return std::nullopt;
}

workbook::WorkbookData readXlsx(const ZipArchive& zip, const std::string& workbookPart, bool sheetScanner)
{
    if (workbookPart.ends_with(".bin"))
        return readXlsb(zip, workbookPart);

    WorkbookHandler workbook;
    {
        XmlParser parser(workbook, workbookPart);
        readSpreadsheetMarkupOnly(parser);
        parser.parseAll(*zip.open(workbookPart));
    }
    if (!workbook.isWorkbook)
        throw ReadFailure("it is an Office document, but not a workbook");

    workbook::WorkbookData book;
    book.date1904 = workbook.date1904;

    const auto rels = readRelationships(zip, workbookPart);
    std::uint32_t sharedCount = 0;
    if (const Relationship* r = firstOfKind(rels, "sharedStrings"))
        sharedCount = readSharedStrings(zip, r->target, book.strings);
    if (const Relationship* r = firstOfKind(rels, "styles"))
        readStyles(zip, r->target, book);

    std::map<std::string_view, const Relationship*> byId;
    for (const auto& r : rels)
        byId.emplace(r.id, &r);

    // Only worksheets count: chart sheets, dialog sheets and macro sheets are
    // passed over; hidden worksheets are kept, and marked.
    for (const SheetEntry& entry : workbook.sheets) {
        auto found = byId.find(entry.relationshipId);
        if (found == byId.end())
            throw ReadFailure("the sheet \"" + entry.name + "\" has no part in the package");
        const Relationship& rel = *found->second;
        if (rel.external || !relationshipIs(rel.type, "worksheet"))
            continue;
        workbook::SheetData& sheet = book.sheets.emplace_back();
        sheet.name = entry.name;
        sheet.visibility = entry.visibility;
        readWorksheet(zip, rel.target, sharedCount, book, sheet, sheetScanner);
    }
    return book;
}

}  // namespace orvanel::readers
