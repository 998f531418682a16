#include "platform/qt/SettingText.h"

#include <cmath>
#include <limits>

namespace orvanel::qt {

namespace {

bool toNumber(const QString& text, double& number)
{
    bool ok = false;
    number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number);
}

}  // namespace

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool textToBool(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
    if (!toNumber(text, number))
        throw BadSettingValue();
    return number != 0;
}

int textToInt(const QString& text)
{
    double number = 0;
    if (!toNumber(text, number))
        throw BadSettingValue();
    // Halves go to the even neighbour.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        throw std::overflow_error("Overflow");
    return int(rounded);
}

}  // namespace orvanel::qt
