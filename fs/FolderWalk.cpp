#include "fs/FolderWalk.h"

#include "fs/FolderListing.h"
#include "fs/NameOrder.h"
#include "fs/PathFunctions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

namespace orvanel::fs {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

enum class Listing { Listed, Refused, Stopped };

// True for a folder in /proc, /sys or /dev, the virtual file systems.
bool isVirtualFileSystem(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return false;
    const std::string_view resolved = real.get();
    for (const std::string_view root : {"/proc", "/sys", "/dev"}) {
        if (resolved.starts_with(root) && (resolved.size() == root.size() || resolved[root.size()] == '/'))
            return true;
    }
    return false;
}

void pass(const WalkHooks& hooks)
{
    if (hooks.processEvents)
        hooks.processEvents();
}

// Appends "folder/name/" to `found` for every subfolder of `folder` (which
// ends in "/") whose name is safe and whose target was not walked before, in
// name order.
Listing listSubfolders(const std::string& folder, std::vector<std::string>& found, std::set<FolderId>& walked,
                       const WalkHooks& hooks)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return (errno == EACCES || errno == EPERM || errno == ENOENT || errno == ENOTDIR) ? Listing::Refused
                                                                                          : Listing::Stopped;
    struct stat parent {};
    if (::fstat(::dirfd(dir.get()), &parent) != 0)
        return Listing::Stopped;
    std::vector<std::string> names;
    Listing listing = Listing::Listed;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                listing = Listing::Stopped;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == ".." ||
            (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN))
            continue;
        names.push_back(name);
    }
    SortNames(names);
    for (const std::string& name : names) {
        pass(hooks);
        struct stat st {};
        if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, 0) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (name.size() > kMaxNameBytes || HasUnsafeCharacters(name))
            continue;
        const std::string path = folder + name + kSeparator;
        // Another file system below this one may be a virtual one.
        if (st.st_dev != parent.st_dev && isVirtualFileSystem(path))
            continue;
        if (!walked.insert({st.st_dev, st.st_ino}).second)
            continue;
        found.push_back(path);
    }
    return listing;
}

// Runs one step of the walk; a failure is reported when `report` says so and
// the walk goes on.
template <class Action>
void step(const WalkHooks& hooks, int number, bool report, Action&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        if (report && hooks.reportError)
            hooks.reportError(e.what(), number);
    }
}

}  // namespace

void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, const WalkHooks& hooks)
{
    std::set<FolderId> walked;
    for (const std::string& folder : folders) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0)
            walked.insert({st.st_dev, st.st_ino});
    }

    std::vector<std::string> result;
    std::vector<std::string> level = std::move(folders);
    for (int depth = 0; !level.empty(); ++depth) {
        std::vector<std::string> below;
        std::vector<bool> dropped(level.size(), false);
        for (std::size_t i = 0; i < level.size(); ++i) {
            const std::string& folder = level[i];
            // Failures while the first starting folder is examined are
            // reported; later ones count as a refused listing.
            step(hooks, 112, depth == 0 && i == 0, [&] {
                if (!FolderExists(folder) || folder.size() > kMaxPathBytes)
                    return;
                pass(hooks);
                if (depth == 0 && isVirtualFileSystem(folder))
                    return;
                if (listSubfolders(folder, below, walked, hooks) != Listing::Refused)
                    return;
                // The first equal entry still in the list goes.
                for (std::size_t k = 0; k < level.size(); ++k) {
                    if (!dropped[k] && level[k] == folder) {
                        dropped[k] = true;
                        break;
                    }
                }
            });
        }
        // The starting folders stay even when they no longer exist; a folder
        // found below them is kept only while it exists.
        step(hooks, 152, true, [&] {
            for (std::size_t i = 0; i < level.size(); ++i) {
                if (dropped[i] || (depth > 0 && !FolderExists(level[i])))
                    continue;
                pass(hooks);
                result.push_back(std::move(level[i]));
            }
        });
        if (!recurse && depth == 0) {
            for (std::string& folder : below) {
                if (FolderExists(folder))
                    result.push_back(std::move(folder));
            }
            break;
        }
        level = std::move(below);
    }
    folders = std::move(result);
}

}  // namespace orvanel::fs
