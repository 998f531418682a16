#include "platform/readers/common/PackageWorkbook.h"

#include "platform/readers/common/Opc.h"
#include "platform/readers/common/ReadFailure.h"

#include <map>
#include <string_view>

namespace orvanel::readers {

std::optional<std::string> findWorkbookPart(const ZipArchive& zip)
{
    const auto rels = readRelationships(zip, "");
    if (const Relationship* doc = firstOfKind(rels, "officeDocument"))
        return doc->target;
    if (zip.contains("xl/workbook.xml"))
        return std::string("xl/workbook.xml");
    return std::nullopt;
}

PackageWorkbook::PackageWorkbook(const ZipArchive& zip, const std::string& workbookPart, const PackageParts& parts)
        : zip_(zip), parts_(parts)
{
    PackageBook entries = parts.readBook(zip, workbookPart);
    book_.date1904 = entries.date1904;

    const auto rels = readRelationships(zip, workbookPart);
    if (const Relationship* r = firstOfKind(rels, "sharedStrings"))
        sharedStringCount_ = parts.readSharedStrings(zip, r->target, book_.strings);
    if (const Relationship* r = firstOfKind(rels, "styles"))
        parts.readStyles(zip, r->target, book_);

    std::map<std::string_view, const Relationship*> byId;
    for (const auto& r : rels)
        byId.emplace(r.id, &r);

    // A sheet without its part is kept, to be refused when it is read.
    for (PackageSheet& entry : entries.sheets) {
        const auto found = entry.hasPart ? byId.find(entry.relationshipId) : byId.end();
        if (found == byId.end()) {
            worksheets_.push_back({std::move(entry.name), entry.visibility, std::nullopt});
            continue;
        }
        const Relationship& rel = *found->second;
        if (rel.external || !relationshipIs(rel.type, "worksheet"))
            continue;
        worksheets_.push_back({std::move(entry.name), entry.visibility, rel.target});
    }
}

workbook::SheetData PackageWorkbook::readWorksheet(std::size_t index)
{
    const Worksheet& worksheet = worksheets_.at(index);
    if (!worksheet.part)
        throw ReadFailure("the sheet \"" + worksheet.name + "\" has no part in the package");
    workbook::SheetData sheet;
    sheet.name = worksheet.name;
    sheet.visibility = worksheet.visibility;
    parts_.readWorksheet(zip_, *worksheet.part, sharedStringCount_, book_, sheet);
    return sheet;
}

workbook::WorkbookData readPackage(const ZipArchive& zip, const std::string& workbookPart, const PackageParts& parts)
{
    PackageWorkbook package(zip, workbookPart, parts);
    std::vector<workbook::SheetData> sheets;
    sheets.reserve(package.worksheetCount());
    for (std::size_t i = 0; i < package.worksheetCount(); ++i)
        sheets.push_back(package.readWorksheet(i));
    workbook::WorkbookData book = std::move(package.book());
    book.sheets = std::move(sheets);
    return book;
}

}  // namespace orvanel::readers
