// The folder walk: every folder below the starting folders, level by level.
// A symbolic link to a folder is followed only when its target has not been
// walked before (so a link loop ends), and the virtual file systems under
// /proc, /sys and /dev are never walked into.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvanel::fs {

// What the walk needs from the window: a pass of its event loop, and the
// error report for a step that fails unexpectedly.
struct WalkHooks {
    std::function<void()> processEvents;
    std::function<void(const std::string& description, int step)> reportError;
};

// Extends `folders` (each entry ending in "/") in place with every folder
// below them: first the entries themselves, less those whose listing was
// refused (access denied, or gone), then every folder of the first level
// below them, grouped by parent in list order, then the second level, and so
// on; siblings in name order (fs/NameOrder.h). With `recurse` off,
// only the first level is added.
void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, const WalkHooks& hooks);

}  // namespace orvanel::fs
