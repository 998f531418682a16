#include "filelist/DropFiles.h"

#include "filelist/AddFolder.h"
#include "filelist/StepTables.h"
#include "fs/FolderListing.h"
#include "run/Host.h"
#include "run/StepGuard.h"

#include <QUrl>

namespace orvanel::filelist {

namespace {

// The drop has no error report of its own: a failing step is passed over.
class QuietHost : public run::Host {
public:
    void setProgressText(const std::string&) override {}
    void showBusyPointer() override {}
    void processEvents() override {}
    void reportError(const std::string&, const std::string&, int) override {}
    void showMessage(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
};

}  // namespace

QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

void appendDroppedPaths(FileList& list, const QStringList& paths, const fs::WalkHooks& hooks)
{
    QuietHost quiet;
    for (const QString& path : paths) {
        const std::string local = path.toStdString();
        run::StepGuard drop(quiet, {});
        const int attributes = fs::FileAttributes(local);
        if (attributes >= 0 && (attributes & fs::kFolder))
            appendFolderTree(list, local, "*.*", drop, hooks);
        else
            drop.step(DropSteps::appendFile, [&] { list.append(path); });
    }
}

}  // namespace orvanel::filelist
