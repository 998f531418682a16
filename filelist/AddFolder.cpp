#include "filelist/AddFolder.h"

#include "filelist/ReportLocations.h"
#include "fs/FolderListing.h"
#include "fs/PathFunctions.h"
#include "platform/qt/QtText.h"

#include <vector>

namespace orvanel::filelist {

namespace {

// A path whose attributes are exactly hidden and archive: on this platform a
// writable dot-file.
constexpr int kHiddenArchive = fs::kHidden | fs::kArchive;

}  // namespace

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
    std::vector<std::string> folders;
    guard.step(120, [&] { folders = {fs::joinFolderAndName(folder, "")}; });
    guard.step(122, [&] { fs::GetSubDirectories2016(folders, true, hooks); });
    std::size_t f = 0;
    guard.forEach(
        124, 140, [&] { return f < folders.size(); }, [&] { return ++f < folders.size(); },
        [&] {
            // A pass of the event loop per folder keeps the window responsive
            // while a large tree is appended.
            if (hooks.processEvents)
                hooks.processEvents();
            std::string current = folders.at(f);
            // The folder without its trailing separator, as the names are
            // joined to it with one; the root stays "/".
            guard.step(126, [&] {
                if (current.size() > 1)
                    current.pop_back();
            });
            std::vector<std::string> names;
            guard.step(128, [&] { names = fs::ListFilesInFolder(current, pattern); });
            for (const std::string& name : names) {
                if (guard.test(132, [&] { return !name.empty() && name.front() == '~'; }))
                    continue;
                std::string path;
                guard.step(134, [&] { path = fs::joinFolderAndName(current, name); });
                guard.step(138, [&] {
                    if (fs::IsPlainFile(path) && fs::FileAttributes(path) != kHiddenArchive)
                        list.append(qt::qText(fs::CollapseBackslashes(path)));
                });
            }
        });
}

void addAllFilesInFolder(FileList& list, qt::Dialogs& dialogs, qt::SettingsStore& settings, run::Host& host,
                         const std::function<void()>& showDefaultPointer)
{
    run::StepGuard add(host, kAddFolderLocation);
    QString extension;
    add.step(100, [&] {
        extension = dialogs.inputBox(QString::fromUtf8(kExtensionPrompt), dialogs.applicationTitle(),
                                     settings.get(QStringLiteral("Extension"), QString::fromUtf8(kDefaultExtension)));
    });
    if (add.test(102, [&] { return extension.isEmpty(); }))
        return;
    add.step(104, [&] { settings.save(QStringLiteral("Extension"), extension); });
    QString chosen;
    add.step(106, [&] {
        const QString remembered = settings.get(QStringLiteral("LastFolder"));
        chosen = dialogs.BrowseForFolder(QString::fromUtf8(kFolderPrompt), remembered);
    });
    if (add.test(108, [&] { return chosen.isEmpty(); }))
        return;
    add.step(112, [&] { settings.save(QStringLiteral("LastFolder"), chosen); });
    add.step(118, [&] { host.showBusyPointer(); });
    appendFolderTree(list, chosen.toStdString(), "*." + extension.toStdString(), add, walkHooksFor(host));
    add.step(142, [&] { showDefaultPointer(); });
}

}  // namespace orvanel::filelist
