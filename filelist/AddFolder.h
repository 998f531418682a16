// "Add All Excel Files In Folder", and the folder expansion a dropped folder
// shares with it: every file with a chosen extension in a folder and in all
// folders beneath it goes to the end of the file list.
#pragma once

#include "filelist/FileList.h"
#include "fs/FolderWalk.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Setting.h"
#include "platform/qt/SettingsStore.h"
#include "run/Host.h"
#include "run/StepGuard.h"

#include <functional>
#include <string>

namespace orvanel::filelist {

inline constexpr char kExtensionPrompt[] =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc files, etc.)";
inline constexpr char kDefaultExtension[] = "xl*";
inline constexpr char kFolderPrompt[] = "Please select folder:";

inline QString defaultExtensionText() { return QString::fromUtf8(kDefaultExtension); }
// The extension and the folder chosen last.
inline constexpr qt::Setting<QString> kExtensionSetting{"Extension", defaultExtensionText, qt::sameText, qt::sameText};
inline constexpr qt::Setting<QString> kLastFolderSetting{"LastFolder", qt::noText, qt::sameText, qt::sameText};

// The walk's event passes and reports go to the host, under the walk's own
// procedure location.
fs::WalkHooks walkHooksFor(run::Host& host);

// The walk steps of AddFolderSteps (startFolders to nextFolder): walks `folder` and its subfolders and appends every
// plain file matching `pattern`, the folder's own files first. Names that begin with
// "~" and writable hidden files (attributes exactly hidden and archive) are
// left out.
void appendFolderTree(FileList& list, const std::string& folder, const std::string& pattern, run::StepGuard& guard,
                      const fs::WalkHooks& hooks);

// The whole handler: the extension question, the folder browser, both
// remembered in the settings, and the walk under the busy pointer.
// `showDefaultPointer` ends the busy pointer.
void addAllFilesInFolder(FileList& list, qt::Dialogs& dialogs, qt::SettingsStore& settings, run::Host& host,
                         const std::function<void()>& showDefaultPointer);

}  // namespace orvanel::filelist
