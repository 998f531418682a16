#include "engine/ErrorReport.h"
#include "engine/RecordWriter.h"
#include "engine/SaveModes.h"
#include "engine/SaveStepTables.h"
#include "engine/SheetWalk.h"

namespace orvanel::engine {

void SaveEachSheet(const std::string& workbookPath, const std::string& outputPath,
                   spreadsheet::ApplicationProvider& spreadsheet, Host& host, const SaveOutput& output)
{
    static constexpr SaveSteps steps = saveSteps<SaveEachSheetSteps>();
    SheetWalk walk(SaveMode::Sheet, steps, kSaveEachSheetLocation, workbookPath, output, host);
    walk.run(spreadsheet, [&](RecordWriter& writer) {
        std::string sheetFile;
        walk.startNumbering();
        walk.forEachWorksheet([&] {
            if (!walk.selectSheet())
                return;
            walk.takeNumberedPath(outputPath, sheetFile);
            writer.startFile(sheetFile);
            const bool records = walk.readRange();
            writer.startSheet(records);
            std::int64_t number = 1;
            if (records)
                walk.forEachRecordRow([&](std::int32_t row) {
                    walk.showProgress(++number);
                    writer.writeRow(row);
                });
            writer.endFile();
            walk.countFile(steps.nextNumber);
        });
    });
}

}  // namespace orvanel::engine
