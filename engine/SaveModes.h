// The four save modes. Each routine turns one workbook into JSON text files
// in the layout `output` asks for (the classic layout unless told): it opens
// the workbook in a new spreadsheet application instance, walks the
// worksheets in order (SheetWalk), hands their records to the layout's
// writer (RecordWriter), shows its progress through the host, reports its
// own failures and always returns normally. Each routine's numbered steps
// are in its table in SaveStepTables.h.
#pragma once

#include "engine/RunNames.h"
#include "engine/SaveOutput.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <string>
#include <string_view>

namespace orvanel::engine {

// The save-mode captions, in list order.
inline constexpr std::string_view kSaveAllSheetsCaption = "Save all sheets to a JSON file";
inline constexpr std::string_view kSaveEachSheetCaption = "Save each sheet to a JSON file";
inline constexpr std::string_view kSaveEachRowCaption = "Save each row to a JSON file";
inline constexpr std::string_view kSaveEachColumnCaption = "Save each column to a JSON file";

using ModeRoutine = void (*)(const std::string& workbookPath, const std::string& outputPath,
                             spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output);

// One file at the output path with the records of every worksheet.
void SaveEachBook(const std::string& workbookPath, const std::string& outputPath,
                  spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output = {});
// One numbered file per worksheet, also for worksheets without data.
void SaveEachSheet(const std::string& workbookPath, const std::string& outputPath,
                   spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output = {});
// One numbered file per data row, numbered across worksheets.
void SaveEachRow(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output = {});
// One numbered file per data column, numbered across worksheets.
void SaveEachCol(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output = {});

}  // namespace orvanel::engine
