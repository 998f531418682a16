// The sample workbooks in the program folder's "Samples" folder: recorded
// once at start-up (scrambled, under the settings key "Snapshot"), and put
// into the file list by "Load Sample/Example Files", each at most once.
#pragma once

#include "filelist/FileList.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Setting.h"
#include "platform/qt/SettingsStore.h"

#include <QString>

#include <functional>

namespace orvanel::startup {

// The recorded samples, in their scrambled stored form.
inline constexpr qt::Setting<QString> kSnapshotSetting{"Snapshot", qt::noText, qt::sameText, qt::sameText};
inline constexpr char kScrambleKey[] = "qorvendl";
inline constexpr char kOpenSamplesQuestion[] =
    "Would you like this software to open the folder where these sample files are stored (so that you can "
    "view them before working with them)?";

// Stores the paths of the files now in the samples folder, joined by "|".
// Throws std::overflow_error when their list is longer than 32767 bytes; the
// stored value then stays as it was.
void RecordSampleSnapshot(const QString& programFolder, qt::SettingsStore& settings,
                          const std::function<void()>& processEvents);

// Appends every recorded sample that still exists and is not listed yet, then
// offers to show the samples folder on the desktop (whatever was added).
void LoadSampleFiles(filelist::FileList& list, const QString& programFolder, qt::SettingsStore& settings,
                     qt::Dialogs& dialogs, const std::function<void()>& processEvents);

}  // namespace orvanel::startup
