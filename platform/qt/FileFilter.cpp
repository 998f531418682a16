#include "platform/qt/FileFilter.h"

namespace orvanel::qt {

QStringList toQtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList fields = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString& description = fields[i];
        const QString patterns = fields[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // Qt reads the patterns from the last parentheses of the description;
        // patterns shown there with ";" are shown once, the way Qt reads them.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        const QString written = QStringLiteral("(%1)").arg(fields[i + 1]);
        if (description.endsWith(shown))
            result << description;
        else if (description.endsWith(written))
            result << description.chopped(written.size()) + shown;
        else
            result << QStringLiteral("%1 %2").arg(description, shown).trimmed();
    }
    return result;
}

}  // namespace orvanel::qt
