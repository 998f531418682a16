/*
 * Collects the files that Add Folder would append for a folder: GetSubDirectories2016 recursively
 * extends a one-entry folder list, then each folder's pattern matches are kept unless they start
 * with "~" or are writable dot-files, with backslash runs collapsed.
 */
#include "fs/FolderFiles.h"

#include "fs/FolderListing.h"
#include "fs/PathFunctions.h"

namespace orvanel::fs {

bool IsTemporaryName(const std::string& name) { return !name.empty() && name.front() == '~'; }

// Exactly hidden plus archive is a regular dot-file its owner may write, so a read-only dot-file
// (with kReadOnly too) is still listed.
bool IsListedFile(const std::string& path) { return IsPlainFile(path) && FileAttributes(path) != (kHidden | kArchive); }

std::vector<std::string> FilesBeneath(const std::string& folder, const std::string& pattern, const WalkHooks& hooks)
{
    std::vector<std::string> folders{joinFolderAndName(folder, "")};
    GetSubDirectories2016(folders, true, hooks);
    std::vector<std::string> files;
    for (std::string current : folders) {
        // The walk's trailing separator is dropped; a size of 1 keeps the root "/" whole.
        if (current.size() > 1)
            current.pop_back();
        for (const std::string& name : ListFilesInFolder(current, pattern)) {
            if (IsTemporaryName(name))
                continue;
            const std::string path = joinFolderAndName(current, name);
            if (IsListedFile(path))
                files.push_back(CollapseBackslashes(path));
        }
    }
    return files;
}

}  // namespace orvanel::fs
