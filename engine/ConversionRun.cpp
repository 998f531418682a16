#include "engine/ConversionRun.h"

#include "engine/ExcelChecks.h"
#include "engine/OutputNames.h"
#include "engine/ReportLocations.h"
#include "engine/SaveStructured.h"
#include "fs/PathFunctions.h"

#include <stdexcept>

namespace orvanel::engine {

namespace {

// The run's host, passed through, counting the formula cells without a
// stored value that the workbooks had.
class CountingHost : public Host {
public:
    explicit CountingHost(Host& host) : host_(host) {}
    std::int64_t uncachedFormulas = 0;

    void setProgressText(const std::string& text) override { host_.setProgressText(text); }
    void showBusyPointer() override { host_.showBusyPointer(); }
    void processEvents() override { host_.processEvents(); }
    void reportError(const std::string& description, const std::string& location, int step) override
    {
        host_.reportError(description, location, step);
    }
    void showMessage(const std::string& text) override { host_.showMessage(text); }
    bool askYesNo(const std::string& text) override { return host_.askYesNo(text); }
    bool stopRequested() override { return host_.stopRequested(); }
    void noteUncachedFormulas(const std::string& workbookPath, std::int64_t count) override
    {
        uncachedFormulas += count;
        host_.noteUncachedFormulas(workbookPath, count);
    }

private:
    Host& host_;
};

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

std::string stoppedMessage(int finished, int total)
{
    return "Stopped after " + std::to_string(finished) + " of " + std::to_string(total) + " workbook" +
           (total == 1 ? "" : "s") + ".";
}

std::string doneMessage(std::int64_t uncachedFormulas)
{
    std::string message(kDoneMessage);
    if (uncachedFormulas > 0) {
        message.append(" ").append(std::to_string(uncachedFormulas));
        message.append(uncachedFormulas == 1 ? " formula cell" : " formula cells").append(" had no stored value.");
    }
    return message;
}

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
    const StructuredOutput structured{layout, surface.toStandardOutput(), surface.structuredOptions()};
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

RunEnd runConversion(RunSurface& surface, spreadsheet::ApplicationProvider& spreadsheet, Host& outerHost,
                     bool askIfExcelOpen)
{
    CountingHost host(outerHost);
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
    int finished = 0;
    bool stopped = false;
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
        [&] { return !stopped && ++i <= count; },
        [&] {
            if (host.stopRequested()) {
                stopped = true;
                return;
            }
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
            if (host.stopRequested()) {
                stopped = true;
                return;
            }
            convertEntry(run, surface, sourcePath, outputPath, spreadsheet, host);
            // A workbook counts as finished unless the stop came during it.
            if (host.stopRequested())
                stopped = true;
            else
                ++finished;
        });
    run.step(158, [&] { surface.showDefaultPointer(); });
    run.step(160, [&] { surface.setProgressValue(0); });
    run.step(162, [&] { host.setProgressText(std::string(kIdleProgressText)); });
    if (stopped) {
        run.step(164, [&] { host.showMessage(stoppedMessage(finished, count)); });
        return RunEnd::Stopped;
    }
    run.step(164, [&] { host.showMessage(doneMessage(host.uncachedFormulas)); });
    return RunEnd::Done;
}

}  // namespace orvanel::engine
