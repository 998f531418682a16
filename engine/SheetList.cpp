#include "engine/SheetList.h"

#include "engine/JsonText.h"

namespace orvanel::engine {

namespace {

std::string_view visibilityName(spreadsheet::Visibility visibility)
{
    switch (visibility) {
    case spreadsheet::Visibility::Hidden: return "hidden";
    case spreadsheet::Visibility::VeryHidden: return "very hidden";
    case spreadsheet::Visibility::Visible: break;
    }
    return "visible";
}

}  // namespace

std::string worksheetListing(const spreadsheet::Workbook& workbook)
{
    std::string out;
    for (int i = 1; i <= workbook.worksheetCount(); ++i) {
        const auto sheet = workbook.worksheet(i);
        const std::int32_t lastRow = sheet->lastRow();
        const std::int32_t lastColumn = sheet->lastColumn();
        out += std::to_string(i) + '\t' + sheet->name() + '\t';
        out += visibilityName(sheet->visibility());
        out += "\tA1";
        if (lastRow > 1 || lastColumn > 1)
            out += ':' + columnLetters(lastColumn) + std::to_string(lastRow);
        out += '\n';
    }
    return out;
}

}  // namespace orvanel::engine
