#include "engine/ConversionRun.h"

#include "engine/ErrorReport.h"
#include "engine/ExcelChecks.h"
#include "engine/OutputNames.h"
#include "engine/SaveStructured.h"
#include "fs/PathFunctions.h"

#include <stdexcept>

namespace orvanel::engine {

namespace {

struct ModeChoice {
    int testStep;  // the call is the step after it
    std::string_view caption;
    ModeRoutine routine;  // the classic layout's
    SaveMode mode;        // the standard layouts'
};

constexpr ModeChoice kModeChoices[] = {
    {140, kSaveAllSheetsCaption, &SaveEachBook, SaveMode::Book},
    {144, kSaveEachSheetCaption, &SaveEachSheet, SaveMode::Sheet},
    {148, kSaveEachRowCaption, &SaveEachRow, SaveMode::Row},
    {152, kSaveEachColumnCaption, &SaveEachCol, SaveMode::Column},
};

}  // namespace

std::string joinOutputPath(const std::string& folder, const std::string& sourcePath, std::string_view extension)
{
    return folder + fs::kSeparator + fs::FileNameOf(StripExtension(sourcePath)) + std::string(extension);
}

ModeRoutine routineForCaption(std::string_view caption)
{
    for (const ModeChoice& mode : kModeChoices)
        if (mode.caption == caption)
            return mode.routine;
    return nullptr;
}

void convertEntry(StepGuard& run, const RunSurface& surface, const std::string& sourcePath, std::string& outputPath,
                  spreadsheet::ApplicationProvider& spreadsheet, Host& host)
{
    const TextLayout layout = surface.textLayout();
    const std::string_view extension = outputExtension(layout);
    if (run.test(128, [&] { return surface.saveToChosenFolder(); }))
        run.step(130, [&] { outputPath = joinOutputPath(surface.destinationText(), sourcePath, extension); });
    else if (run.test(132, [&] { return surface.saveInFolderOfOriginal(); }))
        run.step(134, [&] { outputPath = joinOutputPath(fs::ParentFolderOf(sourcePath), sourcePath, extension); });
    run.step(136, [&] { outputPath = fs::CollapseBackslashes(outputPath); });
    const StructuredOutput structured{layout, surface.toStandardOutput()};
    bool passOver = false;
    run.step(138, [&] {
        if (structured.toStandardOutput)
            return;
        if (fs::SameFile(outputPath, sourcePath)) {
            passOver = true;
            throw std::runtime_error(std::string(kReplacesSourceError));
        }
        if (surface.saveInFolderOfOriginal() && !surface.saveToChosenFolder()) {
            const std::string folder = fs::ParentFolderOf(outputPath);
            if (!fs::FolderIsWritable(folder.empty() ? "." : folder)) {
                passOver = true;
                throw std::runtime_error("The folder " + folder + " cannot be written");
            }
        }
        fs::DeleteFileIfPresent(outputPath, [&] { host.processEvents(); });
    });
    if (passOver)
        return;
    for (const ModeChoice& mode : kModeChoices) {
        if (run.test(mode.testStep, [&] { return surface.selectedModeCaption() == mode.caption; })) {
            run.step(mode.testStep + 2, [&] {
                if (layout == TextLayout::Classic)
                    mode.routine(sourcePath, outputPath, spreadsheet, host);
                else
                    saveStructured(mode.mode, sourcePath, outputPath, structured, spreadsheet, host);
            });
            break;
        }
    }
}

RunEnd runConversion(RunSurface& surface, spreadsheet::ApplicationProvider& spreadsheet, Host& host,
                     bool askIfExcelOpen)
{
    StepGuard run(host, kRunLocation);
    run.step(104, [&] { host.processEvents(); });
    // A failing test counts as met: the run goes on as if it may.
    if (!run.test(108, [&] { return surface.entryCount() > 0; })) {
        run.step(168, [&] { host.showMessage(std::string(kNoFilesMessage)); });
        return RunEnd::NoFiles;
    }
    if (!run.test(110, [&] { return fs::FolderExists(surface.destinationText()); })) {
        run.step(166, [&] { host.showMessage(std::string(kFolderMissingMessage)); });
        return RunEnd::FolderMissing;
    }
    // Refused before the first workbook rather than reported once per write.
    if (!run.test(111, [&] {
            return !surface.saveToChosenFolder() || surface.toStandardOutput() ||
                   fs::FolderIsWritable(surface.destinationText());
        })) {
        run.step(166, [&] { host.showMessage(std::string(kFolderNotWritableMessage)); });
        return RunEnd::FolderNotWritable;
    }
    if (askIfExcelOpen && !run.test(112, [&] { return !AskIfExcelOpen(spreadsheet, host); }))
        return RunEnd::Declined;
    run.step(114, [&] { host.showBusyPointer(); });

    int count = 0;
    int i = 0;
    std::string sourcePath;
    std::string outputPath;
    run.forEach(
        116, 156,
        [&] {
            const int n = surface.entryCount();
            count = n;
            i = 1;
            return i <= count;
        },
        [&] { return ++i <= count; },
        [&] {
            run.step(118, [&] { host.showBusyPointer(); });
            run.step(120, [&] {
                const int now = surface.entryCount();
                if (now == 0)
                    throw std::domain_error("Division by zero");
                surface.setProgressValue(double(i) / double(now) * 100.0);
            });
            run.step(122, [&] { sourcePath = surface.entryPath(i); });
            run.step(124, [&] { host.setProgressText(std::string(kProcessingPrefix) + fs::FileNameOf(sourcePath)); });
            run.step(126, [&] { host.processEvents(); });
            convertEntry(run, surface, sourcePath, outputPath, spreadsheet, host);
        });
    run.step(158, [&] { surface.showDefaultPointer(); });
    run.step(160, [&] { surface.setProgressValue(0); });
    run.step(162, [&] { host.setProgressText(std::string(kIdleProgressText)); });
    run.step(164, [&] { host.showMessage(std::string(kDoneMessage)); });
    return RunEnd::Done;
}

}  // namespace orvanel::engine
