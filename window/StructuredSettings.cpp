#include "window/StructuredSettings.h"

#include "platform/qt/QtText.h"
#include "platform/qt/SettingText.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace orvanel::window {

namespace {

constexpr int kLastRow = 1048576;

// The stored text of `key`, in UTF-8; nothing when absent.
std::optional<std::string> storedText(const qt::SettingsStore& settings, const char* key)
{
    const std::optional<QString> value = settings.value(QString::fromLatin1(key));
    if (!value)
        return std::nullopt;
    return value->trimmed().toStdString();
}

// Sets `target` from the style named by `key` when that name is known.
template <typename Style>
void loadStyle(const qt::SettingsStore& settings, const char* key, std::optional<Style> (*named)(std::string_view),
               Style& target)
{
    if (const std::optional<std::string> text = storedText(settings, key))
        if (const std::optional<Style> style = named(*text))
            target = *style;
}

void save(qt::SettingsStore& settings, const char* key, std::string_view text)
{
    settings.save(QString::fromLatin1(key), qt::qText(text));
}

}  // namespace

engine::StructuredOptions loadStructuredOptions(const qt::SettingsStore& settings)
{
    engine::StructuredOptions options;
    if (const std::optional<std::string> text = storedText(settings, "Sheets"))
        options.sheets = engine::parseSheetList(*text);
    if (const std::optional<std::string> text = storedText(settings, "Range"))
        options.range = engine::parseRange(*text).value_or(engine::CellBlock{});
    if (const std::optional<QString> text = settings.value(QStringLiteral("HeaderRow"))) {
        try {
            const int row = qt::textToInt(*text);
            if (row >= 0 && row <= kLastRow)
                options.headerRow = row;
        } catch (const std::exception&) {}
    }
    loadStyle(settings, "Values", &engine::valueStyleNamed, options.values);
    loadStyle(settings, "Dates", &engine::dateStyleNamed, options.dates);
    loadStyle(settings, "Blank", &engine::blankStyleNamed, options.blank);
    if (const std::optional<QString> text = settings.value(QStringLiteral("SkipEmptyRows"))) {
        try {
            options.skipEmptyRows = qt::textToBool(*text);
        } catch (const std::exception&) {}
    }
    loadStyle(settings, "Merged", &engine::mergedStyleNamed, options.merged);
    if (const std::optional<std::string> text = storedText(settings, "SkipHidden"))
        engine::parseHiddenList(*text, options);  // leaves all three off when refused
    loadStyle(settings, "Uncached", &engine::uncachedStyleNamed, options.uncached);
    return options;
}

void saveStructuredOptions(qt::SettingsStore& settings, const engine::StructuredOptions& options)
{
    save(settings, "Sheets", engine::sheetListText(options.sheets));
    save(settings, "Range", engine::rangeText(options.range));
    settings.save(QStringLiteral("HeaderRow"), QString::number(options.headerRow));
    save(settings, "Values", engine::styleName(options.values));
    save(settings, "Dates", engine::styleName(options.dates));
    save(settings, "Blank", engine::styleName(options.blank));
    settings.save(QStringLiteral("SkipEmptyRows"), qt::boolText(options.skipEmptyRows));
    save(settings, "Merged", engine::styleName(options.merged));
    save(settings, "SkipHidden", engine::hiddenListText(options));
    save(settings, "Uncached", engine::styleName(options.uncached));
}

}  // namespace orvanel::window
