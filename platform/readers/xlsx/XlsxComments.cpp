#include "platform/readers/common/Opc.h"
#include "platform/readers/common/XmlParser.h"
#include "platform/readers/xlsx/XlsxParts.h"

#include <charconv>
#include <cstring>

namespace orvanel::readers {

namespace {

// "B7" -> row 7, column 2; false for anything else, or a place beyond the
// worksheet's last row or column.
bool placeOf(const char* ref, std::uint32_t& row, std::uint32_t& column)
{
    column = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z' && column <= std::uint32_t(workbook::kMaxColumns); ++p)
        column = column * 26 + std::uint32_t(*p - 'A' + 1);
    const char* end = ref + std::strlen(ref);
    const auto [last, ec] = std::from_chars(p, end, row);
    return p != ref && ec == std::errc() && last == end && row >= 1 && row <= std::uint32_t(workbook::kMaxRows) &&
           column <= std::uint32_t(workbook::kMaxColumns);
}

// <comments><commentList><comment ref="B7">...
class CommentsHandler : public XmlHandler {
public:
    explicit CommentsHandler(workbook::SheetData& sheet) : sheet_(sheet) {}

    void startElement(std::string_view name, const char** attrs) override
    {
        std::uint32_t row = 0, column = 0;
        if (name == "comment")
            if (const char* ref = attribute(attrs, "ref"); ref && placeOf(ref, row, column))
                sheet_.extendUsedRange(row, column);
    }
    void endElement(std::string_view) override {}

private:
    workbook::SheetData& sheet_;
};

}  // namespace

void readCommentPlaces(const ZipArchive& zip, const std::string& sheetPart, workbook::SheetData& sheet)
{
    for (const Relationship& rel : readRelationships(zip, sheetPart)) {
        if (rel.external || !relationshipIs(rel.type, "comments") || !zip.contains(rel.target))
            continue;
        CommentsHandler handler(sheet);
        XmlParser parser(handler, rel.target);
        readSpreadsheetMarkupOnly(parser);
        parser.parseAll(*zip.open(rel.target));
    }
}

}  // namespace orvanel::readers
