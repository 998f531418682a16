// The numbered steps of the four save routines, one table each (the roles
// are described in SaveSteps.h). Only the standard layouts (JSON, JSON
// Lines) take requestedSheets, selectSheet, block, sheetName and emptyRow;
// they read the keys once per worksheet at keyPart, a record's values at
// valuePart, and write a whole record at writeLine.
#pragma once

#include "engine/ReportLocations.h"
#include "engine/SaveSteps.h"

#include <string_view>

namespace orvanel::engine {

inline constexpr SaveSteps kSaveEachBookSteps{
    .open = 100,
    .firstWorkbook = 102,
    .requestedSheets = 103,
    .firstSheet = 108,
    .nextSheet = 146,
    .sheetEvents = 110,
    .selectSheet = 111,
    .lastRow = 112,
    .lastColumn = 114,
    .block = 115,
    .hasData = 116,
    .sheetName = 118,
    .startFile = 106,
    .emptyRow = 119,
    .recordEvents = 120,
    .progressText = 122,
    .busyPointer = 124,
    .recordStart = 126,
    .cellEvents = 130,
    .keyPart = 132,
    .valuePart = 134,
    .writeLine = 136,
    .recordEnd = 142,
    .fileEnd = 148,
    .alertsOff = 150,
    .closeWorkbooks = 152,
    .quit = 154,
    .releaseWorkbook = 156,
    .releaseInstance = 158,
};
static_assert(repeatedStep(namedSteps(kSaveEachBookSteps)).empty());

inline constexpr SaveSteps kSaveEachSheetSteps{
    .open = 100,
    .firstWorkbook = 102,
    .requestedSheets = 103,
    .firstNumber = 104,
    .firstSheet = 106,
    .nextSheet = 156,
    .selectSheet = 107,
    .lastRow = 114,
    .lastColumn = 116,
    .block = 117,
    .hasData = 118,
    .sheetName = 119,
    .numberedPath = 108,
    .startFile = 112,
    .emptyRow = 123,
    .recordEvents = 124,
    .progressText = 126,
    .busyPointer = 128,
    .recordStart = 130,
    .cellEvents = 134,
    .keyPart = 136,
    .valuePart = 138,
    .writeLine = 140,
    .recordEnd = 146,
    .fileEnd = 152,
    .nextNumber = 154,
    .alertsOff = 158,
    .closeWorkbooks = 160,
    .quit = 162,
    .releaseWorkbook = 164,
    .releaseInstance = 166,
};
static_assert(repeatedStep(namedSteps(kSaveEachSheetSteps)).empty());

// The per-row and per-column routines take the same steps up to a record's
// last line.
inline constexpr SaveSteps kRecordFileSteps{
    .open = 100,
    .firstWorkbook = 102,
    .requestedSheets = 103,
    .firstNumber = 104,
    .firstSheet = 106,
    .selectSheet = 107,
    .lastRow = 108,
    .lastColumn = 110,
    .block = 111,
    .hasData = 112,
    .numberedPath = 122,
    .countFile = 124,
    .startFile = 126,
    .emptyRow = 115,
    .recordEvents = 116,
    .progressText = 118,
    .busyPointer = 120,
    .recordStart = 128,
    .cellEvents = 132,
    .keyPart = 134,
    .valuePart = 136,
    .writeLine = 138,
};

inline constexpr SaveSteps kSaveEachRowSteps = [] {
    SaveSteps steps = kRecordFileSteps;
    steps.nextSheet = 150;
    steps.sheetName = 113;
    steps.recordEnd = 144;
    steps.fileEnd = 146;
    steps.alertsOff = 152;
    steps.closeWorkbooks = 154;
    steps.quit = 156;
    steps.releaseWorkbook = 158;
    steps.releaseInstance = 160;
    return steps;
}();
static_assert(repeatedStep(namedSteps(kSaveEachRowSteps)).empty());

// A column's file ends in one step with the record's end and the file's.
inline constexpr SaveSteps kSaveEachColSteps = [] {
    SaveSteps steps = kRecordFileSteps;
    steps.nextSheet = 146;
    steps.fileEnd = 142;
    steps.alertsOff = 148;
    steps.closeWorkbooks = 150;
    steps.quit = 152;
    steps.releaseWorkbook = 154;
    steps.releaseInstance = 156;
    return steps;
}();
static_assert(repeatedStep(namedSteps(kSaveEachColSteps)).empty());

}  // namespace orvanel::engine
