// Editing the file list by hand: removing the selected entry (double-click,
// Delete key), moving it up or down, and clearing the list. None of them does
// anything while the window is busy (its wait pointer shows). Moving and
// clearing report a failing step under their button's handler.
#pragma once

#include "filelist/FileList.h"
#include "run/Host.h"

namespace orvanel::filelist {

void removeSelectedEntry(FileList& list, bool busy);
void moveSelectedUp(FileList& list, bool busy, run::Host& host);
void moveSelectedDown(FileList& list, bool busy, run::Host& host);
void clearEntries(FileList& list, bool busy, run::Host& host);

}  // namespace orvanel::filelist
