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

// A tab, then "A1" or "A1:G200".
void appendRange(std::string& out, std::int32_t lastRow, std::int32_t lastColumn)
{
    out += "\tA1";
    if (lastRow > 1 || lastColumn > 1)
        out += ':' + columnLetters(lastColumn) + std::to_string(lastRow);
}

}  // namespace

std::string worksheetListing(const spreadsheet::Workbook& workbook)
{
    std::string out;
    for (int i = 1; i <= workbook.worksheetCount(); ++i) {
        const auto sheet = workbook.worksheet(i);
        out += std::to_string(i) + '\t' + sheet->name() + '\t';
        out += visibilityName(sheet->visibility());
        appendRange(out, sheet->lastRow(), sheet->lastColumn());
        appendRange(out, sheet->dataLastRow(), sheet->dataLastColumn());
        out += '\n';
    }
    return out;
}

}  // namespace orvanel::engine
