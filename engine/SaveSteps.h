// The steps a save routine's walk and its record writer take, by role, with
// the numbers one routine's table gives them. A role the routine does not
// have is 0.
#pragma once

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

// The roles of a routine's table `T` (see SaveStepTables.h).
template <class T>
constexpr SaveSteps saveSteps()
{
    SaveSteps s;
    s.open = T::open;
    s.firstWorkbook = T::firstWorkbook;
    s.requestedSheets = T::requestedSheets;
    s.firstSheet = T::firstSheet;
    s.nextSheet = T::nextSheet;
    s.selectSheet = T::selectSheet;
    s.lastRow = T::lastRow;
    s.lastColumn = T::lastColumn;
    s.block = T::block;
    s.hasData = T::hasData;
    s.startFile = T::startFile;
    s.emptyRow = T::emptyRow;
    s.recordEvents = T::recordEvents;
    s.progressText = T::progressText;
    s.busyPointer = T::busyPointer;
    s.recordStart = T::recordStart;
    s.cellEvents = T::cellEvents;
    s.keyPart = T::keyPart;
    s.valuePart = T::valuePart;
    s.writeLine = T::writeLine;
    s.fileEnd = T::fileEnd;
    s.alertsOff = T::alertsOff;
    s.closeWorkbooks = T::closeWorkbooks;
    s.quit = T::quit;
    s.releaseWorkbook = T::releaseWorkbook;
    s.releaseInstance = T::releaseInstance;
    if constexpr (requires { T::firstNumber; })
        s.firstNumber = T::firstNumber;
    if constexpr (requires { T::sheetEvents; })
        s.sheetEvents = T::sheetEvents;
    if constexpr (requires { T::sheetName; })
        s.sheetName = T::sheetName;
    if constexpr (requires { T::numberedPath; })
        s.numberedPath = T::numberedPath;
    if constexpr (requires { T::countFile; })
        s.countFile = T::countFile;
    if constexpr (requires { T::recordEnd; })
        s.recordEnd = T::recordEnd;
    if constexpr (requires { T::nextNumber; })
        s.nextNumber = T::nextNumber;
    return s;
}

}  // namespace orvanel::engine
