#include "platform/readers/xlsx/XlsxParts.h"

namespace orvanel::readers {

void readSpreadsheetMarkupOnly(XmlParser& parser)
{
    parser.readOnly(
        {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", "http://purl.oclc.org/ooxml/spreadsheetml/main"});
}

}  // namespace orvanel::readers
