// The three text layouts a run can write: the program's classic layout, standard
// JSON (RFC 8259) and JSON Lines.
#pragma once

#include <optional>
#include <string_view>

namespace orvanel::engine {

enum class TextLayout { Classic, Json, JsonLines };

// The names shown in the window and stored under the settings key "Layout".
inline constexpr std::string_view kClassicLayoutName = "Classic";
inline constexpr std::string_view kJsonLayoutName = "JSON";
inline constexpr std::string_view kJsonLinesLayoutName = "JSON Lines";

constexpr std::string_view layoutName(TextLayout layout)
{
    switch (layout) {
    case TextLayout::Json: return kJsonLayoutName;
    case TextLayout::JsonLines: return kJsonLinesLayoutName;
    case TextLayout::Classic: break;
    }
    return kClassicLayoutName;
}

constexpr std::optional<TextLayout> layoutNamed(std::string_view name)
{
    for (const TextLayout layout : {TextLayout::Classic, TextLayout::Json, TextLayout::JsonLines})
        if (layoutName(layout) == name)
            return layout;
    return std::nullopt;
}

// ".jsonl" for JSON Lines, ".json" for the others.
constexpr std::string_view outputExtension(TextLayout layout)
{
    return layout == TextLayout::JsonLines ? ".jsonl" : ".json";
}

}  // namespace orvanel::engine
