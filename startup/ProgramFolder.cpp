#include "startup/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace orvanel::startup {

QString programFolder()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString real = program.canonicalFilePath();
    return QFileInfo(real.isEmpty() ? program.absoluteFilePath() : real).absolutePath();
}

}  // namespace orvanel::startup
