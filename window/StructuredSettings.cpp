#include "window/StructuredSettings.h"

#include "platform/qt/QtText.h"
#include "window/SettingsTable.h"

#include <optional>
#include <string>

namespace orvanel::window {

engine::StructuredOptions loadStructuredOptions(const qt::SettingsStore& settings)
{
    engine::StructuredOptions options;
    for (const LayoutOptionSetting& option : layoutOptionSettings()) {
        const std::optional<QString> stored = settings.value(QString::fromLatin1(option.key));
        if (stored)
            option.read(stored->trimmed().toStdString(), options);
    }
    return options;
}

void saveStructuredOptions(qt::SettingsStore& settings, const engine::StructuredOptions& options)
{
    for (const LayoutOptionSetting& option : layoutOptionSettings())
        settings.save(QString::fromLatin1(option.key), qt::qText(option.write(options)));
}

}  // namespace orvanel::window
