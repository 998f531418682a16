// The four save modes in the standard layouts, JSON and JSON Lines. The same
// files, numbering and progress as the classic layout, but each file is
// written through one buffered stream into a temporary file and renamed into
// place when complete: a reader never sees half a file, and a file during
// which a step failed is not left behind. A failed write is reported once,
// at the step that completes the file.
//
// JSON: UTF-8, LF line breaks, two-space indentation. Per workbook an object
// with one member per worksheet, each an array of records; per worksheet an
// array of records; per row one record; per column {"header": [values]}.
// JSON Lines: the same records as compact objects, one per line.
// A record has one member per column, keyed by the texts of row 1 made
// unique; values are the displayed texts.
#pragma once

#include "engine/RunNames.h"
#include "engine/StructuredOptions.h"
#include "engine/TextLayout.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <string>

namespace orvanel::engine {

enum class SaveMode { Book, Sheet, Row, Column };

struct StructuredOutput {
    TextLayout layout = TextLayout::Json;  // Json or JsonLines
    // Everything goes to standard output instead of files (per workbook only).
    bool toStandardOutput = false;
    StructuredOptions options;
};

void saveStructured(SaveMode mode, const std::string& workbookPath, const std::string& outputPath,
                    const StructuredOutput& output, spreadsheet::ApplicationProvider& spreadsheet, Host& host);

}  // namespace orvanel::engine
