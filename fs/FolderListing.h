// One folder's files as the folder walk's callers see them: names matching a
// wildcard pattern, plain files, attribute bits, and the names the walk
// leaves alone.
//
// On this platform a name that begins with "." is hidden, a file its owner
// may not write is read-only, every regular file is "archive", and nothing
// is a system file or folder.
#pragma once

#include <string>
#include <vector>

namespace orvanel::fs {

// File attribute bits as the folder walk's callers test them.
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kFolder = 16;
inline constexpr int kArchive = 32;

// The longest path and name this platform handles, in bytes.
inline constexpr std::size_t kMaxPathBytes = 4095;
inline constexpr std::size_t kMaxNameBytes = 255;

// The names (not paths) of the files in one folder that match `pattern`, in
// name order (fs/NameOrder.h): hidden files too, never folders,
// never what IsPlainFile refuses. The folder may end in "/" or not; a missing
// or unreadable folder gives no names.
std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern);

// True when the path names an existing regular file (links followed).
// Folders, devices, pipes and sockets are not plain files.
bool IsPlainFile(const std::string& path);

// The attribute bits of a path (links followed), or -1 when it cannot be
// examined.
int FileAttributes(const std::string& path);

// True when the name holds a code point below 32, from 127 to 159, or "?", or
// is not valid UTF-8.
bool HasUnsafeCharacters(const std::string& name);

// "*" and "?" matched against the whole name, letters without regard to
// case; "*.*" matches every name, also one without a dot.
bool matchesWildcard(const std::string& name, const std::string& pattern);

// The folder followed by one separator and the name: "/" and "a" give "/a",
// "/x/" and "a" give "/x/a".
std::string joinFolderAndName(const std::string& folder, const std::string& name);

}  // namespace orvanel::fs
