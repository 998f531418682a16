#include "startup/SampleFiles.h"

#include "fs/FolderListing.h"
#include "fs/PathFunctions.h"
#include "platform/qt/QtText.h"
#include "startup/Scramble.h"

#include <string>
#include <string_view>

namespace orvanel::startup {

namespace {

std::string samplesFolder(const QString& programFolder) { return programFolder.toStdString() + "/Samples/"; }

}  // namespace

void RecordSampleSnapshot(const QString& programFolder, qt::SettingsStore& settings,
                          const std::function<void()>& processEvents)
{
    const std::string folder = samplesFolder(programFolder);
    std::string list;
    for (const std::string& name : fs::ListFilesInFolder(folder, "*.*"))
        list.append(folder).append(name).append("|");
    if (!list.empty())
        list.pop_back();
    qt::saveSetting(settings, kSnapshotSetting, storedForm(ScrambleText(list, kScrambleKey, processEvents)));
}

void LoadSampleFiles(filelist::FileList& list, const QString& programFolder, qt::SettingsStore& settings,
                     qt::Dialogs& dialogs, const std::function<void()>& processEvents)
{
    const std::string recorded =
        UnscrambleText(bytesOfStoredForm(qt::loadSetting(settings, kSnapshotSetting)), kScrambleKey, processEvents);
    std::string_view rest = recorded;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const std::string path(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        const QString entry = qt::qText(path);
        if (fs::FileExists(path) && !list.ListContainsPath(entry))
            list.append(entry);
    }
    if (dialogs.askYesNo(QString::fromUtf8(kOpenSamplesQuestion)))
        dialogs.showFolder(QString::fromStdString(samplesFolder(programFolder)));
}

}  // namespace orvanel::startup
