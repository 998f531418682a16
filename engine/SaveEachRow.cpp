#include "engine/RecordWriter.h"
#include "engine/ReportLocations.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

void SaveEachRow(const std::string& workbookPath, const std::string& outputPath,
                 spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output)
{
    const SaveSteps& steps = kSaveEachRowSteps;
    SheetWalk walk(SaveMode::Row, steps, kSaveEachRowLocation, workbookPath, output, host);
    walk.run(spreadsheet, [&](RecordWriter& writer) {
        std::string rowFile;
        walk.startNumbering();
        walk.forEachWorksheet([&] {
            if (!walk.selectSheet() || !walk.readRange())
                return;
            writer.startSheet(true);
            std::int64_t number = 1;
            walk.forEachRecordRow([&](std::int32_t row) {
                walk.showProgress(++number);
                walk.takeNumberedPath(outputPath, rowFile);
                walk.countFile(steps.countFile);
                writer.startFile(rowFile);
                writer.writeRow(row);
                writer.endFile();
            });
        });
    });
}

}  // namespace orvanel::engine
