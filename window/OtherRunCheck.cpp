#include "window/OtherRunCheck.h"

#include <QDir>
#include <QStandardPaths>

namespace orvanel::window {

QString runLockPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return (folder.isEmpty() ? QDir::tempPath() : folder) + QStringLiteral("/orvanel-run.lock");
}

OtherRunCheck::OtherRunCheck(const QString& lockPath) : lock_(lockPath)
{
    // A lock is stale only when the process that made it has gone, however
    // long its run takes.
    lock_.setStaleLockTime(0);
}

std::string OtherRunCheck::question()
{
    if (lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError)
        return {};
    return kOtherRunQuestion;
}

}  // namespace orvanel::window
