#include "engine/RecordWriter.h"
#include "engine/ReportLocations.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

void SaveEachCol(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output)
{
    const SaveSteps& steps = kSaveEachColSteps;
    SheetWalk walk(SaveMode::Column, steps, kSaveEachColLocation, workbookPath, output, host);
    walk.run(spreadsheet, [&](RecordWriter& writer) {
        std::string columnFile;
        walk.startNumbering();
        walk.forEachWorksheet([&] {
            if (!walk.selectSheet() || !walk.readRange())
                return;
            writer.startSheet(true);
            for (std::size_t c = 0; c < walk.columnCount() && !walk.stopping(); ++c) {
                walk.showProgress(std::int64_t(c) + 1);
                walk.takeNumberedPath(outputPath, columnFile);
                walk.countFile(steps.countFile);
                writer.startFile(columnFile);
                writer.writeColumn(c);
                writer.endFile();
            }
        });
    });
}

}  // namespace orvanel::engine
