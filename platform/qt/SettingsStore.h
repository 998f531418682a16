// The per-user settings of the program: text values under application
// "Kestrune", section "Orvanel", kept by QSettings in an INI file
// ($XDG_CONFIG_HOME/Kestrune.ini). Every save reaches the file at once.
#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace orvanel::qt {

class SettingsStore {
public:
    SettingsStore();

    // The stored text, or nothing when the key is absent.
    std::optional<QString> value(const QString& key) const;
    QString get(const QString& key, const QString& defaultValue = QString()) const;
    void save(const QString& key, const QString& value);

    // The file the values live in.
    QString fileName() const { return settings_.fileName(); }

private:
    QString path(const QString& key) const;
    mutable QSettings settings_;
};

}  // namespace orvanel::qt
