#include "engine/RecordWriter.h"
#include "engine/ReportLocations.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

void SaveEachBook(const std::string& workbookPath, const std::string& outputPath,
                  spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output)
{
    const SaveSteps& steps = kSaveEachBookSteps;
    SheetWalk walk(SaveMode::Book, steps, kSaveEachBookLocation, workbookPath, output, host);
    walk.run(spreadsheet, [&](RecordWriter& writer) {
        writer.startFile(outputPath);
        walk.forEachWorksheet([&] {
            walk.guard.step(steps.sheetEvents, [&] { host.processEvents(); });
            if (!walk.selectSheet())
                return;
            walk.writeSheet(writer);
            writer.endSheet();
        });
        writer.endFile();
    });
}

}  // namespace orvanel::engine
