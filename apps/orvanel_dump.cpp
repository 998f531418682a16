// orvanel-dump FILE: prints every worksheet of a workbook, its used range and
// the displayed text of every non-empty cell, as one JSON document.
#include "platform/readers/ReadWorkbook.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void writeJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: orvanel-dump FILE\n"
                     "Prints the worksheets of a workbook and the displayed text of every\n"
                     "non-empty cell as JSON.\n";
        return argc == 2 ? 0 : 2;
    }
    std::string out;
    try {
        // Walks the stored cells rather than the whole used range, so that a
        // sparse sheet reaching the last row and column costs only its cells.
        const orvanel::workbook::WorkbookData book = orvanel::readers::readWorkbook(argv[1]);
        out += "{\"sheets\":[";
        for (const auto& sheet : book.sheets) {
            if (&sheet != &book.sheets.front())
                out += ',';
            out += "{\"name\":";
            writeJsonString(out, sheet.name);
            out += ",\"lastRow\":" + std::to_string(sheet.lastRow());
            out += ",\"lastColumn\":" + std::to_string(sheet.lastColumn());
            out += ",\"cells\":[";
            bool first = true;
            for (const auto& cell : sheet.cells()) {
                const std::string text = book.displayText(cell);
                if (text.empty())
                    continue;
                if (!first)
                    out += ',';
                first = false;
                out += '[' + std::to_string(cell.row) + ',' + std::to_string(cell.column) + ',';
                writeJsonString(out, text);
                out += ']';
            }
            out += "]}";
        }
        out += "]}\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
