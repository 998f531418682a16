// What every reader's fuzz target does with its input: the bytes become a
// file with the target's extension, the file is opened the way the program
// opens workbooks, and every stored cell's displayed text is made, plus the
// cells of the used range's first rows and columns as the conversion reads
// them. A refusal is a fine outcome; a crash, a leak, undefined behaviour, a
// hang or a runaway allocation is a finding.
#pragma once

#include "platform/readers/ReadWorkbook.h"
#include "platform/spreadsheet/EmbeddedApplication.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace orvanel::fuzz {

inline std::string inputFile(const char* extension)
{
    return "/dev/shm/orvanel-fuzz-" + std::to_string(::getpid()) + extension;
}

inline void readAsWorkbook(const std::uint8_t* data, std::size_t size, const char* extension)
{
    const std::string path = inputFile(extension);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        const workbook::WorkbookData book = readers::readWorkbook(path);
        std::size_t sink = 0;
        for (const workbook::SheetData& sheet : book.sheets)
            for (const workbook::Cell& cell : sheet.cells())
                sink += book.displayText(cell).size();
        (void)sink;
    } catch (const workbook::WorkbookError&) {}
    // Through the spreadsheet stand-in, as the conversion reads a workbook.
    try {
        spreadsheet::EmbeddedApplication application;
        application.open(path);
        const auto workbook = application.workbook(1);
        for (int s = 1; s <= workbook->worksheetCount(); ++s) {
            const auto sheet = workbook->worksheet(s);
            const std::int32_t rows = std::min<std::int32_t>(sheet->lastRow(), 64);
            const std::int32_t columns = std::min<std::int32_t>(sheet->lastColumn(), 64);
            for (std::int32_t r = 1; r <= rows; ++r)
                for (std::int32_t c = 1; c <= columns; ++c)
                    sheet->text(r, c);
        }
    } catch (const spreadsheet::SpreadsheetError&) {}
    ::unlink(path.c_str());
}

}  // namespace orvanel::fuzz
