#include "engine/RecordWriter.h"
#include "engine/ReportLocations.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

void SaveEachSheet(const std::string& workbookPath, const std::string& outputPath,
                   spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output)
{
    const SaveSteps& steps = kSaveEachSheetSteps;
    SheetWalk walk(SaveMode::Sheet, steps, kSaveEachSheetLocation, workbookPath, output, host);
    walk.run(spreadsheet, [&](RecordWriter& writer) {
        std::string sheetFile;
        walk.startNumbering();
        walk.forEachWorksheet([&] {
            if (!walk.selectSheet())
                return;
            walk.takeNumberedPath(outputPath, sheetFile);
            writer.startFile(sheetFile);
            walk.writeSheet(writer);
            writer.endFile();
            walk.countFile(steps.nextNumber);
        });
    });
}

}  // namespace orvanel::engine
