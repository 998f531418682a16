// Path and file functions over path texts with "/" as the separator. Every
// search and comparison is an exact, case-sensitive match; nothing is resolved.
#pragma once

#include <functional>
#include <string>

namespace orvanel::fs {

inline constexpr char kSeparator = '/';

// The folder part up to and including the last separator; empty when there is
// none. Throws std::overflow_error when that separator stands beyond position
// 32767.
std::string ParentFolderOf(const std::string& path);

// Everything after the last separator; the whole text when there is none.
std::string FileNameOf(const std::string& path);

// True only for an existing folder (with or without a trailing separator).
bool FolderExists(const std::string& path);

// True when the path's modification time can be read: files and folders.
bool FileExists(const std::string& path);

// True when both paths name one existing file (the same device and inode,
// links followed).
bool SameFile(const std::string& a, const std::string& b);

// True when a file can be created in the folder: tried, not guessed from the
// permission bits (which do not bind the superuser, nor a read-only mount).
bool FolderIsWritable(const std::string& folder);

// Every doubled separator becomes one (one left-to-right pass). A text that
// starts with two or more separators comes back starting with exactly two, as
// a network path keeps its leading pair; a single leading one stays single.
std::string CollapseBackslashes(const std::string& path);

// Removes the file when it can be removed at all, read-only files included;
// a missing file, a folder or an undeletable file is silently left. Lets
// pending events run first when `processEvents` is given.
void DeleteFileIfPresent(const std::string& path, const std::function<void()>& processEvents = {});

// The user's desktop folder (XDG_DESKTOP_DIR of the user-dirs file, else
// $HOME/Desktop) with a trailing separator. Throws std::invalid_argument
// when no home folder is known.
std::string DesktopFolder();

// Where output goes until the person picks a folder: the desktop folder when
// it exists, else the home folder (servers and minimal installs often have no
// desktop folder), with a trailing separator.
std::string DefaultOutputFolder();

}  // namespace orvanel::fs
