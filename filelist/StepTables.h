// The numbered steps of the file list's handlers, one table each (the format
// is run/StepTable.h). The numbers are the ones the Application Error report
// shows.
#pragma once

#include "run/StepTable.h"

#include <array>

namespace orvanel::filelist {

using run::StepName;

// "Add Excel Files": the open dialog, then the one file or the folder and
// each name chosen in it.
struct AddFilesSteps {
    static constexpr int multiSelect = 106, title = 108, filter = 110, openDialog = 112, cancelled = 114, oneFile = 118,
                         takeOneFile = 120, appendOneFile = 122, firstName = 134, joinName = 136,
                         collapseBackslashes = 138, appendName = 140, nextName = 142;
    static constexpr std::array all{StepName{"multiSelect", multiSelect},
                                    StepName{"title", title},
                                    StepName{"filter", filter},
                                    StepName{"openDialog", openDialog},
                                    StepName{"cancelled", cancelled},
                                    StepName{"oneFile", oneFile},
                                    StepName{"takeOneFile", takeOneFile},
                                    StepName{"appendOneFile", appendOneFile},
                                    StepName{"firstName", firstName},
                                    StepName{"joinName", joinName},
                                    StepName{"collapseBackslashes", collapseBackslashes},
                                    StepName{"appendName", appendName},
                                    StepName{"nextName", nextName}};
};

// "Add All Excel Files In Folder": the extension and the folder, then the
// walk of the folder tree (steps 120 to 140, which a dropped folder runs
// too) under the busy pointer.
struct AddFolderSteps {
    static constexpr int askExtension = 100, noExtension = 102, storeExtension = 104, browseFolder = 106,
                         cancelled = 108, storeFolder = 112, busyPointer = 118, startFolders = 120,
                         findSubfolders = 122, firstFolder = 124, trimSeparator = 126, listFiles = 128,
                         temporaryName = 132, joinName = 134, appendFile = 138, nextFolder = 140, defaultPointer = 142;
    static constexpr std::array all{StepName{"askExtension", askExtension},     StepName{"noExtension", noExtension},
                                    StepName{"storeExtension", storeExtension}, StepName{"browseFolder", browseFolder},
                                    StepName{"cancelled", cancelled},           StepName{"storeFolder", storeFolder},
                                    StepName{"busyPointer", busyPointer},       StepName{"startFolders", startFolders},
                                    StepName{"findSubfolders", findSubfolders}, StepName{"firstFolder", firstFolder},
                                    StepName{"trimSeparator", trimSeparator},   StepName{"listFiles", listFiles},
                                    StepName{"temporaryName", temporaryName},   StepName{"joinName", joinName},
                                    StepName{"appendFile", appendFile},         StepName{"nextFolder", nextFolder},
                                    StepName{"defaultPointer", defaultPointer}};
};

// A dropped file; a failing step is passed over unreported.
struct DropSteps {
    static constexpr int appendFile = 0;
    static constexpr std::array all{StepName{"appendFile", appendFile}};
};

// Move Up and Move Down, which run the same steps.
struct MoveSteps {
    static constexpr int busy = 100, emptyList = 102, selected = 104, nothingToMove = 106, insertCopy = 108,
                         removeOriginal = 110, selectCopy = 112, scrollToCopy = 114, focusList = 116,
                         focusListUnmoved = 118;
    static constexpr std::array all{StepName{"busy", busy},
                                    StepName{"emptyList", emptyList},
                                    StepName{"selected", selected},
                                    StepName{"nothingToMove", nothingToMove},
                                    StepName{"insertCopy", insertCopy},
                                    StepName{"removeOriginal", removeOriginal},
                                    StepName{"selectCopy", selectCopy},
                                    StepName{"scrollToCopy", scrollToCopy},
                                    StepName{"focusList", focusList},
                                    StepName{"focusListUnmoved", focusListUnmoved}};
};

// "Clear".
struct ClearSteps {
    static constexpr int clear = 100;
    static constexpr std::array all{StepName{"clear", clear}};
};

}  // namespace orvanel::filelist
