// One stored setting: its key, the text an absent key reads as, and how its
// text is read and written. Each layer's settings are rows of this type (the
// window's in window/SettingsTable.h), read and written through
// loadSetting and saveSetting, so a key, its default and its parsing are
// named once.
#pragma once

#include "platform/qt/SettingsStore.h"

#include <QString>

#include <optional>

namespace orvanel::qt {

template <class T>
struct Setting {
    const char* key;
    // The text that stands for an absent key.
    QString (*absentText)();
    // The value of a stored text; throws for a text that cannot be read.
    T (*read)(const QString& text);
    QString (*write)(const T& value);

    QString keyText() const { return QString::fromLatin1(key); }
};

// The stored value, or the absent text's; throws as `read` does.
template <class T>
T loadSetting(const SettingsStore& settings, const Setting<T>& setting)
{
    const std::optional<QString> stored = settings.value(setting.keyText());
    return setting.read(stored ? *stored : setting.absentText());
}

template <class T>
void saveSetting(SettingsStore& settings, const Setting<T>& setting, const T& value)
{
    settings.save(setting.keyText(), setting.write(value));
}

// A setting whose value is its text as stored.
inline QString sameText(const QString& text) { return text; }
inline QString noText() { return {}; }

}  // namespace orvanel::qt
