// Files and folders dropped onto the list from the desktop's file manager.
// Only a list of local files is taken; a dropped file goes to the end of the
// list as it is, a dropped folder is replaced by every file in it and in the
// folders beneath it, whatever their extension. The drop position does not
// matter, and a drop is taken also during a conversion run.
#pragma once

#include "filelist/FileList.h"
#include "fs/FolderWalk.h"

#include <QMimeData>
#include <QStringList>

namespace orvanel::filelist {

// The local file paths the drop data offers, in its order; empty when it
// offers no list of local files (text, or links to remote places).
QStringList droppedPaths(const QMimeData* data);

// Appends the dropped paths, each folder expanded in its place. A path that
// vanished or a folder that cannot be listed leaves the list as it was and
// reports nothing.
void appendDroppedPaths(FileList& list, const QStringList& paths, const fs::WalkHooks& hooks);

}  // namespace orvanel::filelist
