#include "fs/PathFunctions.h"

#include "fs/TextPosition.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace orvanel::fs {

std::string ParentFolderOf(const std::string& path)
{
    const std::size_t last = path.rfind(kSeparator);
    if (last == std::string::npos)
        return {};
    checkShortPosition(path, last);
    return path.substr(0, last + 1);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t last = path.rfind(kSeparator);
    return last == std::string::npos ? path : path.substr(last + 1);
}

bool FolderExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool FolderIsWritable(const std::string& folder)
{
    std::string probe = folder;
    if (probe.empty() || probe.back() != kSeparator)
        probe += kSeparator;
    probe += ".orvanel-write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

namespace {

// One left-to-right pass over non-overlapping pairs of separators.
std::string collapsePairs(const std::string& text, std::size_t from)
{
    std::string out;
    out.reserve(text.size() - from);
    for (std::size_t i = from; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == kSeparator && i + 1 < text.size() && text[i + 1] == kSeparator)
            ++i;
    }
    return out;
}

}  // namespace

std::string CollapseBackslashes(const std::string& path)
{
    if (path.empty() || path.front() != kSeparator)
        return collapsePairs(path, 0);
    std::size_t first = 1;
    while (first < path.size() && path[first] == kSeparator)
        ++first;
    // A single leading separator is the root of every absolute path here and
    // stays single; two or more mark a network path and become exactly two.
    return std::string(first == 1 ? 1 : 2, kSeparator) + collapsePairs(path, first);
}

void DeleteFileIfPresent(const std::string& path, const std::function<void()>& processEvents)
{
    if (processEvents)
        processEvents();
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return;
    if (::unlink(path.c_str()) == 0 || (errno != EACCES && errno != EPERM))
        return;
    // A write-protected file: make it writable and try once more; on failure
    // give the file its old mode back.
    if (S_ISLNK(st.st_mode) || ::chmod(path.c_str(), st.st_mode | S_IWUSR) != 0)
        return;
    if (::unlink(path.c_str()) != 0)
        ::chmod(path.c_str(), st.st_mode & 07777);
}

}  // namespace orvanel::fs
