// The numbered steps of the four save routines, one table each (the roles
// are described in SaveSteps.h). Only the standard layouts (JSON, JSON
// Lines) take requestedSheets, selectSheet, block, sheetName and emptyRow;
// they read the keys once per worksheet at keyPart, a record's values at
// valuePart, and write a whole record at writeLine.
#pragma once

#include "engine/RunNames.h"

namespace orvanel::engine {

struct SaveEachBookSteps {
    static constexpr int open = 100, firstWorkbook = 102, requestedSheets = 103, startFile = 106, firstSheet = 108,
                         sheetEvents = 110, selectSheet = 111, lastRow = 112, lastColumn = 114, block = 115,
                         hasData = 116, sheetName = 118, emptyRow = 119, recordEvents = 120, progressText = 122,
                         busyPointer = 124, recordStart = 126, cellEvents = 130, keyPart = 132, valuePart = 134,
                         writeLine = 136, recordEnd = 142, nextSheet = 146, fileEnd = 148, alertsOff = 150,
                         closeWorkbooks = 152, quit = 154, releaseWorkbook = 156, releaseInstance = 158;
    static constexpr std::array all{
        StepName{"open", open},
        StepName{"firstWorkbook", firstWorkbook},
        StepName{"requestedSheets", requestedSheets},
        StepName{"startFile", startFile},
        StepName{"firstSheet", firstSheet},
        StepName{"sheetEvents", sheetEvents},
        StepName{"selectSheet", selectSheet},
        StepName{"lastRow", lastRow},
        StepName{"lastColumn", lastColumn},
        StepName{"block", block},
        StepName{"hasData", hasData},
        StepName{"sheetName", sheetName},
        StepName{"emptyRow", emptyRow},
        StepName{"recordEvents", recordEvents},
        StepName{"progressText", progressText},
        StepName{"busyPointer", busyPointer},
        StepName{"recordStart", recordStart},
        StepName{"cellEvents", cellEvents},
        StepName{"keyPart", keyPart},
        StepName{"valuePart", valuePart},
        StepName{"writeLine", writeLine},
        StepName{"recordEnd", recordEnd},
        StepName{"nextSheet", nextSheet},
        StepName{"fileEnd", fileEnd},
        StepName{"alertsOff", alertsOff},
        StepName{"closeWorkbooks", closeWorkbooks},
        StepName{"quit", quit},
        StepName{"releaseWorkbook", releaseWorkbook},
        StepName{"releaseInstance", releaseInstance},
    };
};
static_assert(repeatedStep(SaveEachBookSteps::all).empty());

struct SaveEachSheetSteps {
    static constexpr int open = 100, firstWorkbook = 102, requestedSheets = 103, firstNumber = 104, firstSheet = 106,
                         selectSheet = 107, numberedPath = 108, startFile = 112, lastRow = 114, lastColumn = 116,
                         block = 117, hasData = 118, emptyRow = 123, recordEvents = 124, progressText = 126,
                         busyPointer = 128, recordStart = 130, cellEvents = 134, keyPart = 136, valuePart = 138,
                         writeLine = 140, recordEnd = 146, fileEnd = 152, nextNumber = 154, nextSheet = 156,
                         alertsOff = 158, closeWorkbooks = 160, quit = 162, releaseWorkbook = 164,
                         releaseInstance = 166;
    static constexpr std::array all{
        StepName{"open", open},
        StepName{"firstWorkbook", firstWorkbook},
        StepName{"requestedSheets", requestedSheets},
        StepName{"firstNumber", firstNumber},
        StepName{"firstSheet", firstSheet},
        StepName{"selectSheet", selectSheet},
        StepName{"numberedPath", numberedPath},
        StepName{"startFile", startFile},
        StepName{"lastRow", lastRow},
        StepName{"lastColumn", lastColumn},
        StepName{"block", block},
        StepName{"hasData", hasData},
        StepName{"emptyRow", emptyRow},
        StepName{"recordEvents", recordEvents},
        StepName{"progressText", progressText},
        StepName{"busyPointer", busyPointer},
        StepName{"recordStart", recordStart},
        StepName{"cellEvents", cellEvents},
        StepName{"keyPart", keyPart},
        StepName{"valuePart", valuePart},
        StepName{"writeLine", writeLine},
        StepName{"recordEnd", recordEnd},
        StepName{"fileEnd", fileEnd},
        StepName{"nextNumber", nextNumber},
        StepName{"nextSheet", nextSheet},
        StepName{"alertsOff", alertsOff},
        StepName{"closeWorkbooks", closeWorkbooks},
        StepName{"quit", quit},
        StepName{"releaseWorkbook", releaseWorkbook},
        StepName{"releaseInstance", releaseInstance},
    };
};
static_assert(repeatedStep(SaveEachSheetSteps::all).empty());

// The steps of the per-row and per-column routines up to a record's last
// line, the same in both.
struct RecordFileSteps {
    static constexpr int open = 100, firstWorkbook = 102, requestedSheets = 103, firstNumber = 104, firstSheet = 106,
                         selectSheet = 107, lastRow = 108, lastColumn = 110, block = 111, hasData = 112, emptyRow = 115,
                         recordEvents = 116, progressText = 118, busyPointer = 120, numberedPath = 122, countFile = 124,
                         startFile = 126, recordStart = 128, cellEvents = 132, keyPart = 134, valuePart = 136,
                         writeLine = 138;
    static constexpr std::array shared{
        StepName{"open", open},
        StepName{"firstWorkbook", firstWorkbook},
        StepName{"requestedSheets", requestedSheets},
        StepName{"firstNumber", firstNumber},
        StepName{"firstSheet", firstSheet},
        StepName{"selectSheet", selectSheet},
        StepName{"lastRow", lastRow},
        StepName{"lastColumn", lastColumn},
        StepName{"block", block},
        StepName{"hasData", hasData},
        StepName{"emptyRow", emptyRow},
        StepName{"recordEvents", recordEvents},
        StepName{"progressText", progressText},
        StepName{"busyPointer", busyPointer},
        StepName{"numberedPath", numberedPath},
        StepName{"countFile", countFile},
        StepName{"startFile", startFile},
        StepName{"recordStart", recordStart},
        StepName{"cellEvents", cellEvents},
        StepName{"keyPart", keyPart},
        StepName{"valuePart", valuePart},
        StepName{"writeLine", writeLine},
    };
};

// The steps of `first`, then those of `second`.
template <std::size_t N, std::size_t M>
constexpr std::array<StepName, N + M> joinSteps(const std::array<StepName, N>& first,
                                                const std::array<StepName, M>& second)
{
    std::array<StepName, N + M> steps{};
    for (std::size_t i = 0; i < N; ++i)
        steps[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        steps[N + i] = second[i];
    return steps;
}

struct SaveEachRowSteps : RecordFileSteps {
    static constexpr int recordEnd = 144, fileEnd = 146, nextSheet = 150, alertsOff = 152, closeWorkbooks = 154,
                         quit = 156, releaseWorkbook = 158, releaseInstance = 160;
    static constexpr auto all = joinSteps(shared, std::array{
                                                      StepName{"recordEnd", recordEnd},
                                                      StepName{"fileEnd", fileEnd},
                                                      StepName{"nextSheet", nextSheet},
                                                      StepName{"alertsOff", alertsOff},
                                                      StepName{"closeWorkbooks", closeWorkbooks},
                                                      StepName{"quit", quit},
                                                      StepName{"releaseWorkbook", releaseWorkbook},
                                                      StepName{"releaseInstance", releaseInstance},
                                                  });
};
static_assert(repeatedStep(SaveEachRowSteps::all).empty());

// A column's file ends in one step with the record's end and the file's.
struct SaveEachColSteps : RecordFileSteps {
    static constexpr int fileEnd = 142, nextSheet = 146, alertsOff = 148, closeWorkbooks = 150, quit = 152,
                         releaseWorkbook = 154, releaseInstance = 156;
    static constexpr auto all = joinSteps(shared, std::array{
                                                      StepName{"fileEnd", fileEnd},
                                                      StepName{"nextSheet", nextSheet},
                                                      StepName{"alertsOff", alertsOff},
                                                      StepName{"closeWorkbooks", closeWorkbooks},
                                                      StepName{"quit", quit},
                                                      StepName{"releaseWorkbook", releaseWorkbook},
                                                      StepName{"releaseInstance", releaseInstance},
                                                  });
};
static_assert(repeatedStep(SaveEachColSteps::all).empty());

}  // namespace orvanel::engine
