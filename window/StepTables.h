// The numbered steps of the window's own handlers, one table each (the
// format is run/StepTable.h). The numbers are the ones the Application Error
// report shows.
#pragma once

#include "run/StepTable.h"

#include <array>

namespace orvanel::window {

using run::StepName;

// Form_Load: the skin and pointer, the sample record, the title, the list,
// the stored options, and the check that the spreadsheet application starts.
struct LoadSteps {
    static constexpr int skin = 100, handCursorExists = 102, handCursor = 104, sampleRecord = 108, title = 130,
                         listColumn = 132, columnWidth = 134, fillAllSheets = 136, fillEachSheet = 138,
                         fillEachRow = 140, fillEachColumn = 142, saveMode = 144, layout = 145, outputFolder = 146,
                         option1 = 148, option2 = 150, neitherOption = 151, chosenFolder = 152, enableFolder = 154,
                         disableFolder = 156, spreadsheetStarts = 158;
    static constexpr std::array all{StepName{"skin", skin},
                                    StepName{"handCursorExists", handCursorExists},
                                    StepName{"handCursor", handCursor},
                                    StepName{"sampleRecord", sampleRecord},
                                    StepName{"title", title},
                                    StepName{"listColumn", listColumn},
                                    StepName{"columnWidth", columnWidth},
                                    StepName{"fillAllSheets", fillAllSheets},
                                    StepName{"fillEachSheet", fillEachSheet},
                                    StepName{"fillEachRow", fillEachRow},
                                    StepName{"fillEachColumn", fillEachColumn},
                                    StepName{"saveMode", saveMode},
                                    StepName{"layout", layout},
                                    StepName{"outputFolder", outputFolder},
                                    StepName{"option1", option1},
                                    StepName{"option2", option2},
                                    StepName{"neitherOption", neitherOption},
                                    StepName{"chosenFolder", chosenFolder},
                                    StepName{"enableFolder", enableFolder},
                                    StepName{"disableFolder", disableFolder},
                                    StepName{"spreadsheetStarts", spreadsheetStarts}};
};

// "Load Sample Files".
struct SamplesSteps {
    static constexpr int loadSamples = 100;
    static constexpr std::array all{StepName{"loadSamples", loadSamples}};
};

// The "..." folder browser of the output folder.
struct BrowseSteps {
    static constexpr int browse = 100, cancelled = 102, remember = 104, noSeparator = 106, addSeparator = 108,
                         asChosen = 110;
    static constexpr std::array all{
        StepName{"browse", browse},           StepName{"cancelled", cancelled},       StepName{"remember", remember},
        StepName{"noSeparator", noSeparator}, StepName{"addSeparator", addSeparator}, StepName{"asChosen", asChosen}};
};

}  // namespace orvanel::window
