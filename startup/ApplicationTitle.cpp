#include "startup/ApplicationTitle.h"

namespace orvanel::startup {

namespace {
constexpr qsizetype kLongestTitle = 40;
}

QString applicationTitleFrom(const QString& productName)
{
    QString title = productName;
    do {
        const qsizetype space = title.lastIndexOf(QLatin1Char(' '));
        if (space < 0)
            break;
        title.truncate(space);
    } while (title.size() > kLongestTitle);
    return title;
}

QIcon applicationIcon(const QString& programFolder)
{
    QIcon icon;
    for (const char* size : {"48", "128"})
        icon.addFile(programFolder + QStringLiteral("/icons/orvanel-%1.png").arg(QLatin1String(size)));
    return icon;
}

void SetApplicationTitle(qt::Dialogs& dialogs)
{
    dialogs.setApplicationTitle(applicationTitleFrom(QString::fromUtf8(kProductName)));
}

}  // namespace orvanel::startup
