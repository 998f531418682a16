// Which files of a folder the folder walk lists, and every such file beneath
// a folder in the walk's order: what the window's "Add Folder" appends, for
// callers without a window.
#pragma once

#include "fs/FolderWalk.h"

#include <string>
#include <vector>

namespace orvanel::fs {

// A name the walk passes over: the spreadsheet application's lock and
// temporary files begin with "~".
bool IsTemporaryName(const std::string& name);

// A file the walk appends: a plain file that is not a writable dot-file
// (attributes exactly hidden and archive).
bool IsListedFile(const std::string& path);

// The paths of the files beneath `folder` whose names match `pattern`,
// folder by folder in the walk's order (the folder itself first), each
// folder's files in name order.
std::vector<std::string> FilesBeneath(const std::string& folder, const std::string& pattern, const WalkHooks& hooks);

}  // namespace orvanel::fs
