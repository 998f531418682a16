#include "filelist/AddFolder.h"

#include "filelist/ReportLocations.h"
#include "filelist/StepTables.h"
#include "fs/FolderFiles.h"
#include "fs/FolderListing.h"
#include "fs/PathFunctions.h"
#include "platform/qt/QtText.h"

#include <vector>

namespace orvanel::filelist {

fs::WalkHooks walkHooksFor(run::Host& host)
{
    return {[&host] { host.processEvents(); },
            [&host](const std::string& description, int step) {
                host.reportError(description, std::string(kFolderWalkLocation), step);
            }};
}

void appendFolderTree(FileList& list, const std::string& folder, const std::string& pattern, run::StepGuard& guard,
                      const fs::WalkHooks& hooks)
{
    using S = AddFolderSteps;
    std::vector<std::string> folders;
    guard.step(S::startFolders, [&] { folders = {fs::joinFolderAndName(folder, "")}; });
    guard.step(S::findSubfolders, [&] { fs::GetSubDirectories2016(folders, true, hooks); });
    std::size_t f = 0;
    guard.forEach(
        S::firstFolder, S::nextFolder, [&] { return f < folders.size(); }, [&] { return ++f < folders.size(); },
        [&] {
            // A pass of the event loop per folder keeps the window responsive
            // while a large tree is appended.
            if (hooks.processEvents)
                hooks.processEvents();
            std::string current = folders.at(f);
            // The folder without its trailing separator, as the names are
            // joined to it with one; the root stays "/".
            guard.step(S::trimSeparator, [&] {
                if (current.size() > 1)
                    current.pop_back();
            });
            std::vector<std::string> names;
            guard.step(S::listFiles, [&] { names = fs::ListFilesInFolder(current, pattern); });
            for (const std::string& name : names) {
                if (guard.test(S::temporaryName, [&] { return fs::IsTemporaryName(name); }))
                    continue;
                std::string path;
                guard.step(S::joinName, [&] { path = fs::joinFolderAndName(current, name); });
                guard.step(S::appendFile, [&] {
                    if (fs::IsListedFile(path))
                        list.append(qt::qText(fs::CollapseBackslashes(path)));
                });
            }
        });
}

void addAllFilesInFolder(FileList& list, qt::Dialogs& dialogs, qt::SettingsStore& settings, run::Host& host,
                         const std::function<void()>& showDefaultPointer)
{
    using S = AddFolderSteps;
    run::StepGuard add(host, kAddFolderLocation);
    QString extension;
    add.step(S::askExtension, [&] {
        extension = dialogs.inputBox(QString::fromUtf8(kExtensionPrompt), dialogs.applicationTitle(),
                                     qt::loadSetting(settings, kExtensionSetting));
    });
    if (add.test(S::noExtension, [&] { return extension.isEmpty(); }))
        return;
    add.step(S::storeExtension, [&] { qt::saveSetting(settings, kExtensionSetting, extension); });
    QString chosen;
    add.step(S::browseFolder, [&] {
        const QString remembered = qt::loadSetting(settings, kLastFolderSetting);
        chosen = dialogs.BrowseForFolder(QString::fromUtf8(kFolderPrompt), remembered);
    });
    if (add.test(S::cancelled, [&] { return chosen.isEmpty(); }))
        return;
    add.step(S::storeFolder, [&] { qt::saveSetting(settings, kLastFolderSetting, chosen); });
    add.step(S::busyPointer, [&] { host.showBusyPointer(); });
    appendFolderTree(list, chosen.toStdString(), "*." + extension.toStdString(), add, walkHooksFor(host));
    add.step(S::defaultPointer, [&] { showDefaultPointer(); });
}

}  // namespace orvanel::filelist
