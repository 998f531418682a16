// The options of the standard layouts in the settings, one key each (the
// rows of layoutOptionSettings in window/SettingsTable.h).
#pragma once

#include "engine/StructuredOptions.h"
#include "platform/qt/SettingsStore.h"

namespace orvanel::window {

// The stored options; an absent or unreadable value gives that option's
// default, and nothing is reported.
engine::StructuredOptions loadStructuredOptions(const qt::SettingsStore& settings);
// Stores every option, defaults included.
void saveStructuredOptions(qt::SettingsStore& settings, const engine::StructuredOptions& options);

}  // namespace orvanel::window
