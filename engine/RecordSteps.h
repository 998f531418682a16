// The steps every save mode repeats for each record and each cell, numbered
// from the first step's number in the calling routine's own numbering.
#pragma once

#include "engine/RunNames.h"
#include "engine/WorkbookSession.h"

#include <cstdint>
#include <string>

namespace orvanel::engine {

// Three steps before a record (first, first + 2, first + 4): let the window
// process events, show the record's number on the progress bar, show the
// busy pointer.
void showRecordProgress(StepGuard& guard, Host& host, std::int64_t number, int first);

// Four steps that give one record a file of its own (first ... first + 6):
// the next numbered output path into `file`, count it in `n`, start the file,
// start the record.
void startRecordFile(StepGuard& guard, const std::string& outputPath, std::int64_t& n, std::string& file, int first);

// Four steps that write one key/value line (first ... first + 6): let the
// window process events, take the key from row 1 of `column`, add the value
// at (`row`, `column`), append the line to `file`. `line` is the routine's
// line buffer: a failing step leaves what the earlier ones made of it.
void writeCellLine(StepGuard& guard, Host& host, const WorkbookSession& book, std::string& line, std::int64_t row,
                   std::int64_t column, bool lastInRecord, const std::string& file, int first);

}  // namespace orvanel::engine
