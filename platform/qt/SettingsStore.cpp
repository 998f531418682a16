#include "platform/qt/SettingsStore.h"

#include <QStringList>

namespace orvanel::qt {

namespace {
const QString kApplication = QStringLiteral("Kestrune");
const QString kSection = QStringLiteral("Orvanel");
}  // namespace

SettingsStore::SettingsStore() : settings_(QSettings::IniFormat, QSettings::UserScope, kApplication) {}

QString SettingsStore::path(const QString& key) const { return kSection + QLatin1Char('/') + key; }

std::optional<QString> SettingsStore::value(const QString& key) const
{
    const QVariant stored = settings_.value(path(key));
    if (!stored.isValid())
        return std::nullopt;
    // An INI value edited by hand with an unquoted comma reads as a list.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

QString SettingsStore::get(const QString& key, const QString& defaultValue) const
{
    return value(key).value_or(defaultValue);
}

void SettingsStore::save(const QString& key, const QString& value)
{
    settings_.setValue(path(key), value);
    settings_.sync();
}

}  // namespace orvanel::qt
