#include "platform/readers/xlsx/XlsxParts.h"

#include "platform/readers/common/XmlParser.h"

#include <charconv>
#include <cstring>

namespace orvanel::readers {

namespace {

std::uint32_t toId(const char* text)
{
    std::uint32_t value = 0;
    if (text)
        std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// <styleSheet><numFmts><numFmt numFmtId="164" formatCode="0.0%"/></numFmts>
//   <cellXfs><xf numFmtId="164"/>...</cellXfs></styleSheet>
// Only the xf elements right inside cellXfs are cell formats; cellStyleXfs
// and dxfs hold others.
class StylesHandler : public XmlHandler {
public:
    StylesHandler(workbook::WorkbookData& book) : book_(book) {}

    void startElement(std::string_view name, const char** attrs) override
    {
        ++depth_;
        if (name == "cellXfs" && depth_ == 2) {
            cellXfsDepth_ = depth_;
        } else if (name == "xf" && cellXfsDepth_ && depth_ == cellXfsDepth_ + 1) {
            book_.styleFormatIds.push_back(toId(attribute(attrs, "numFmtId")));
        } else if (name == "numFmts" && depth_ == 2) {
            numFmtsDepth_ = depth_;
        } else if (name == "numFmt" && numFmtsDepth_ && depth_ == numFmtsDepth_ + 1) {
            // Only <numFmts> defines cell formats; a numFmt inside <dxfs>
            // belongs to conditional formatting.
            const char* id = attribute(attrs, "numFmtId");
            const char* code = attribute(attrs, "formatCode");
            if (id && code)
                book_.formatCodes[toId(id)] = code;
        }
    }

    void endElement(std::string_view) override
    {
        if (depth_ == cellXfsDepth_)
            cellXfsDepth_ = 0;
        if (depth_ == numFmtsDepth_)
            numFmtsDepth_ = 0;
        --depth_;
    }

private:
    workbook::WorkbookData& book_;
    int depth_ = 0;
    int cellXfsDepth_ = 0;
    int numFmtsDepth_ = 0;
};

}  // namespace

void readStyles(const ZipArchive& zip, const std::string& part, workbook::WorkbookData& book)
{
    StylesHandler handler(book);
    XmlParser parser(handler, part);
    readSpreadsheetMarkupOnly(parser);
    parser.parseAll(*zip.open(part));
}

}  // namespace orvanel::readers
