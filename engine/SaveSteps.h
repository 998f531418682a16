// The steps a save routine's walk and its record writer take, by role, with
// the numbers one routine's table gives them. A role the routine does not
// have is 0.
#pragma once

#include "engine/RunNames.h"

#include <array>

namespace orvanel::engine {

struct SaveSteps {
    // Opening: a new instance with the workbook opened in it, the workbook
    // at position Count of its workbooks, the requested worksheets found.
    int open = 0, firstWorkbook = 0, requestedSheets = 0;
    // The output file numbers start at 1.
    int firstNumber = 0;
    // The worksheet loop and what it does for each worksheet before its
    // records: let the window process events, choose the worksheet, read the
    // used range (last row, last column, the block the options take, the
    // test for data), the worksheet's name.
    int firstSheet = 0, nextSheet = 0, sheetEvents = 0, selectSheet = 0;
    int lastRow = 0, lastColumn = 0, block = 0, hasData = 0, sheetName = 0;
    // A file of its own: its numbered path, the count, its start.
    int numberedPath = 0, countFile = 0, startFile = 0;
    // Each record: the empty-row test, the progress (events, progress text,
    // busy pointer), the record's start, each key/value line (events, key,
    // value, write), the record's end.
    int emptyRow = 0, recordEvents = 0, progressText = 0, busyPointer = 0, recordStart = 0;
    int cellEvents = 0, keyPart = 0, valuePart = 0, writeLine = 0, recordEnd = 0;
    // The file's end, the next file number.
    int fileEnd = 0, nextNumber = 0;
    // Closing: alerts off, close the workbooks, quit, release the workbook,
    // release the instance.
    int alertsOff = 0, closeWorkbooks = 0, quit = 0, releaseWorkbook = 0, releaseInstance = 0;
};

// Every role by name with its number in `steps`; a role the routine does
// not have stands with 0.
constexpr std::array<StepName, 33> namedSteps(const SaveSteps& steps)
{
    return {{
        {"open", steps.open},
        {"firstWorkbook", steps.firstWorkbook},
        {"requestedSheets", steps.requestedSheets},
        {"firstNumber", steps.firstNumber},
        {"firstSheet", steps.firstSheet},
        {"nextSheet", steps.nextSheet},
        {"sheetEvents", steps.sheetEvents},
        {"selectSheet", steps.selectSheet},
        {"lastRow", steps.lastRow},
        {"lastColumn", steps.lastColumn},
        {"block", steps.block},
        {"hasData", steps.hasData},
        {"sheetName", steps.sheetName},
        {"numberedPath", steps.numberedPath},
        {"countFile", steps.countFile},
        {"startFile", steps.startFile},
        {"emptyRow", steps.emptyRow},
        {"recordEvents", steps.recordEvents},
        {"progressText", steps.progressText},
        {"busyPointer", steps.busyPointer},
        {"recordStart", steps.recordStart},
        {"cellEvents", steps.cellEvents},
        {"keyPart", steps.keyPart},
        {"valuePart", steps.valuePart},
        {"writeLine", steps.writeLine},
        {"recordEnd", steps.recordEnd},
        {"fileEnd", steps.fileEnd},
        {"nextNumber", steps.nextNumber},
        {"alertsOff", steps.alertsOff},
        {"closeWorkbooks", steps.closeWorkbooks},
        {"quit", steps.quit},
        {"releaseWorkbook", steps.releaseWorkbook},
        {"releaseInstance", steps.releaseInstance},
    }};
}

}  // namespace orvanel::engine
