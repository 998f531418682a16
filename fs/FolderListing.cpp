/*
 * Lists one folder's files by reading it with opendir and readdir, keeping names that match a
 * case-insensitive wildcard and that stat reports as regular files, then sorting them with
 * SortNames. Attribute bits come from the stat mode and a leading dot in the name. The unsafe-name
 * check decodes the name's UTF-8 code point by code point.
 */
#include "fs/FolderListing.h"

#include "fs/NameOrder.h"
#include "fs/PathFunctions.h"
#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>

namespace orvanel::fs {

namespace {

// Closes the directory when the unique_ptr goes out of scope, also on the early return.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Glob matching with one point of return for the last "*": linear in
// practice, and never recursive however many stars the pattern holds.
bool globMatch(std::string_view name, std::string_view pattern)
{
    // Each mismatch after a star retries with the star taking one more byte. For "ab.x" against
    // "*.x", "." fails against "a" and then "b", and matches at n = 2. "?" stands for one byte,
    // not one code point.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || text::lowerAscii(pattern[p]) == text::lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc" matches "abc*".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The code point of the UTF-8 sequence at `i`, moving `i` past it; -1 for a
// byte that starts no valid sequence.
std::int32_t nextCodePoint(const std::string& s, std::size_t& i)
{
    const text::Utf8Sequence sequence = text::decodeUtf8(s.data() + i, s.data() + s.size());
    // A zero length marks an invalid sequence; the -1 then counts as unsafe because it is below
    // 32.
    if (sequence.length == 0)
        return -1;
    i += std::size_t(sequence.length);
    return std::int32_t(sequence.codePoint);
}

}  // namespace

bool matchesWildcard(const std::string& name, const std::string& pattern)
{
    // globMatch would demand a literal dot, so a name without an extension would fail.
    if (pattern == "*.*")
        return true;
    return globMatch(name, pattern);
}

bool HasUnsafeCharacters(const std::string& name)
{
    for (std::size_t i = 0; i < name.size();) {
        const std::int32_t cp = nextCodePoint(name, i);
        if (cp < 32 || (cp >= 127 && cp <= 159) || cp == '?')
            return true;
    }
    return false;
}

std::string joinFolderAndName(const std::string& folder, const std::string& name)
{
    // An empty folder gives "/" followed by the name.
    if (!folder.empty() && folder.back() == kSeparator)
        return folder + name;
    return folder + kSeparator + name;
}

bool IsPlainFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FileAttributes(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return -1;
    int attributes = 0;
    // Only regular files get kArchive; devices, pipes and sockets get neither this bit nor
    // kFolder.
    if (S_ISDIR(st.st_mode))
        attributes |= kFolder;
    else if (S_ISREG(st.st_mode))
        attributes |= kArchive;
    // Only the owner's write bit is checked, not whether the current user may write.
    if (!(st.st_mode & S_IWUSR))
        attributes |= kReadOnly;
    const std::string name = FileNameOf(path);
    if (!name.empty() && name.front() == '.')
        attributes |= kHidden;
    return attributes;
}

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    const std::string prefix = joinFolderAndName(folder, "");
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(prefix.c_str()));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // Entries reported as folders are skipped without a stat. Links and unknown types are left
        // to IsPlainFile, which follows links, so a link to a file is listed.
        if (name == "." || name == ".." || entry->d_type == DT_DIR)
            continue;
        if (matchesWildcard(name, pattern) && IsPlainFile(prefix + name))
            names.push_back(name);
    }
    SortNames(names);
    return names;
}

}  // namespace orvanel::fs
