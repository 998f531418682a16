#include "filelist/AddFiles.h"

#include "filelist/ReportLocations.h"
#include "filelist/StepTables.h"
#include "fs/PathFunctions.h"
#include "run/StepGuard.h"

#include <string>

namespace orvanel::filelist {

void addFilesFromOpenDialog(FileList& list, qt::Dialogs& dialogs, run::Host& host)
{
    using S = AddFilesSteps;
    run::StepGuard add(host, kAddFilesLocation);
    qt::OpenFilesRequest request;
    add.step(S::multiSelect, [&] { request.multiSelect = true; });
    add.step(S::title, [&] { request.title = QString::fromUtf8(kAddFilesTitle); });
    add.step(S::filter, [&] { request.filter = QString::fromUtf8(kAddFilesFilter); });
    qt::OpenFilesResult chosen;
    add.step(S::openDialog, [&] { chosen = dialogs.openFiles(request); });
    if (chosen.tooMany) {
        dialogs.showMessage(QString::fromUtf8(kTooManyFilesMessage));
        return;
    }
    // Cancelled.
    if (add.test(S::cancelled, [&] { return chosen.parts.isEmpty(); }))
        return;
    const QStringList& parts = chosen.parts;
    if (add.test(S::oneFile, [&] { return parts.size() == 1; })) {
        QString path;
        add.step(S::takeOneFile, [&] { path = parts.constFirst(); });
        add.step(S::appendOneFile, [&] { list.append(path); });
        return;
    }
    // The folder, then each name in it.
    qsizetype k = 0;
    add.forEach(
        S::firstName, S::nextName, [&] { return ++k < parts.size(); }, [&] { return ++k < parts.size(); },
        [&] {
            std::string path;
            add.step(S::joinName,
                     [&] { path = (parts.at(0) + QLatin1Char(fs::kSeparator) + parts.at(k)).toStdString(); });
            add.step(S::collapseBackslashes, [&] { path = fs::CollapseBackslashes(path); });
            add.step(S::appendName, [&] { list.append(QString::fromStdString(path)); });
        });
}

}  // namespace orvanel::filelist
