// The numbered steps of the conversion run (the Start button's routine,
// reported under kRunLocation). The folder refusals share one message step,
// and the run's end one closing message step, whichever text they show.
#pragma once

#include "engine/RunNames.h"

namespace orvanel::engine {

struct RunSteps {
    static constexpr int events = 104, hasEntries = 108, folderExists = 110, folderWritable = 111, askExcel = 112,
                         busyPointer = 114, firstEntry = 116, entryBusyPointer = 118, progressValue = 120,
                         entryPath = 122, processingText = 124, entryEvents = 126, chosenFolder = 128,
                         chosenFolderPath = 130, folderOfOriginal = 132, folderOfOriginalPath = 134,
                         collapseBackslashes = 136, sameOutput = 137, prepareOutput = 138, isBookMode = 140,
                         saveBook = 142, isSheetMode = 144, saveSheets = 146, isRowMode = 148, saveRows = 150,
                         isColumnMode = 152, saveColumns = 154, nextEntry = 156, defaultPointer = 158,
                         resetProgress = 160, idleText = 162, endMessage = 164, deleteIncomplete = 165,
                         folderMessage = 166, noFilesMessage = 168;
    static constexpr std::array all{
        StepName{"events", events},
        StepName{"hasEntries", hasEntries},
        StepName{"folderExists", folderExists},
        StepName{"folderWritable", folderWritable},
        StepName{"askExcel", askExcel},
        StepName{"busyPointer", busyPointer},
        StepName{"firstEntry", firstEntry},
        StepName{"entryBusyPointer", entryBusyPointer},
        StepName{"progressValue", progressValue},
        StepName{"entryPath", entryPath},
        StepName{"processingText", processingText},
        StepName{"entryEvents", entryEvents},
        StepName{"chosenFolder", chosenFolder},
        StepName{"chosenFolderPath", chosenFolderPath},
        StepName{"folderOfOriginal", folderOfOriginal},
        StepName{"folderOfOriginalPath", folderOfOriginalPath},
        StepName{"collapseBackslashes", collapseBackslashes},
        StepName{"sameOutput", sameOutput},
        StepName{"prepareOutput", prepareOutput},
        StepName{"isBookMode", isBookMode},
        StepName{"saveBook", saveBook},
        StepName{"isSheetMode", isSheetMode},
        StepName{"saveSheets", saveSheets},
        StepName{"isRowMode", isRowMode},
        StepName{"saveRows", saveRows},
        StepName{"isColumnMode", isColumnMode},
        StepName{"saveColumns", saveColumns},
        StepName{"nextEntry", nextEntry},
        StepName{"defaultPointer", defaultPointer},
        StepName{"resetProgress", resetProgress},
        StepName{"idleText", idleText},
        StepName{"endMessage", endMessage},
        StepName{"deleteIncomplete", deleteIncomplete},
        StepName{"folderMessage", folderMessage},
        StepName{"noFilesMessage", noFilesMessage},
    };
};
static_assert(repeatedStep(RunSteps::all).empty());

}  // namespace orvanel::engine
