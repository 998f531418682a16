#include "filelist/AddFiles.h"

#include "filelist/ReportLocations.h"
#include "fs/PathFunctions.h"
#include "run/StepGuard.h"

#include <string>

namespace orvanel::filelist {

void addFilesFromOpenDialog(FileList& list, qt::Dialogs& dialogs, run::Host& host)
{
    run::StepGuard add(host, kAddFilesLocation);
    qt::OpenFilesRequest request;
    add.step(106, [&] { request.multiSelect = true; });
    add.step(108, [&] { request.title = QString::fromUtf8(kAddFilesTitle); });
    add.step(110, [&] { request.filter = QString::fromUtf8(kAddFilesFilter); });
    qt::OpenFilesResult chosen;
    add.step(112, [&] { chosen = dialogs.openFiles(request); });
    if (chosen.tooMany) {
        dialogs.showMessage(QString::fromUtf8(kTooManyFilesMessage));
        return;
    }
    // Cancelled.
    if (add.test(114, [&] { return chosen.parts.isEmpty(); }))
        return;
    const QStringList& parts = chosen.parts;
    if (add.test(118, [&] { return parts.size() == 1; })) {
        QString path;
        add.step(120, [&] { path = parts.constFirst(); });
        add.step(122, [&] { list.append(path); });
        return;
    }
    // The folder, then each name in it.
    qsizetype k = 0;
    add.forEach(
        134, 142, [&] { return ++k < parts.size(); }, [&] { return ++k < parts.size(); },
        [&] {
            std::string path;
            add.step(136, [&] { path = (parts.at(0) + QLatin1Char(fs::kSeparator) + parts.at(k)).toStdString(); });
            add.step(138, [&] { path = fs::CollapseBackslashes(path); });
            add.step(140, [&] { list.append(QString::fromStdString(path)); });
        });
}

}  // namespace orvanel::filelist
