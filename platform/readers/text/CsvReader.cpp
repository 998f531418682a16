#include "platform/readers/text/CsvReader.h"

#include "platform/readers/common/ReadFailure.h"

namespace orvanel::readers {

workbook::WorkbookData readDelimitedText(std::string_view text, std::string sheetName, char separator)
{
    workbook::WorkbookData book;
    workbook::SheetData& sheet = book.sheets.emplace_back();
    sheet.name = std::move(sheetName);

    std::uint32_t row = 1;
    std::uint32_t column = 1;
    std::string field;
    bool fieldStarted = false;  // something of the current record has been read

    auto endField = [&] {
        if (!field.empty()) {
            if (row > std::uint32_t(workbook::kMaxRows))
                throw ReadFailure("it has more than " + std::to_string(workbook::kMaxRows) +
                                  " rows, more than a worksheet holds");
            if (column > std::uint32_t(workbook::kMaxColumns))
                throw ReadFailure("row " + std::to_string(row) + " has more than " +
                                  std::to_string(workbook::kMaxColumns) + " fields, more than a worksheet holds");
            workbook::Cell cell;
            cell.row = row;
            cell.column = column;
            cell.kind = workbook::CellKind::Text;
            cell.style = 0;
            cell.string = book.strings.add(field);
            sheet.addCell(cell);
            field.clear();
        }
        ++column;
    };
    auto endRecord = [&] {
        endField();
        ++row;
        column = 1;
        fieldStarted = false;
    };

    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"' && field.empty() && !fieldStarted) {
            // A quoted field: up to the closing quote; "" stands for one quote.
            ++i;
            for (;;) {
                const std::size_t quote = text.find('"', i);
                if (quote == std::string_view::npos) {  // unterminated: the rest is the field
                    field.append(text.substr(i));
                    i = n;
                    break;
                }
                field.append(text.substr(i, quote - i));
                i = quote + 1;
                if (i < n && text[i] == '"') {
                    field += '"';
                    ++i;
                } else {
                    break;
                }
            }
            fieldStarted = true;
            continue;
        }
        if (c == separator) {
            endField();
            fieldStarted = false;
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        } else {
            // Text after a closing quote, or an unquoted field: taken as is.
            std::size_t end = i;
            while (end < n && text[end] != separator && text[end] != '\r' && text[end] != '\n')
                ++end;
            field.append(text.substr(i, end - i));
            fieldStarted = true;
            i = end;
        }
    }
    if (fieldStarted || !field.empty())
        endRecord();
    sheet.finish();
    return book;
}

}  // namespace orvanel::readers
